// The bus's delivery rules, driven by tables of scripted cases: each case
// runs steps against sinks s0..s3 and providers p0, p1 and compares the
// whole recorded sequence of deliveries and provider calls.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "monitor/model/adapter_access.h"
#include "monitor/model/status_bus.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::join;
using testing::RecordingSink;
using testing::ref_count;
using testing::TestItem;

// The operations a table row can ask for; Script::Run maps each to one bus call, apart from kEnd,
// which does nothing.
enum class Op {
  kEnd,
  kSubscribe,       // sink who, type arg
  kUnsubscribe,     // sink who, type arg
  kAddProvider,     // provider who
  kRemoveProvider,  // provider who
  kPublish,         // an item of type arg
  kStart,
  kStop,
  kHasSubscribers,  // logs "has<arg>=<flag>"
};

inline constexpr HResult kAny = 1;  // not a result any operation returns

// The defaults matter: array slots a case leaves out become kEnd steps with no expected result, so
// tables need no explicit terminator.
struct Step {
  Op op = Op::kEnd;
  int who = 0;
  int arg = 0;
  HResult expect = kAny;
};

// When sink `sink` receives its first item of type on_type, it runs `step`.
struct Reaction {
  int sink = -1;
  ItemTypeId on_type = -1;
  Step step;
};

// One row of the table. Steps run in order, reactions add steps that run inside a delivery, and
// expected is the complete log joined with spaces, so an extra or missing call fails the case just
// as a wrong order does.
struct BusCase {
  const char* name;
  std::uint64_t provides[2];  // type bit masks of p0 and p1
  Step steps[12];
  Reaction reactions[3];
  const char* expected;
};

// The shift is done in 64 bits because type ids go up to 49, beyond a 32-bit mask. t must lie in
// 0..63.
constexpr std::uint64_t bit(int t) { return std::uint64_t{1} << t; }

// A provider that owns one item per type it provides.
class ScriptProvider final : public Object<ItemProvider> {
 public:
  ScriptProvider(std::string name, std::uint64_t provides, std::vector<std::string>* log)
      : name_(std::move(name)), provides_(provides), log_(log) {}
  // Hands over every item it owns, not just the type subscribed to. That is why a sink subscribing
  // to type 3 of a provider for types 2 and 3 logs "p0.connect s0:2 s0:3".
  HResult Connect(ItemSink* sink) override {
    log_->push_back(name_ + ".connect");
    for (auto& item : items_) sink->OnItem(item.get());
    return S_OK;
  }
  HResult Attach(StatusBus* bus) override {
    log_->push_back(name_ + ".attach");
    bus_ = bus;
    // Attach can come twice without a Detach between, as when a provider is added before the start
    // and attached again by it. Clearing first keeps one item per type.
    items_.clear();
    for (int t = 0; t < kItemTypeCount; ++t)
      if (provides_ & bit(t)) items_.push_back(Ref<StatusItem>(new TestItem(t)));
    return S_OK;
  }
  HResult Detach() override {
    log_->push_back(name_ + ".detach");
    // The bus holds its providers and each provider holds the bus, so this release is what breaks
    // the cycle and lets both be destroyed.
    bus_.reset();
    items_.clear();
    return S_OK;
  }
  // The range test has to come before bit(), since shifting by a negative count or by 64 or more
  // is undefined.
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override {
    *flag = type_id >= 0 && type_id < 64 && (provides_ & bit(type_id)) ? 1 : 0;
    return S_OK;
  }

 private:
  std::string name_;
  std::uint64_t provides_;
  std::vector<std::string>* log_;
  Ref<StatusBus> bus_;
  std::vector<Ref<StatusItem>> items_;
};

