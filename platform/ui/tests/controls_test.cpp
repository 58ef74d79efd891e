// Controls driven by the pen as a user would: drop-down list, list view,
// command bar menus, message box.

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/simulate.h"
#include "platform/ui/static_control.h"
#include "platform/ui/tests/ui_fixture.h"

namespace rz::ui::testing {
namespace {

constexpr int kCombo = 1018;
constexpr int kList = 1000;
constexpr ControlTemplate kControls[] = {
    {WindowKind::kComboBox, kCombo, u"", {4, 24, 80, 45}, style::kVisible | style::kSort | style::kVScroll},
    {WindowKind::kListView, kList, u"", {4, 44, 150, 60}},
};
constexpr DialogTemplate kDialog{{0, 0, 159, 124}, u"Controls", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8, kControls};

// The command bar test relies on two of these: 32776 is the first row, which it taps, and 32781
// starts out checked.
constexpr MenuItemResource kToolsItems[] = {
    {u"&Version Info...", 32776, 0},
    {u"", 0, menu_flag::kSeparator},
    {u"&Load/Unload Automatically", 32781, menu_flag::kChecked},
    {u"E&xit", 32777, 0},
};
constexpr MenuItemResource kAdvancedItems[] = {{u"&Link Test...", 40009, 0}, {u"&Site Monitor...", 40010, 0}};
constexpr PopupResource kPopups[] = {{u"&Tools", kToolsItems}, {u"&Advanced", kAdvancedItems}};
constexpr MenuResource kMenus[] = {{132, kPopups}};
constexpr ResourceSet kResources{u"test", {}, kMenus, {}, {}, {}};

// Runs a dialog with a combo box and a list view and records what they report. Input made by a
// test is only posted, so a test advances in steps, each called from a fresh kUser message, and
// the loop handles the input of one step before the next begins.
class ControlsTest : public UiTest {
 protected:
  // Runs the dialog; `step` is called from inside its loop after init, with
  // the messages received so far, until it returns true.
  void run(const std::function<void(Hwnd)>& init, const std::function<bool(Hwnd)>& step) {
    run_modal_dialog(kDialog, module_, 0, [&](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kInitDialog) {
        init(m.hwnd);
        post_message(m.hwnd, msg::kUser, 0, 0);
      } else if (m.msg == msg::kUser) {
        // Gives up after 51 calls of a step that keeps returning false, so a broken test fails on
        // its checks and does not hang.
        if (step(m.hwnd) || ++rounds_ > 50) {
          end_dialog(m.hwnd, 1);
        } else {
          post_message(m.hwnd, msg::kUser, 0, 0);
        }
      } else if (m.msg == msg::kCommand || m.msg == msg::kNotify) {
        Message copy = m;
        // The notification is reached through a pointer in lparam, so its contents are copied for
        // reading after the dialog has ended. The lparam kept in seen_ should not be followed.
        if (m.msg == msg::kNotify) notes_.push_back(*reinterpret_cast<const NotifyInfo*>(m.lparam));
        seen_.push_back(copy);
      }
      return std::nullopt;
    });
  }

