// The Site Monitor and the access point list fed with crafted scan tables.

#include <gtest/gtest.h>

#include <cstring>

#include "monitor/model/scan_table.h"
#include "monitor/ui/dialogs/site_detail_dialog.h"
#include "monitor/ui/dialogs/site_monitor_dialog.h"
#include "monitor/ui/dialogs/tests/tool_dialog_fixture.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::Ref;
using rz::model::ScanEntryImpl;
using rz::model::ScanTableItem;
using Rows = std::vector<std::vector<std::u16string>>;

// The defaults give a station shown as Infrastructure on channel 1, whose levels 100 and 54 appear
// as -49 and -95 in the access point list.
struct Station {
  const char* ssid;
  std::uint8_t last_byte;  // of the address 02-52-5a-10-00-xx
  std::uint16_t capability = 1;
  std::uint16_t signal = 100, noise = 54, channel = 1;
};

// Stores the low byte first: 300, which is 0x012C, becomes 2C 01.
void put16(std::uint8_t* b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Builds one raw scan entry and merges it into the table. The name at offset 18 has no terminator;
// its length at offset 16 marks the end, so "RZNET" stores 5 there and fills bytes 18 to 22. The
// name has to fit into the rest of the entry, as no length is checked here.
void Hear(ScanTableItem* table, const Station& s) {
  std::uint8_t e[rz::model::kScanEntrySize] = {};
  put16(e, 0, s.channel);
  put16(e, 2, s.noise);
  put16(e, 4, s.signal);
  const std::uint8_t address[6] = {0x02, 0x52, 0x5a, 0x10, 0x00, s.last_byte};
  std::memcpy(e + 6, address, 6);
  put16(e, 12, 100);
  put16(e, 14, s.capability);
  put16(e, 16, static_cast<std::uint16_t>(std::strlen(s.ssid)));
  std::memcpy(e + 18, s.ssid, std::strlen(s.ssid));
  table->Merge(Ref<ScanEntryImpl>(new ScanEntryImpl(e)).get());
}

Rows ListRows(rz::ui::Hwnd dialog) {
  const rz::ui::Hwnd list = rz::ui::get_item(dialog, kSiteList);
  Rows rows;
  const int columns = rz::ui::list_view_column_count(list);
  for (int r = 0; r < rz::ui::list_view_row_count(list); ++r) {
    rows.emplace_back();
    for (int c = 0; c < columns; ++c) {
      // A cell that the call does not fill keeps this text, so in a failed comparison it can be
      // told from an empty one.
      std::u16string cell = u"<none>";
      rz::ui::list_view_cell(list, r, c, &cell);
      rows.back().push_back(cell);
    }
  }
  return rows;
}

class ToolsSiteMonitor : public testing::ToolDialogTest {
 protected:
  // The base class starts the bus first, because the dialog is created on it. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    ToolDialogTest::SetUp();
    dialog_ = SiteMonitorDialog::Create(bus_.get());
    h_ = Open(kSiteMonitorTemplate, dialog_.get());
    ASSERT_NE(h_, 0u);
  }
  // Imitates what the list sends to its dialog. info lives on the stack, so this relies on
  // send_message finishing the delivery before it returns.
  void Notify(int code, int row) {
    rz::ui::NotifyInfo info{rz::ui::get_item(h_, kSiteList), kSiteList, code, row, 0};
    rz::ui::send_message(h_, rz::ui::msg::kNotify, kSiteList, reinterpret_cast<rz::ui::LParam>(&info));
  }

  Ref<ScanTableItem> table_{new ScanTableItem};
  Ref<SiteMonitorDialog> dialog_;
  rz::ui::Hwnd h_ = 0;
};

TEST_F(ToolsSiteMonitor, NetworksAppearOnceWithTheTypeFirstRead) {
  EXPECT_EQ(rz::ui::get_window_text(h_), u"Site Monitor");
  EXPECT_EQ(rz::ui::list_view_column_count(rz::ui::get_item(h_, kSiteList)), 2);
  // Two addresses with one name must give a single row.
  Hear(table_.get(), {"RZNET", 1, 1});
  Hear(table_.get(), {"RZNET", 2, 1});
  Hear(table_.get(), {"Ursa-Net", 3, 2});
  Publish(table_.get());
  // Capability 3 has both type bits set and counts as Infrastructure; 0 has neither and gives
  // Unknown.
  Hear(table_.get(), {"Both", 4, 3});
  Hear(table_.get(), {"Neither", 5, 0});
  // A station that now announces another type does not change its row.
  Hear(table_.get(), {"Ursa-Net", 3, 1});
  Publish(table_.get());
  // Publishing the unchanged table once more must not add rows.
  Publish(table_.get());

  EXPECT_EQ(ListRows(h_), (Rows{{u"RZNET", u"Infrastructure"},
                               {u"Ursa-Net", u"Peer to Peer"},
                               {u"Both", u"Infrastructure"},
                               {u"Neither", u"Unknown"}}));
}