// Owns a bus, four sinks and two providers for one case, all writing to a single log, so the order
// between deliveries and provider calls is recorded as well as the order within each kind.
class Script {
 public:
  explicit Script(const BusCase& c) : bus_(StatusBus::Create({})) {
    for (int i = 0; i < 4; ++i)
      sinks_[static_cast<std::size_t>(i)] = Ref<RecordingSink>(new RecordingSink("s" + std::to_string(i), &log_));
    for (int i = 0; i < 2; ++i)
      providers_[static_cast<std::size_t>(i)] = Ref<ScriptProvider>(
          new ScriptProvider("p" + std::to_string(i), c.provides[static_cast<std::size_t>(i)], &log_));
    for (const Reaction& r : c.reactions) {
      // An unused reaction slot keeps its default sink of -1.
      if (r.sink < 0) continue;
      bool fired = false;
      // The closure owns copies of r and fired, so every reaction remembers by itself whether it
      // has run. A sink has one react slot: a second reaction for the same sink in a case would
      // replace the first.
      sinks_[static_cast<std::size_t>(r.sink)]->react = [this, r, fired](StatusItem* item) mutable {
        ItemTypeId t = -1;
        item->GetType(&t);
        if (fired || t != r.on_type) return;
        // Set before the step runs, because the step may publish and re-enter this sink; setting
        // it afterwards could repeat the reaction.
        fired = true;
        Run(r.step);
      };
    }
  }

  // Called from the test loop and also from reactions, so a step may execute while the bus is in
  // the middle of a delivery. The deferral cases depend on that.
  void Run(const Step& s) {
    HResult hr = kAny;
    switch (s.op) {
      case Op::kEnd: return;
      case Op::kSubscribe: hr = bus_->Subscribe(sinks_[static_cast<std::size_t>(s.who)].get(), s.arg); break;
      case Op::kUnsubscribe: hr = bus_->Unsubscribe(sinks_[static_cast<std::size_t>(s.who)].get(), s.arg); break;
      case Op::kAddProvider: hr = bus_->AddProvider(providers_[static_cast<std::size_t>(s.who)].get()); break;
      case Op::kRemoveProvider: hr = bus_->RemoveProvider(providers_[static_cast<std::size_t>(s.who)].get()); break;
      case Op::kPublish: {
        // The local reference ends with this block; after that only sinks that kept the item hold
        // it.
        Ref<TestItem> item(new TestItem(s.arg));
        hr = bus_->Publish(item.get());
        break;
      }
      case Op::kStart: hr = bus_->Start(); break;
      // Stop's outcome is not captured and hr stays kAny, so a kStop step must not name an
      // expected result.
      case Op::kStop: bus_->Stop(); break;
      case Op::kHasSubscribers: {
        std::int32_t flag = 0x5eed;
        hr = bus_->HasSubscribers(s.arg, &flag);
        log_.push_back("has" + std::to_string(s.arg) + "=" + std::to_string(flag));
        break;
      }
    }
    if (s.expect != kAny) {
      EXPECT_EQ(hr, s.expect) << "step op " << static_cast<int>(s.op);
    }
  }

  std::string log() const { return join(log_); }
  // Stopping detaches the providers, which lets go of their bus references, while log_ and the
  // sinks still exist. The test compares the log before this runs, so these last detach entries
  // never appear in an expected string.
  ~Script() { bus_->Stop(); }

 private:
  // Declared first and therefore destroyed last: the sinks and providers keep a raw pointer to it.
  std::vector<std::string> log_;
  Ref<StatusBus> bus_;
  std::array<Ref<RecordingSink>, 4> sinks_;
  std::array<Ref<ScriptProvider>, 2> providers_;
};

constexpr Step Sub(int sink, int type, HResult e = kAny) { return {Op::kSubscribe, sink, type, e}; }
constexpr Step Unsub(int sink, int type, HResult e = kAny) { return {Op::kUnsubscribe, sink, type, e}; }
constexpr Step Add(int p, HResult e = kAny) { return {Op::kAddProvider, p, 0, e}; }
constexpr Step Remove(int p) { return {Op::kRemoveProvider, p, 0, kAny}; }
constexpr Step Pub(int type, HResult e = kAny) { return {Op::kPublish, 0, type, e}; }
constexpr Step Has(int type) { return {Op::kHasSubscribers, 0, type, kAny}; }
constexpr Step kStart{Op::kStart, 0, 0, kAny};
constexpr Step kStop{Op::kStop, 0, 0, kAny};

