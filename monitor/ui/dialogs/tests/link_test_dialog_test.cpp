// The Link Test dialog fed with crafted LinkTestResult items: the partner
// list and its filter, the LinkTestPartner it publishes, the value fields.

#include <gtest/gtest.h>

#include <cstring>

#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/model/link_test_result.h"
#include "monitor/ui/dialogs/level_text.h"
#include "monitor/ui/dialogs/link_test_dialog.h"
#include "monitor/ui/dialogs/partner_list.h"
#include "monitor/ui/dialogs/tests/tool_dialog_fixture.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/font.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::LinkTestResultItem;
using rz::model::Ref;
namespace answer = rz::model::answer;

// The three addresses differ only in the last byte, so a mixed-up station shows in the final hex
// pair.
constexpr std::uint8_t kAlpha[6] = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x01};
constexpr std::uint8_t kBravo[6] = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x02};
constexpr std::uint8_t kCharlie[6] = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x03};

// The default levels convert to -49 and -95 dBm here and -59 and -99 at the partner, so all four
// differ and a swapped field would be noticed.
struct Answer {
  const std::uint8_t* from;
  const char* name;
  std::uint8_t local_signal = 100, local_noise = 54;
  std::uint8_t partner_signal = 90, partner_noise = 50;
  rz::model::LinkTestCounters counters = {};
};

// Writes the values straight into the answer frame at its offsets, so the dialog reads them back
// through the result's own getters. At most 31 bytes of the name are copied.
Ref<LinkTestResultItem> Result(const Answer& a) {
  Ref<LinkTestResultItem> r(new LinkTestResultItem);
  r->Set(rz::model::kStateValid);
  std::memcpy(r->frame_ + answer::kSource, a.from, 6);
  std::strncpy(reinterpret_cast<char*>(r->frame_ + answer::kName), a.name, 31);
  r->frame_[answer::kLocalSignal] = a.local_signal;
  r->frame_[answer::kLocalNoise] = a.local_noise;
  r->frame_[answer::kPartnerSignal] = a.partner_signal;
  r->frame_[answer::kPartnerNoise] = a.partner_noise;
  r->counters_ = a.counters;
  return r;
}

// A separate copy, since the dialog's own list is local to its source file. The order fixes the
// order of the strings that Fields() returns.
constexpr int kValueFields[] = {link::kPartnerMac, link::kPartnerSnr,   link::kPartnerSignal,
                                link::kPartnerNoise, link::kStationSnr, link::kStationSignal,
                                link::kStationNoise, link::kSend1,      link::kReceive1,
                                link::kSend2,        link::kReceive2,   link::kSend5_5,
                                link::kReceive5_5,   link::kSend11,     link::kReceive11,
                                link::kLost,         link::kTotal};

