// Typed item references and the change rule.

#include <gtest/gtest.h>

#include "monitor/model/item_ref.h"
#include "monitor/model/status_bus.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::RecordingSink;
using testing::ref_count;
using testing::TestItem;

class Typed : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kPortInfo;
};
class TypedItem final : public ItemBase<Typed> {
 public:
  explicit TypedItem(bool* gone) : ItemBase(Typed::kTypeId), gone_(gone) {}
  ~TypedItem() override { *gone_ = true; }

 private:
  bool* gone_;
};

TEST(ItemRef, HoldsOnlyItemsOfItsType) {
  bool gone = false;
  Ref<TypedItem> port(new TypedItem(&gone));
  Ref<TestItem> other(new TestItem(kCommsQuality));

  ItemRef<Typed> ref;
  ref = port.get();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.get(), port.get());
  EXPECT_EQ(ref_count(port.get()), 2u);

  ref = port.get();  // the same item again: still held once
  EXPECT_EQ(ref_count(port.get()), 2u);

  ref = nullptr;  // assigning null changes nothing
  EXPECT_TRUE(ref);

  ref = other.get();  // another type: the held item goes, nothing is held
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref_count(port.get()), 1u);
  EXPECT_EQ(ref_count(other.get()), 1u);

  ref = port.get();
  port.reset();
  EXPECT_FALSE(gone);
  ref.reset();
  EXPECT_TRUE(gone);
}

TEST(StatusItem, QueryTypeAndNamelessItems) {
  Ref<TestItem> item(new TestItem(kNetworkName));
  StatusItem* out = reinterpret_cast<StatusItem*>(0xdeadbeef);
  EXPECT_EQ(item->QueryType(kPortInfo, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(item->QueryType(kPortInfo, nullptr), E_NOINTERFACE);
  ASSERT_EQ(item->QueryType(kNetworkName, &out), S_OK);
  EXPECT_EQ(out, item.get());
  EXPECT_EQ(ref_count(item.get()), 2u);
  out->Release();

  char16_t name[4] = {u'x', u'y', 0, 0};
  EXPECT_EQ(item->GetName(name), E_NOTIMPL);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(item->Reserved(nullptr, nullptr), E_NOTIMPL);
}

// The first commit always publishes; later commits only on a state change,
// and a set-and-back within one poll forces a publish.
TEST(StatusItem, ChangeRule) {
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  bus->Start();
  Ref<RecordingSink> sink(new RecordingSink("s", &log));
  bus->Subscribe(sink.get(), kPortInfo);
  Ref<TestItem> item(new TestItem(kPortInfo));
  EXPECT_EQ(item->state(), kStateNotAvailable);
  EXPECT_EQ(item->previous_state(), kStateNew);

  struct Poll {
    ItemState sets[2];
    int set_count;
    bool published;
  };
  constexpr Poll kPolls[] = {
      {{1, 0}, 0, true},   // first commit of a new item: 1/99
      {{1, 0}, 1, false},  // unchanged
      {{0, 0}, 1, true},   // 1 -> 0
      {{1, 0}, 2, true},   // forced: 1 then 0 leaves 1/0
      {{2, 0}, 1, true},
      {{2, 0}, 1, false},
  };
  for (const Poll& p : kPolls) {
    const std::size_t before = sink->items_.size();
    for (int i = 0; i < p.set_count; ++i) item->Set(p.sets[i]);
    EXPECT_EQ(item->Commit(bus.get()), p.published);
    EXPECT_EQ(sink->items_.size(), before + (p.published ? 1 : 0));
    EXPECT_EQ(item->previous_state(), item->state());
  }
  bus->Stop();
}

}  // namespace
}  // namespace rz::model