// Lists are read head first, newest subscriber in front. In the case where a deferred unsubscribe
// spares a later subscription, type 3 starts as s0, s2, s1. During the first publish s0
// unsubscribes s1, so s1 is skipped, and s2 subscribes s1 again at the head, where the running
// delivery no longer looks. That logs "s0:3 s2:3"; the second publish then logs "s1:3 s0:3 s2:3".
constexpr BusCase kCases[] = {
    {"most recent subscriber first", {0, 0},
     {kStart, Sub(0, 3), Sub(1, 3), Pub(3)}, {},
     "s1:3 s0:3"},
    {"double subscribe moves to the head and is called once", {0, 0},
     {kStart, Sub(0, 3), Sub(1, 3), Sub(0, 3), Pub(3)}, {},
     "s0:3 s1:3"},
    {"unsubscribe -1 leaves every list", {0, 0},
     {kStart, Sub(0, 3), Sub(0, 8), Sub(1, 8), Unsub(0, -1, S_OK), Pub(3), Pub(8), Has(3)}, {},
     "s1:8 has3=0"},
    {"unsubscribe with an id of 50 or more does nothing", {0, 0},
     {kStart, Sub(0, 3), Unsub(0, 50, S_OK), Unsub(0, 77, S_OK), Unsub(0, -2, S_OK), Pub(3)}, {},
     "s0:3"},
    {"unsubscribe of another sink inside a delivery is deferred", {0, 0},
     {kStart, Sub(1, 3), Sub(0, 3), Pub(3), Pub(3)},
     {{0, 3, Unsub(1, 3, S_OK)}},
     "s0:3 s1:3 s0:3"},
    {"self unsubscribe inside a delivery takes effect afterwards", {0, 0},
     {kStart, Sub(0, 3), Sub(1, 3), Pub(3), Pub(3)},
     {{1, 3, Unsub(1, -1)}},
     "s1:3 s0:3 s0:3"},
    {"a deferred unsubscribe spares a subscription made after it", {0, 0},
     {kStart, Sub(1, 3), Sub(2, 3), Sub(0, 3), Pub(3), Pub(3)},
     {{0, 3, Unsub(1, 3, S_OK)}, {2, 3, Sub(1, 3)}},
     "s0:3 s2:3 s1:3 s0:3 s2:3"},
    {"subscribe inside a delivery is not reached by it", {0, 0},
     {kStart, Sub(0, 3), Pub(3), Pub(3)},
     {{0, 3, Sub(1, 3)}},
     "s0:3 s1:3 s0:3"},
    {"resubscribe of the sink being called inside its delivery", {0, 0},
     {kStart, Sub(1, 3), Sub(0, 3), Sub(2, 3), Pub(3), Pub(3)},
     {{0, 3, Sub(0, 3)}, {2, 3, Sub(1, 3)}},
     "s2:3 s0:3 s0:3 s1:3 s2:3"},
    {"nested publish runs at once", {0, 0},
     {kStart, Sub(0, 3), Sub(1, 8), Sub(2, 3), Pub(3)},
     {{2, 3, Pub(8)}},
     "s2:3 s1:8 s0:3"},
    {"subscribe to a started provider's type connects at once", {bit(2) | bit(3), 0},
     {Add(0, E_PENDING), kStart, Sub(0, 3, S_OK), Sub(1, 7, S_OK)}, {},
     "p0.attach p0.attach p0.connect s0:2 s0:3"},
    {"publish of a type without list or with an emptied list", {0, 0},
     {kStart, Pub(9, S_OK), Sub(0, 9), Unsub(0, 9), Pub(9, S_OK), Pub(49), Pub(50, S_OK),
      Has(9), Has(12)}, {},
     "has9=0 has12=0"},
    {"before start: subscribe and add take effect, publish delivers nothing", {bit(3), 0},
     {Sub(0, 3, E_PENDING), Add(0, E_PENDING), Pub(3, E_PENDING), Has(3), kStart, Pub(3, S_OK)}, {},
     "has3=1 p0.attach p0.attach s0:3"},
    {"add after start attaches and connects the existing subscribers head first", {bit(3) | bit(8), 0},
     {kStart, Sub(0, 3), Sub(1, 3), Sub(2, 8), Add(0, S_OK)}, {},
     "p0.attach p0.connect s1:3 s1:8 p0.connect s0:3 s0:8 p0.connect s2:3 s2:8"},
    {"remove inside a delivery is deferred to its end", {bit(3), bit(8)},
     {Add(0), Add(1), kStart, Sub(0, 12), Sub(1, 12), Pub(12)},
     {{1, 12, Remove(0)}},
     "p0.attach p1.attach p0.attach p1.attach s1:12 s0:12 p0.detach"},
    {"stop detaches providers in order and drops every subscriber", {bit(3), bit(8)},
     {Add(0), Add(1), kStart, Sub(0, 12), kStop, Pub(12), Has(12), Sub(0, 3)}, {},
     "p0.attach p1.attach p0.attach p1.attach p0.detach p1.detach has12=0"},
    {"second start returns pending", {bit(3), 0},
     {Add(0), {Op::kStart, 0, 0, S_OK}, {Op::kStart, 0, 0, E_PENDING}}, {},
     "p0.attach p0.attach"},
    {"ids outside the table are refused by subscribe", {0, 0},
     {kStart, Sub(0, 50, E_INVALIDARG), Sub(0, -1, E_INVALIDARG), Pub(49)}, {},
     ""},
};