// Opens the dialog for each test and records the partners it publishes in a sink on the same bus,
// so a test can check both the controls and what the engine would receive.
class ToolsLinkTestDialog : public testing::ToolDialogTest {
 protected:
  void SetUp() override {
    ToolDialogTest::SetUp();
    // Subscribed before the dialog opens, so that no published partner is missed.
    bus_->Subscribe(partners_.get(), rz::model::kLinkTestPartner);
    dialog_ = LinkTestDialog::Create(bus_.get());
    h_ = Open(kLinkTestTemplate, dialog_.get());
    // A fatal failure here keeps the test body from running against a window that does not exist.
    ASSERT_NE(h_, 0u);
    combo_ = rz::ui::get_item(h_, link::kPartnerList);
  }
  void TearDown() override {
    // The sink leaves the bus before the base fixture takes its own parts down.
    bus_->Unsubscribe(partners_.get(), rz::model::kAllItemTypes);
    ToolDialogTest::TearDown();
  }
  // Names come in the list's order, which is sorted and not the order of arrival.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int i = 0; i < rz::ui::combo_count(combo_); ++i) {
      std::u16string t;
      rz::ui::combo_text(combo_, i, &t);
      names.push_back(t);
    }
    return names;
  }
  // The addresses of the LinkTestPartner items published so far.
  std::vector<std::u16string> Chosen() {
    std::vector<std::u16string> out;
    for (auto& item : partners_->items) {
      rz::model::ItemRef<rz::model::LinkTestPartner> p(item.get());
      std::uint8_t a[6];
      // Filled with a marker so that an item of another type, or a read that writes nothing, shows
      // as ee-ee-ee-ee-ee-ee and not as a plausible address.
      std::memset(a, 0xEE, sizeof a);
      if (p) p->GetAddress(a, sizeof a);
      // Six groups of three characters: two hex digits and a dash, with the terminator in place of
      // the last dash. The text is built by hand so that the check does not depend on mac_text;
      // 0x5a becomes 5 from the high four bits and a from the low four.
      char16_t text[18];
      for (int i = 0; i < 6; ++i) {
        const char16_t* hex = u"0123456789abcdef";
        text[i * 3] = hex[a[i] >> 4];
        text[i * 3 + 1] = hex[a[i] & 15];
        text[i * 3 + 2] = i < 5 ? u'-' : 0;
      }
      out.push_back(text);
    }
    return out;
  }
  std::vector<std::u16string> Fields() {
    std::vector<std::u16string> out;
    for (int id : kValueFields) out.push_back(Text(h_, id));
    return out;
  }

  Ref<testing::KeepingSink> partners_{new testing::KeepingSink};
  Ref<LinkTestDialog> dialog_;
  rz::ui::Hwnd h_ = 0;
  rz::ui::Hwnd combo_ = 0;
};

// No result has been published yet, so these are the texts and fonts the dialog has once it is
// open. The MAC label and the total value stand for the controls that stay at normal weight.
TEST_F(ToolsLinkTestDialog, OpensWithZeroesAndBoldLabels) {
  EXPECT_EQ(rz::ui::get_window_text(h_), u"Link Test");
  EXPECT_EQ(Text(h_, link::kPartnerMac), u"Partner");
  EXPECT_EQ(Text(h_, link::kTotal), u"0");
  EXPECT_EQ(Text(h_, link::kSend11), u"0");
  for (int id : {link::kSnrLabel, link::kNoiseLabel, link::kSignalLabel, link::kPartnerMac, link::kStationHeading,
                 link::kPartnerHeading, link::kSendLabel, link::kReceiveLabel, link::kRateLabel, link::kRate1Heading,
                 link::kRate2Heading, link::kRate5_5Heading, link::kRate11Heading, link::kTotalLabel,
                 link::kLostLabel}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(rz::ui::get_font(rz::ui::get_item(h_, id))->weight, 700);
  }
  EXPECT_EQ(rz::ui::get_font(rz::ui::get_item(h_, link::kMacLabel))->weight, 400);
  EXPECT_EQ(rz::ui::get_font(rz::ui::get_item(h_, link::kTotal))->weight, 400);
}

TEST_F(ToolsLinkTestDialog, FirstAnswerChoosesItsStationAndIsShown) {
  std::vector<std::u16string> fields_when_chosen;
  // Runs while the partner item is being delivered, which is between the emptying of the fields
  // and the writing of the result. Looking only after Publish would miss the empty state.
  partners_->react = [&](rz::model::StatusItem*) { fields_when_chosen = Fields(); };
  Publish(Result({kAlpha, "Alpha"}).get());

  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Alpha"});
  EXPECT_EQ(rz::ui::combo_selection(combo_), 0);
  EXPECT_EQ(Chosen(), std::vector<std::u16string>{u"02-52-5a-30-00-01"});
  // Emptied when the partner was chosen, then filled from the result.
  EXPECT_EQ(fields_when_chosen, std::vector<std::u16string>(std::size(kValueFields)));
  EXPECT_EQ(Text(h_, link::kPartnerMac), u"02-52-5a-30-00-01");
  EXPECT_EQ(Text(h_, link::kStationSignal), u"-49");
}