  Module module_ = register_module(kResources);
  std::vector<Message> seen_;
  std::vector<NotifyInfo> notes_;
  int rounds_ = 0;
};

// Item data must move with its item when later items are sorted in before it.
TEST_F(ControlsTest, SortedDropDownListKeepsItemDataWithItsItem) {
  run(
      [&](Hwnd d) {
        Hwnd c = get_item(d, kCombo);
        constexpr std::u16string_view kNames[] = {u"b", u"A", u"c", u"B"};
        // combo_add returns the place where the item landed, which is good only until the next
        // add. "b" lands at 0 with 0x100, then "A" takes 0 with 0x101 and pushes "b" to 1.
        for (std::size_t i = 0; i < std::size(kNames); ++i) combo_set_data(c, combo_add(c, kNames[i]), 0x100 + i);
      },
      [&](Hwnd d) {
        Hwnd c = get_item(d, kCombo);
        // The order ignores case, and items equal but for case stay in the order they were added:
        // "b" came before "B".
        constexpr std::u16string_view kSorted[] = {u"A", u"b", u"B", u"c"};
        constexpr std::uintptr_t kData[] = {0x101, 0x100, 0x103, 0x102};
        EXPECT_EQ(combo_count(c), 4);
        for (int i = 0; i < 4; ++i) {
          std::u16string t = u"sentinel";
          std::uintptr_t data = 0xdeadbeef;
          EXPECT_TRUE(combo_text(c, i, &t));
          EXPECT_TRUE(combo_data(c, i, &data));
          EXPECT_EQ(t, kSorted[i]);
          EXPECT_EQ(data, kData[i]);
        }
        // Index 4 is one past the end: the call fails and leaves the output variable alone.
        std::uintptr_t untouched = 0xdeadbeef;
        EXPECT_FALSE(combo_data(c, 4, &untouched));
        EXPECT_EQ(untouched, 0xdeadbeefu);
        // Exact means the whole text, but case is ignored: "C" finds "c" at 3.
        EXPECT_EQ(combo_find_exact(c, u"C"), 3);
        EXPECT_EQ(combo_find_exact(c, u"d"), -1);
        EXPECT_TRUE(combo_select(c, 2));
        // The selection follows its item: "B" is selected at 2 and moves to 1 when "A" at 0 is
        // deleted.
        EXPECT_TRUE(combo_delete(c, 0));
        EXPECT_EQ(combo_selection(c), 1);
        return true;
      });
}

// The first step taps the box to open its list, the second taps a row, and the third ends the
// dialog once the choice has been handled.
TEST_F(ControlsTest, ChoosingFromTheOpenListNotifiesSelectionChange) {
  int phase = 0;
  run(
      [&](Hwnd d) {
        combo_add(get_item(d, kCombo), u"Alpha");
        combo_add(get_item(d, kCombo), u"Beta");
      },
      [&](Hwnd d) {
        Hwnd c = get_item(d, kCombo);
        if (phase == 0) {
          tap(*tap_point(c));
          phase = 1;
          return false;
        }
        if (phase == 1) {
          // Row 1 of the list that opened under the box.
          int lh = font_metrics(*get_font(c))->height;
          int row = lh + 2;
          Rect box = *get_window_rect(c);
          // Aims at the middle of the second row. With a line height of 12 a row is 14 high, the
          // box takes 18 and the list border 1, so row 1 starts 33 below the top of the box and
          // the tap lands at 40.
          tap({box.left + 10, box.top + lh + 6 + 1 + row + row / 2});
          phase = 2;
          return false;
        }
        return true;
      });
  // Exactly one message in all: neither adding items nor opening the list may report anything.
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].msg, msg::kCommand);
  // The low word of wparam holds the control's id and the high word the notification code.
  EXPECT_EQ(loword(seen_[0].wparam), kCombo);
  EXPECT_EQ(hiword(seen_[0].wparam), notify::kSelChange);
}

