// The access-point-name provider, the link test engine and the site
// monitor engine against the card emulator's radio environment (the
// built-in default: two access points of RZNET, Lobby and Lab, the Harbor
// network, and the peer station Ursa).

#include <gtest/gtest.h>

#include <string>

#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/ap_name_provider.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_engine.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/model/tests/monitor_fixture.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::MonitorFixture;
using testing::RecordingSink;

// Runs real providers on a bus fed by the emulator. Tests add the engine they examine, advance
// time with Step and read the results from a recording sink or from the engine itself.
class EnginesTest : public MonitorFixture {
 protected:
  void SetUp() override {
    StartEmulator();
    // A skip raised inside StartEmulator leaves only that function, so the rest of the setup has
    // to be stopped here.
    if (IsSkipped()) return;
    LoadAdapters();
    // The temporary Ref ends with the statement; from then on the bus's own reference keeps the
    // provider alive.
    bus_->AddProvider(NetworkProvider::Create().get());
    bus_->AddProvider(QualityProvider::Create().get());
    bus_->AddProvider(AdapterStatusProvider::Create().get());
    StartBus();
    ASSERT_TRUE(emulator_.advance(1000));  // connected to the strongest access point
    TickFast();
  }
  // A fast tick after the radio has had time to answer.
  void Step() {
    // Virtual time has to move before the tick: the emulator's radio produces answers only while
    // time advances, and the tick is what lets the model pick them up.
    ASSERT_TRUE(emulator_.advance(kTickFastMs));
    TickFast();
  }
  static std::u16string Text(ApName* n) {
    char16_t text[kApNameUnits + 1] = {};
    n->GetText(text, kApNameUnits);
    return text;
  }
};

TEST_F(EnginesTest, TheAccessPointAnswersWithItsName) {
  Ref<RecordingSink> page(new RecordingSink("page", nullptr));
  bus_->Subscribe(page.get(), kApName);
  Ref<ApNameProvider> provider = ApNameProvider::Create();
  bus_->AddProvider(provider.get());  // hands over the name, empty as yet
  page->items_.clear();
  // The name may take more than one tick to arrive, so up to three are allowed, and the loop ends
  // at the first item published.
  for (int i = 0; i < 3 && page->items_.empty(); ++i) Step();
  ASSERT_FALSE(page->items_.empty());
  ItemRef<ApName> name(page->items_.back().get());
  ItemState state = -1;
  name->GetState(&state);
  EXPECT_EQ(state, kStateValid);
  EXPECT_EQ(Text(name.get()), u"Lobby");
  bus_->RemoveProvider(provider.get());
}

TEST_F(EnginesTest, LinkTestCountsThePartnersAnswers) {
  Ref<RecordingSink> dialog(new RecordingSink("dialog", nullptr));
  bus_->Subscribe(dialog.get(), kLinkTestResult);
  Ref<LinkTestEngine> engine = LinkTestEngine::Create();
  bus_->AddProvider(engine.get());
  for (int i = 0; i < 8; ++i) Step();
  // At least one test frame per step is expected, 8 in all, while a single answer is enough
  // because replies depend on the radio.
  EXPECT_GE(engine->counters().sent, 8u);
  EXPECT_GE(engine->counters().received, 1u);
  bool partner_named = false, broadcast_answered = false;
  for (auto& item : dialog->items_) {
    ItemRef<LinkTestResult> r(item.get());
    char16_t text[64];
    // Passed in as the capacity of text and read back after the call; a value above 0 then means
    // the result carries text.
    std::uint32_t size = 64;
    r->GetText(text, &size);
    ItemState state = -1;
    r->GetState(&state);
    if (state == kStateValid && std::u16string(text) == u"Lobby") partner_named = true;
    // Answers from stations other than the partner are recognised by a not-available state
    // together with a non-empty text.
    if (state == kStateNotAvailable && size > 0) broadcast_answered = true;
  }
  EXPECT_TRUE(partner_named);
  EXPECT_TRUE(broadcast_answered);
  bus_->RemoveProvider(engine.get());
}

TEST_F(EnginesTest, SiteMonitorListsTheNetworksHeard) {
  Ref<RecordingSink> dialog(new RecordingSink("dialog", nullptr));
  bus_->Subscribe(dialog.get(), kScanTable);
  Ref<SiteMonitorEngine> engine = SiteMonitorEngine::Create();
  bus_->AddProvider(engine.get());
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_FALSE(dialog->items_.empty());
  std::u16string names;
  Ref<NetworkGroup> group;
  ScanTable* table = engine->table();
  // FirstGroup restarts the walk and NextGroup continues it until a result other than S_OK. Each
  // put() reuses the same Ref, so just one group is held at a time.
  for (HResult hr = table->FirstGroup(group.put()); hr == S_OK; hr = table->NextGroup(group.put())) {
    char16_t ssid[kGroupSsidUnits] = {};
    group->GetSsid(ssid, kGroupSsidUnits);
    names += std::u16string(ssid) + u";";
  }
  // The semicolon added after each name marks its end, so a longer name that merely begins with
  // RZNET does not match. The failure text narrows each unit to a char, which is readable for
  // plain ASCII names.
  EXPECT_NE(names.find(u"RZNET;"), std::u16string::npos) << std::string(names.begin(), names.end());
  EXPECT_NE(names.find(u"Harbor;"), std::u16string::npos);
  // The engine is taken off the bus while bus and sink are still alive, before the local
  // references go.
  bus_->RemoveProvider(engine.get());
}

}  // namespace
}  // namespace rz::model