// The dialog goes on from where it left a table it has seen; any other
// table is looked through from its first network.
TEST_F(ToolsSiteMonitor, AnotherTableIsLookedThroughFromItsFirstNetwork) {
  Hear(table_.get(), {"RZNET", 1});
  Hear(table_.get(), {"Harbor", 2});
  Publish(table_.get());
  Ref<ScanTableItem> other(new ScanTableItem);
  Hear(other.get(), {"Harbor", 3});
  Hear(other.get(), {"Cafe", 4});
  Publish(other.get());
  Hear(table_.get(), {"Dock", 5});
  Hear(table_.get(), {"Cafe", 6});
  Publish(table_.get());

  EXPECT_EQ(ListRows(h_), (Rows{{u"RZNET", u"Infrastructure"},
                               {u"Harbor", u"Infrastructure"},
                               {u"Cafe", u"Infrastructure"},
                               {u"Dock", u"Infrastructure"}}));
}

TEST_F(ToolsSiteMonitor, TapsSelectTheNetworkOfTheRow) {
  Hear(table_.get(), {"RZNET", 1});
  Hear(table_.get(), {"Harbor", 2});
  Publish(table_.get());
  EXPECT_EQ(dialog_->selected(), u"");
  // Rows stand in the order heard, so row 1 is Harbor and row 0 is RZNET.
  Notify(rz::ui::notify::kClick, 1);
  EXPECT_EQ(dialog_->selected(), u"Harbor");
  Notify(rz::ui::notify::kClick, 0);
  EXPECT_EQ(dialog_->selected(), u"RZNET");
  // "&Open" with nothing selected opens nothing (it would not return).
  Notify(rz::ui::notify::kClick, -1);
  EXPECT_EQ(dialog_->selected(), u"");
  Command(h_, kSiteOpen);
  // A double-click outside the rows must be ignored as well, and neither action may end the dialog
  // itself.
  Notify(rz::ui::notify::kDblClick, -1);
  EXPECT_EQ(rz::ui::is_window(h_), true);
}

class ToolsSiteDetail : public testing::ToolDialogTest {
 protected:
  // The network name is fixed when the dialog is created, so each test opens its own instead of
  // sharing one from SetUp.
  rz::ui::Hwnd OpenFor(const std::u16string& network) {
    dialog_ = SiteDetailDialog::Create(bus_.get(), network);
    return Open(kSiteDetailTemplate, dialog_.get());
  }
  // The tick carries no table, so any new values after it come from what the dialog kept.
  void TickSlow() { Publish(Ref<testing::PlainItem>(new testing::PlainItem(rz::model::kTickSlow)).get()); }

  Ref<ScanTableItem> table_{new ScanTableItem};
  Ref<SiteDetailDialog> dialog_;
};

TEST_F(ToolsSiteDetail, ListsTheStationsOfItsNetworkInOrder) {
  const rz::ui::Hwnd h = OpenFor(u"RZNET");
  ASSERT_NE(h, 0u);
  EXPECT_EQ(rz::ui::get_window_text(h), u"RZNET");
  EXPECT_EQ(rz::ui::list_view_column_count(rz::ui::get_item(h, kSiteList)), 5);
  // Harbor is heard first but belongs to another network, so it must not take a row.
  Hear(table_.get(), {"Harbor", 9, 1, 80, 50, 11});
  Hear(table_.get(), {"RZNET", 1, 1, 100, 54, 1});
  Hear(table_.get(), {"RZNET", 2, 1, 200, 0, 6});
  Publish(table_.get());

  // The levels shown are the raw value minus 149, held between -102 and -10: 100 gives -49 and 54
  // gives -95. In the second row 200 would be 51 and stops at -10, while 0 would be -149 and stops
  // at -102. The second column is the difference of the limited levels: -10 minus -102 is 92.
  EXPECT_EQ(ListRows(h), (Rows{{u"02-52-5a-10-00-01", u"46", u"-49", u"-95", u"1"},
                              {u"02-52-5a-10-00-02", u"92", u"-10", u"-102", u"6"}}));
}

TEST_F(ToolsSiteDetail, SlowTicksRefreshFromTheLastMatchedGroup) {
  const rz::ui::Hwnd h = OpenFor(u"Cafe");
  ASSERT_NE(h, 0u);
  TickSlow();
  EXPECT_TRUE(ListRows(h).empty()) << "no group matched yet";
  Hear(table_.get(), {"Cafe", 7, 1, 95, 56, 3});
  Publish(table_.get());
  ASSERT_EQ(ListRows(h).size(), 1u);
  EXPECT_EQ(ListRows(h)[0][2], u"-54");

  // The engine updates the table in place; a tick shows the new levels.
  Hear(table_.get(), {"Cafe", 7, 1, 50, 56, 3});
  TickSlow();
  EXPECT_EQ(ListRows(h)[0][2], u"-99");

  // A table without the network changes nothing; the rows stay.
  Ref<ScanTableItem> other(new ScanTableItem);
  Hear(other.get(), {"Harbor", 9});
  Publish(other.get());
  TickSlow();
  // The tick still reads the Cafe group of the first table: signal -99 and noise -93 give -6.
  EXPECT_EQ(ListRows(h), (Rows{{u"02-52-5a-10-00-07", u"-6", u"-99", u"-93", u"3"}}));
}

TEST_F(ToolsSiteDetail, NameMatchesExactly) {
  const rz::ui::Hwnd h = OpenFor(u"rznet");
  ASSERT_NE(h, 0u);
  // This name differs from the dialog's only in case and still must not match.
  Hear(table_.get(), {"RZNET", 1});
  Hear(table_.get(), {"RZNET2", 2});
  Publish(table_.get());
  EXPECT_TRUE(ListRows(h).empty());
}

}  // namespace
}  // namespace rz::monitor::dialogs