// A double tap is reported as a click followed by a double click, each with the row that was hit.
TEST_F(ControlsTest, ListViewReportsTapAndDoubleTapWithTheRow) {
  int phase = 0;
  run(
      [&](Hwnd d) {
        Hwnd l = get_item(d, kList);
        list_view_add_column(l, 0, u"Network Name", 100);
        list_view_add_column(l, 1, u"Network Type", 100);
        for (int i = 0; i < 3; ++i) {
          int row = list_view_insert_row(l, i, u"net" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
          list_view_set_cell(l, row, 1, u"Infrastructure");
        }
      },
      [&](Hwnd d) {
        Hwnd l = get_item(d, kList);
        Rect r = *get_window_rect(l);
        int row_h = font_metrics(*get_font(l))->height + 2;
        int header = font_metrics(*get_font(l))->height + 5;
        // Skips the border, the header and two rows, then goes half a row down. With a font height
        // of 12 the header is 17 and a row 14, so the tap lands 1 + 17 + 28 + 7 = 53 below the
        // top.
        Point row2{r.left + 20, r.top + 1 + header + 2 * row_h + row_h / 2};
        // Both taps are queued in one step at the same point so that the second counts as a double
        // tap. The increment sends the next call on to the checks.
        if (phase++ == 0) {
          tap(row2);
          tap(row2);
          return false;
        }
        std::u16string cell = u"sentinel";
        EXPECT_TRUE(list_view_cell(l, 2, 1, &cell));
        EXPECT_EQ(cell, u"Infrastructure");
        EXPECT_EQ(list_view_selection(l), 2);
        return true;
      });
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_EQ(notes_[0].code, notify::kClick);
  EXPECT_EQ(notes_[1].code, notify::kDblClick);
  for (const NotifyInfo& n : notes_) {
    EXPECT_EQ(n.row, 2);
    EXPECT_EQ(n.id, kList);
  }
}

// Each step makes one tap and returns, because the pop-up opens, and the command arrives, only
// when the loop runs again.
TEST_F(ControlsTest, CommandBarMenuPostsTheChosenCommandAndKeepsCheckMarks) {
  int phase = 0;
  // Set in init and used by the later steps, so it has to live outside both lambdas.
  Hwnd bar = 0;
  run(
      [&](Hwnd d) {
        bar = command_bar_create(d, 1);
        ASSERT_TRUE(command_bar_insert_menu(bar, module_, 132));
        ASSERT_TRUE(command_bar_add_close(bar));
      },
      [&](Hwnd d) {
        MenuHandle m = command_bar_menu(bar);
        Rect br = *get_window_rect(bar);
        FontDesc f = *get_font(bar);
        int item_h = font_metrics(f)->height + 5;
        if (phase == 0) {
          // The check mark comes from the menu resource and can be cleared by id; an id that is
          // not in the menu, such as 4242, makes check_menu_item fail.
          EXPECT_EQ(is_menu_item_checked(m, 32781), 1);
          EXPECT_TRUE(check_menu_item(m, 32781, false));
          EXPECT_EQ(is_menu_item_checked(m, 32781), 0);
          EXPECT_FALSE(check_menu_item(m, 4242, true));
          tap({br.left + 8, br.top + br.height() / 2});  // "Tools"
        } else if (phase == 1) {
          // The first item of the open pop-up, just under the bar.
          tap({br.left + 20, br.bottom + 2 + item_h / 2});
        } else if (phase == 2) {
          tap({br.right - 6, br.top + br.height() / 2});  // the close button
        } else if (phase > 4) {
          (void)d;
          return true;  // the close button's kClose has come through by now
        }
        // Phases 3 and 4 tap nothing; they only give the loop two more rounds to deliver the close
        // before the dialog ends.
        ++phase;
        return false;
      });
  ASSERT_GE(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].msg, msg::kCommand);
  EXPECT_EQ(loword(seen_[0].wparam), 32776);
  // Closing sends kClose, which a dialog turns into command 2.
  EXPECT_EQ(loword(seen_[1].wparam), kIdCancel);
}

// message_box blocks, so the checks run in a helper window whose message is handled by the box's
// own loop.
TEST_F(ControlsTest, MessageBoxShowsTextCaptionOkAndIcon) {
  std::u16string text, caption;
  bool icon = false;
  Hwnd helper = plain_window(u"helper", [&](const Message& m) -> std::optional<LResult> {
    if (m.msg != msg::kUser) return std::nullopt;
    // The box is in front while its loop runs, which is how the helper finds a window whose handle
    // it was never given.
    Hwnd box = foreground_window();
    caption = get_window_text(box);
    // The box's text is the control with id 0xFFFF and its icon the one with id 20.
    text = get_item_text(box, 0xFFFF);
    icon = get_icon(get_item(box, 20)) != 0;
    EXPECT_EQ(get_item_text(box, kIdOk), u"OK");
    // Return chooses OK and ends the box; without it message_box would not come back.
    press_key(key::kReturn);
    return 0;
  });
  // Has to be queued before message_box is called, since nothing after that call runs until the
  // box is closed.
  post_message(helper, msg::kUser, 0, 0);
  int r = message_box(0, u"You will have to reset your device before this setting will take effect.", u"",
                      mb::kOk | mb::kIconExclamation);
  EXPECT_EQ(r, kIdOk);
  EXPECT_EQ(text, u"You will have to reset your device before this setting will take effect.");
  EXPECT_EQ(caption, u"");
  EXPECT_TRUE(icon);
}

}  // namespace
}  // namespace rz::ui::testing