// Lyra arrives second but sorts before Vega, so the selected entry moves from index 0 to 1. The
// selection has to stay with the station and not with the index, or Lyra's next result would be
// shown.
TEST_F(ToolsLinkTestDialog, AnotherStationJoinsTheListOnceAndIsNotShown) {
  Publish(Result({kBravo, "Vega"}).get());
  const auto shown = Fields();
  // The signal of 60 would read -89 dBm where Vega's reads -49, so a result shown by mistake would
  // change the fields.
  Publish(Result({kAlpha, "Lyra", 60, 50}).get());
  Publish(Result({kAlpha, "Lyra", 61, 50}).get());

  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Lyra", u"Vega"}));
  std::u16string selected;
  rz::ui::combo_text(combo_, rz::ui::combo_selection(combo_), &selected);
  EXPECT_EQ(selected, u"Vega");
  EXPECT_EQ(Fields(), shown);
  // Joining the list publishes nothing; only Vega, the first to answer, was chosen.
  EXPECT_EQ(Chosen().size(), 1u);
}

TEST_F(ToolsLinkTestDialog, ChoosingAPartnerEmptiesTheFieldsAndPublishesIt) {
  Publish(Result({kAlpha, "Alpha"}).get());
  Publish(Result({kBravo, "Bravo"}).get());
  // Index 1 is Bravo by sort order. The selection is set from code, so the change notification is
  // sent by hand to stand for the user's pick.
  rz::ui::combo_select(combo_, 1);
  Command(h_, link::kPartnerList, rz::ui::notify::kSelChange);

  EXPECT_EQ(Chosen(), (std::vector<std::u16string>{u"02-52-5a-30-00-01", u"02-52-5a-30-00-02"}));
  EXPECT_EQ(Fields(), std::vector<std::u16string>(std::size(kValueFields)));

  Publish(Result({kAlpha, "Alpha"}).get());
  EXPECT_EQ(Text(h_, link::kPartnerMac), u"") << "the old partner's results are not shown";
  // Raw 80 gives -69 dBm, unlike the -49 of the default levels, so the field must come from this
  // result.
  Publish(Result({kBravo, "Bravo", 80, 54}).get());
  EXPECT_EQ(Text(h_, link::kPartnerMac), u"02-52-5a-30-00-02");
  EXPECT_EQ(Text(h_, link::kStationSignal), u"-69");
  // A result without a name (a missing-answer report) is always shown.
  Publish(Result({kCharlie, ""}).get());
  EXPECT_EQ(Text(h_, link::kPartnerMac), u"02-52-5a-30-00-03");
  // The nameless result was shown without adding Charlie to the list.
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(ToolsLinkTestDialog, LevelsInDbmAndSnrAtBothEnds) {
  struct Case {
    std::uint8_t signal, noise;
    const char16_t *dbm_signal, *dbm_noise, *snr;
  };
  // The first case lies inside the range. The second clamps the signal at the top and the noise at
  // the bottom, giving the widest SNR of 92. The third does the reverse, so the SNR must come out
  // negative.
  constexpr Case kCases[] = {
      {100, 54, u"-49", u"-95", u"46"},
      {200, 0, u"-10", u"-102", u"92"},
      {40, 150, u"-102", u"-10", u"-92"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.signal);
    // The partner gets the same two levels swapped, so a row wired to the wrong end's getters
    // would fail.
    Publish(Result({kAlpha, "Alpha", c.signal, c.noise, c.noise, c.signal}).get());
    EXPECT_EQ(Text(h_, link::kStationSignal), c.dbm_signal);
    EXPECT_EQ(Text(h_, link::kStationNoise), c.dbm_noise);
    EXPECT_EQ(Text(h_, link::kStationSnr), c.snr);
    // The partner's end with the levels swapped.
    EXPECT_EQ(Text(h_, link::kPartnerSignal), c.dbm_noise);
    // The partner's SNR is not checked here; it would be the station's with the sign turned.
    EXPECT_EQ(Text(h_, link::kPartnerNoise), c.dbm_signal);
  }
}

TEST_F(ToolsLinkTestDialog, CountsPerRateTotalAndLost) {
  struct Case {
    std::uint32_t sent, received;
    const char16_t *total, *lost;
  };
  // The cases cover frames lost, more answers than frames sent, which must give 0 lost and not a
  // negative number, and no traffic at all.
  constexpr Case kCases[] = {{10, 7, u"7", u"3"}, {10, 12, u"12", u"0"}, {0, 0, u"0", u"0"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sent);
    // The eight rate counts are all different, so a cell reading the wrong rate or the wrong end
    // shows up. The local ones add up to 10 while the received counts are 7, 12 and 0, which
    // proves that the total is not a sum of the rates.
    rz::model::LinkTestCounters n{c.sent, c.received, {1, 2, 3, 4}, {5, 6, 7, 8}};
    Publish(Result({kAlpha, "Alpha", 100, 54, 90, 50, n}).get());
    EXPECT_EQ(Text(h_, link::kTotal), c.total);
    EXPECT_EQ(Text(h_, link::kLost), c.lost);
    // Both arrays follow the order of the rate counts in the counters, so index i expects i + 1 in
    // the Send row and i + 5 in the Receive row; for 11 that is 4 and 8.
    const int send[] = {link::kSend1, link::kSend2, link::kSend5_5, link::kSend11};
    const int receive[] = {link::kReceive1, link::kReceive2, link::kReceive5_5, link::kReceive11};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Text(h_, send[i]), decimal_text(i + 1));
      EXPECT_EQ(Text(h_, receive[i]), decimal_text(i + 5));
    }
  }
}