TEST(StatusBus, ScriptedCases) {
  for (const BusCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new Script for each case, so no subscription or reaction carries over to the next.
    Script script(c);
    for (const Step& s : c.steps) script.Run(s);
    EXPECT_EQ(script.log(), c.expected);
  }
}

// Lists hold one reference per node; Stop and Unsubscribe give them back,
// and the last release destroys.
TEST(StatusBus, ListsHoldOneReferencePerNode) {
  std::vector<std::string> log;
  bool sink_gone = false;
  Ref<StatusBus> bus = StatusBus::Create({});
  auto* sink = new RecordingSink("s", &log, &sink_gone);
  Ref<RecordingSink> keep(sink);
  EXPECT_EQ(ref_count(sink), 1u);
  bus->Subscribe(sink, 3);
  bus->Subscribe(sink, 3);
  bus->Subscribe(sink, 8);
  // One from keep, one from the type 3 list and one from the type 8 list. The repeated subscribe
  // to type 3 moved its node and added no reference.
  EXPECT_EQ(ref_count(sink), 3u);
  bus->Unsubscribe(sink, kAllItemTypes);
  EXPECT_EQ(ref_count(sink), 1u);
  bus->Subscribe(sink, 3);
  // From here the type 3 list holds the sink's last reference, so Stop must destroy it.
  keep.reset();
  EXPECT_FALSE(sink_gone);
  bus->Stop();
  EXPECT_TRUE(sink_gone);
}

TEST(StatusBus, PublishHoldsTheItemForTheDelivery) {
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  bus->Start();
  Ref<RecordingSink> sink(new RecordingSink("s", &log));
  bus->Subscribe(sink.get(), 3);
  bool item_gone = false;
  auto* item = new TestItem(3, &item_gone);  // count 0: nobody keeps it
  std::uint32_t during = 0;
  // Reads the count from inside the call, when the sink has already stored the item and the bus
  // has not yet let go of its own reference.
  sink->react = [&](StatusItem* i) { during = ref_count(i); };
  bus->Publish(item);
  EXPECT_EQ(during, 2u);  // the bus's and the sink's
  EXPECT_FALSE(item_gone);
  sink->items_.clear();
  EXPECT_TRUE(item_gone);
  bus->Stop();
}

