// The Version Info lines from crafted AdapterInfo items, and the dialog's
// list following every AdapterInfo published.

#include <gtest/gtest.h>

#include <cstring>

#include "monitor/model/adapter_info.h"
#include "monitor/ui/dialogs/tests/tool_dialog_fixture.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "monitor/ui/dialogs/version_dialog.h"
#include "monitor/ui/dialogs/version_lines.h"
#include "platform/text/wide_string.h"
#include "platform/ui/list_box.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::AdapterInfoItem;
using rz::model::Ref;

// Stores the low byte first: 72 becomes 0x48, 0x00. It writes two bytes, so offset + 1 must still
// lie inside the record.
void put16(std::uint8_t* record, std::size_t offset, std::uint16_t v) {
  record[offset] = static_cast<std::uint8_t>(v & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The defaults describe a ready card with every tested feature on: features 3 sets bits 0 and 1,
// and rates 0x2A (2 + 8 + 32) sets bits 1, 3 and 5. A test overrides just the fields it is about
// by designated initializer.
struct Card {
  rz::model::ItemState state = rz::model::kStateValid;
  const char* driver_name = "RZ52CE";
  std::uint16_t driver[2] = {1, 5};
  std::uint16_t primary[2] = {4, 1};
  std::uint16_t station[2] = {8, 72};
  std::uint8_t vendor = 0;
  std::uint16_t features = 3;
  std::uint16_t rates = 0x2A;
};

// Writes a Card into the raw records at the offsets the item's getters are expected to read. The
// three id records share one layout, with the major number at byte 8 and the minor number at byte
// 10.
Ref<AdapterInfoItem> Info(const Card& c) {
  Ref<AdapterInfoItem> info(new AdapterInfoItem);
  info->Set(c.state);
  // The length comes from strlen, so the terminating zero is not copied. The default name has six
  // characters and fits the nine-unit buffer version_lines() reads it into.
  std::memcpy(info->radio_status_ + 4, c.driver_name, std::strlen(c.driver_name));
  put16(info->driver_id_, 8, c.driver[0]);
  put16(info->driver_id_, 10, c.driver[1]);
  put16(info->primary_id_, 8, c.primary[0]);
  put16(info->primary_id_, 10, c.primary[1]);
  put16(info->station_id_, 8, c.station[0]);
  put16(info->station_id_, 10, c.station[1]);
  info->card_profile_[5] = c.vendor;
  put16(info->card_profile_, 6, c.features);
  put16(info->card_profile_, 8, c.rates);
  return info;
}

// Asks the item itself for the vendor's text, so the expected line below follows the getter and
// does not spell out a maker's name here.
std::u16string Manufacturer(std::uint8_t vendor) {
  char16_t text[256] = {};
  Ref<AdapterInfoItem> info = Info(Card{.vendor = vendor});
  info->GetManufacturer(text, 256);
  return text;
}

class ToolsVersionLines : public testing::ToolDialogTest {};

// Fixes the order and exact spacing of the full list. The driver's minor number 5 is padded to
// 1.05, while the firmware's minor number 1 stays 4.1.
TEST_F(ToolsVersionLines, ReadyCardGivesAllTenLines) {
  const auto lines = version_lines(Info(Card{}).get(), program_module());
  const std::vector<std::u16string> expected = {
      u"Wireless LAN Driver (Build 661) Ready",
      u"",
      u"Client:   2.12",
      u"Driver Name:   RZ52CE",
      u"Driver Version:   1.05",
      u"Primary Firmware Version:   4.1",
      u"Station Firmware Version:   8.72",
      u"Manufacturer:   " + Manufacturer(0),
      u"Encryption:   WEP 128 bit",
      u"Rates:   1, 2, 5.5, 11  Mbit/s",
  };
  EXPECT_EQ(lines, expected);
  // The expected line is built with the same getter as the tested one, so an empty text on both
  // sides would compare equal; this check rules that out.
  EXPECT_FALSE(Manufacturer(0).empty());
}

// Apart from the state the card is the complete default one, so the seven missing lines are due to
// the state alone and not to absent data.
TEST_F(ToolsVersionLines, DriverStateNamesTheFirstLineAndCutsTheRest) {
  struct Case {
    rz::model::ItemState state;
    const char16_t* first;
  };
  constexpr Case kCases[] = {
      {rz::model::kStateNotAvailable, u"Wireless LAN Driver (Build 661) Incompatible"},
      {rz::model::kStateNoAccess, u"Wireless LAN Driver (Build 661) Driver Not Loaded"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.state);
    const auto lines = version_lines(Info(Card{.state = c.state}).get(), program_module());
    EXPECT_EQ(lines, (std::vector<std::u16string>{c.first, u"", u"Client:   2.12"}));
  }
}

// The feature bits act independently, so 2 without 1 reads "None 128 bit". The rate 1 is fixed
// text and appears even for rates 0, and 0x28 (bits 3 and 5) adds 5.5 and 11 without 2.
TEST_F(ToolsVersionLines, EncryptionAndRateBits) {
  struct Case {
    std::uint16_t features;
    std::uint16_t rates;
    const char16_t* encryption;
    const char16_t* rate_line;
  };
  constexpr Case kCases[] = {
      {3, 0x2A, u"Encryption:   WEP 128 bit", u"Rates:   1, 2, 5.5, 11  Mbit/s"},
      {0, 0, u"Encryption:   None ", u"Rates:   1,   Mbit/s"},
      {1, 0x02, u"Encryption:   WEP ", u"Rates:   1, 2,   Mbit/s"},
      {2, 0x28, u"Encryption:   None 128 bit", u"Rates:   1, 5.5, 11  Mbit/s"},
      {0, 0x15, u"Encryption:   None ", u"Rates:   1,   Mbit/s"},  // bits 0, 2, 4 name no rate
  };
  for (const Case& c : kCases) {
    // Packs both inputs into one number for the failure message: features 3 with rates 0x2A (42)
    // shows as 3042.
    SCOPED_TRACE(c.features * 1000 + c.rates);
    const auto lines = version_lines(Info(Card{.features = c.features, .rates = c.rates}).get(),
                                     program_module());
    // Must be an ASSERT, because the two checks below index the vector and would read past the end
    // of a shorter one.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8], c.encryption);
    EXPECT_EQ(lines[9], c.rate_line);
  }
}

// An unknown vendor keeps its labelled line, so the lines after it do not move up.
TEST_F(ToolsVersionLines, UnknownVendorLeavesTheManufacturerEmpty) {
  const auto lines = version_lines(Info(Card{.vendor = 99}).get(), program_module());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], u"Manufacturer:   ");
}