// Has no set-up of its own, because each test here needs to control how its dialog is opened and
// closed.
class ToolsLinkTestClosing : public testing::ToolDialogTest {};

TEST_F(ToolsLinkTestClosing, NoAddressOutlivesTheDialog) {
  struct Case {
    int command;
    rz::ui::LResult result;
  };
  // Both ways of ending the dialog must free the addresses, and the different results show which
  // command ended it.
  constexpr Case kCases[] = {{rz::ui::kIdOk, 1}, {rz::ui::kIdCancel, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    // This reference outlives the modal run, so the checks below prove that closing the dialog
    // frees the entries and not the destruction of the object.
    Ref<LinkTestDialog> dialog = LinkTestDialog::Create(bus_.get());
    // Set only inside the callback, so the later check for 3 also proves that the stations were
    // published while the dialog was open.
    std::size_t while_open = 0;
    const rz::ui::LResult result = rz::ui::run_modal_dialog(
        program_module(), kLinkTestTemplate, 0, testing::PostAfterInit(dialog->handler(), c.command, [&] {
          // The names are picked by comparing pointers, which works because the loop runs over
          // these same arrays.
          for (const std::uint8_t* who : {kAlpha, kBravo, kCharlie})
            Publish(Result({who, who == kAlpha ? "Alpha" : who == kBravo ? "Bravo" : "Charlie"}).get());
          while_open = PartnerList::live_addresses();
        }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(while_open, 3u);
    EXPECT_EQ(PartnerList::live_addresses(), 0u);
    // Starts at -1 so that a call that writes nothing is not taken for zero subscribers.
    std::int32_t subscribed = -1;
    bus_->HasSubscribers(rz::model::kLinkTestResult, &subscribed);
    EXPECT_EQ(subscribed, 0);
  }
}

// A window destroyed without Done or close (its owner went) frees them too.
TEST_F(ToolsLinkTestClosing, DestroyedWindowFreesTheAddresses) {
  Ref<LinkTestDialog> dialog = LinkTestDialog::Create(bus_.get());
  const rz::ui::Hwnd h = Open(kLinkTestTemplate, dialog.get());
  ASSERT_NE(h, 0u);
  Publish(Result({kAlpha, "Alpha"}).get());
  Publish(Result({kBravo, "Bravo"}).get());
  // Confirms that there are two addresses to free; without this the final check for zero could
  // pass on an empty list.
  EXPECT_EQ(PartnerList::live_addresses(), 2u);
  // The dialog object is still referenced here, so the addresses must go with the window and not
  // wait for the destructor.
  rz::ui::destroy_window(h);
  EXPECT_EQ(PartnerList::live_addresses(), 0u);
}

}  // namespace
}  // namespace rz::monitor::dialogs