// A sink released by everyone else while it is being called stays alive
// until its call returns.
TEST(StatusBus, SinkUnsubscribedAndReleasedDuringItsCallSurvivesTheCall) {
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  bus->Start();
  bool gone = false;
  Ref<RecordingSink> sink(new RecordingSink("s", &log, &gone));
  bus->Subscribe(sink.get(), 3);
  // The reaction needs a pointer that still works after sink.reset() has emptied the Ref.
  RecordingSink* raw = sink.get();
  bool alive_at_end = false;
  raw->react = [&](StatusItem*) {
    bus->Unsubscribe(raw, 3);
    sink.reset();
    // By now the list and the test have both given up the sink, so only a reference held by the
    // bus for the call keeps it alive. Without one, this closure, a member of the sink, would be
    // destroyed while running.
    alive_at_end = !gone;
  };
  Ref<TestItem> item(new TestItem(3));
  bus->Publish(item.get());
  EXPECT_TRUE(alive_at_end);
  EXPECT_TRUE(gone);
  bus->Stop();
}

// A stand-alone agent that counts Attach calls through a pointer owned by the test. It implements
// both interfaces in one object, so references taken through either land on the same count.
class CountingAgent final : public Object<AdapterAccess, ItemProvider> {
 public:
  explicit CountingAgent(int* attaches) : attaches_(attaches) {}
  HResult GetRecord(std::uint16_t, void*, std::uint32_t) override { return E_FAIL; }
  HResult TakeNotice(std::uint16_t, void*, std::uint32_t, std::uint16_t) override { return E_FAIL; }
  HResult Action(std::uint16_t) override { return S_OK; }
  HResult PutRecord(rz::driver::Ltv*) override { return E_FAIL; }
  HResult SendDiagnostic(const void*, std::uint32_t, std::uint16_t) override { return E_FAIL; }
  HResult GetConnectionError(std::int32_t* code) override {
    *code = 0;
    return S_OK;
  }
  HResult Connect(ItemSink*) override { return S_OK; }
  HResult Attach(StatusBus*) override {
    ++*attaches_;
    return S_OK;
  }
  HResult Detach() override { return S_OK; }
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override {
    *flag = type_id == kDriverNotice;
    return S_OK;
  }

 private:
  int* attaches_;
};

TEST(StatusBus, StartCreatesTheAgentOnceAndAddsItOnEveryCall) {
  int created = 0;
  int attaches = 0;
  Ref<StatusBus> bus = StatusBus::Create([&] {
    ++created;
    Ref<CountingAgent> agent(new CountingAgent(&attaches));
    // The same object fills both parts, once as the adapter access and once as the item provider.
    return AgentParts{agent, agent};
  });
  // A non-null start value shows that a failing GetAgent clears the output rather than leaving it
  // alone.
  AdapterAccess* access = reinterpret_cast<AdapterAccess*>(0xdeadbeef);
  EXPECT_EQ(bus->GetAgent(&access), E_FAIL);
  EXPECT_EQ(access, nullptr);

  EXPECT_EQ(bus->Start(), S_OK);
  EXPECT_EQ(created, 1);
  // One attach for adding the agent and one for the start itself, the same pair the table shows
  // for a provider added before the start.
  EXPECT_EQ(attaches, 2);
  EXPECT_EQ(bus->Start(), E_PENDING);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(attaches, 3);  // added again, and attached at once on a started bus

  Ref<AdapterAccess> got;
  ASSERT_EQ(bus->GetAgent(got.put()), S_OK);
  ASSERT_TRUE(got);
  // The bus and this caller hold the access; the provider list holds the
  // same object twice through the other interface.
  EXPECT_EQ(ref_count(got.get()), 5u);
  bus->Stop();
  // Stop gives back the two references of the provider list, 5 - 2 = 3, and the agent itself
  // outlives it.
  EXPECT_EQ(ref_count(got.get()), 3u);
}

}  // namespace
}  // namespace rz::model