TEST_F(ToolsVersionLines, MissingFormatStringGivesAnEmptyFirstLine) {
  constexpr rz::ui::StringResource kStrings[] = {{kStringReady, rz::ui::kLangEnglishUs, u"Ready"}};
  const rz::ui::ResourceSet set{u"nofmt", kStrings, {}, {}, {}, {}};
  const rz::ui::Module module = rz::ui::register_module(set);
  const auto lines = version_lines(Info(Card{}).get(), module);
  // Comes before the checks, since a failing ASSERT_EQ returns from the test at once and would
  // leave the module registered.
  rz::ui::unregister_module(module);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], u"");
}

class ToolsVersionDialog : public testing::ToolDialogTest {};

// Reads the texts back from the list box itself, top to bottom, so the tests see what the window
// holds and not what version_lines() returned.
std::vector<std::u16string> ListLines(rz::ui::Hwnd dialog) {
  const rz::ui::Hwnd list = rz::ui::get_item(dialog, kVersionList);
  std::vector<std::u16string> lines;
  for (int i = 0; i < rz::ui::list_box_count(list); ++i) lines.push_back(rz::ui::list_box_text(list, i));
  return lines;
}

// Goes from ten lines to three on purpose: a list that was appended to and not cleared would hold
// thirteen after the second item.
TEST_F(ToolsVersionDialog, EveryAdapterInfoRebuildsTheList) {
  Ref<VersionDialog> dialog = VersionDialog::Create(bus_.get(), program_module());
  const rz::ui::Hwnd h = Open(kVersionTemplate, dialog.get());
  ASSERT_NE(h, 0u);
  EXPECT_EQ(rz::ui::get_window_text(h), u"Version Info");
  EXPECT_TRUE(ListLines(h).empty());

  Publish(Info(Card{}).get());
  EXPECT_EQ(ListLines(h).size(), 10u);
  Publish(Info(Card{.state = rz::model::kStateNoAccess}).get());
  EXPECT_EQ(ListLines(h), (std::vector<std::u16string>{u"Wireless LAN Driver (Build 661) Driver Not Loaded",
                                                       u"", u"Client:   2.12"}));
  // Other items leave it alone.
  Publish(Ref<testing::PlainItem>(new testing::PlainItem(rz::model::kPortInfo)).get());
  EXPECT_EQ(ListLines(h).size(), 3u);
}

// Each case builds a new dialog, as one object serves one opening. The local Ref still holds the
// object at the last check, so the count of 0 comes from the unsubscribe on kDestroy and not from
// the object's destruction.
TEST_F(ToolsVersionDialog, DoneAndCloseEndTheDialogAndUnsubscribe) {
  struct Case {
    int command;
    rz::ui::LResult result;
  };
  constexpr Case kCases[] = {{rz::ui::kIdOk, 1}, {rz::ui::kIdCancel, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    Ref<VersionDialog> dialog = VersionDialog::Create(bus_.get(), program_module());
    // Neither 0 nor 1, so the check for 1 also fails if the callback never ran.
    std::int32_t subscribed_while_open = -1;
    const rz::ui::LResult result =
        rz::ui::run_modal_dialog(program_module(), kVersionTemplate, 0,
                                 testing::PostAfterInit(dialog->handler(), c.command, [&] {
                                   bus_->HasSubscribers(rz::model::kAdapterInfo, &subscribed_while_open);
                                 }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(subscribed_while_open, 1);
    std::int32_t subscribed = -1;
    bus_->HasSubscribers(rz::model::kAdapterInfo, &subscribed);
    EXPECT_EQ(subscribed, 0);
  }
}

}  // namespace
}  // namespace rz::monitor::dialogs
