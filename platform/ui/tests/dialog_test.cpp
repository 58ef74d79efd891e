// Modal dialogs: nested loops, Enter and close, results, owners.

#include "platform/ui/dialog.h"

#include "platform/ui/dialog_units.h"
#include "platform/ui/font.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/timer.h"

namespace rz::ui::testing {
namespace {

// The rectangles are x, y, width and height in dialog units; the test of dialog units below
// repeats the 40 by 14 of the OK button.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kStatic, 100, u"Label", {4, 4, 60, 10}},
    {WindowKind::kButton, kIdOk, u"OK", {4, 20, 40, 14}},
};
constexpr DialogTemplate kSmall{{0, 0, 120, 60}, u"Small", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8, kControls};

class DialogTest : public UiTest {};

// Ends the dialog with the command id it receives.
std::optional<LResult> end_with_command(const Message& m) {
  // The low word of wparam is the command id, so a dialog closed with kIdCancel also returns
  // kIdCancel.
  if (m.msg == msg::kCommand) {
    end_dialog(m.hwnd, loword(m.wparam));
    return 0;
  }
  return std::nullopt;
}

// Each case posts one raw message, and the handler acts on kCommand alone, so the dialog ends only
// if the dialog code has turned that message into a command.
TEST_F(DialogTest, EnterEscapeAndCloseBecomeCommands) {
  struct Case {
    const char* name;
    std::uint32_t msg;
    WParam wparam;
    LResult result;
  };
  constexpr Case kCases[] = {
      {"enter", msg::kKeyDown, key::kReturn, kIdOk},
      {"escape", msg::kKeyDown, key::kEscape, kIdCancel},
      {"close", msg::kClose, 0, kIdCancel},
      {"close box", msg::kSysCommand, kScClose, kIdCancel},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LResult r = run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
      // Posted during init, the message waits in the queue until the modal loop starts.
      if (m.msg == msg::kInitDialog) post_message(m.hwnd, c.msg, c.wparam, 0);
      return end_with_command(m);
    });
    EXPECT_EQ(r, c.result);
  }
}

// The two dialogs share one queue, so the outer handler goes on receiving messages while its own
// call to run the inner dialog has not returned.
TEST_F(DialogTest, NestedModalLoopsRunInsideTheOuterHandler) {
  std::vector<std::string> seq;
  Hwnd outer = 0;
  LResult r = run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      outer = m.hwnd;
      seq.push_back("outer init");
      post_message(m.hwnd, msg::kUser + 1, 0, 0);
    } else if (m.msg == msg::kUser + 1) {
      seq.push_back("outer opens inner");
      LResult inner = run_modal_dialog(kSmall, 0, m.hwnd, [&](const Message& n) -> std::optional<LResult> {
        if (n.msg == msg::kInitDialog) {
          seq.push_back("inner init");
          // The owner is disabled while the inner dialog runs and must be enabled again by the
          // time the call returns, which is checked further down.
          EXPECT_FALSE(is_enabled(outer));
          EXPECT_EQ(get_owner(n.hwnd), outer);
          // Posted to the outer dialog, handled inside the inner loop.
          post_message(outer, msg::kUser + 2, 0, 0);
          // Queued after the outer dialog's message, so that one is handled before the inner
          // dialog ends. Swapping the two posts would change the expected sequence.
          post_message(n.hwnd, msg::kUser + 3, 0, 0);
        } else if (n.msg == msg::kUser + 3) {
          seq.push_back("inner ends");
          end_dialog(n.hwnd, 5);
        }
        return std::nullopt;
      });
      seq.push_back("inner returned");
      EXPECT_TRUE(is_enabled(outer));
      // The inner dialog returns 5, so the outer one ends with 15; this shows that each result
      // reaches its own caller.
      end_dialog(m.hwnd, inner + 10);
    } else if (m.msg == msg::kUser + 2) {
      seq.push_back("outer gets a message in the inner loop");
    }
    return std::nullopt;
  });
  EXPECT_EQ(r, 15);
  EXPECT_EQ(seq, (std::vector<std::string>{"outer init", "outer opens inner", "inner init",
                                           "outer gets a message in the inner loop", "inner ends", "inner returned"}));
  EXPECT_FALSE(is_window(outer));
}

// A quit during init makes the dialog return 0, and the quit is kept: the message loop started
// afterwards still ends with its code, 3.
TEST_F(DialogTest, QuitEndsTheModalLoopAndStaysForTheMainLoop) {
  LResult r = run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) post_quit_message(3);
    return std::nullopt;
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(run_message_loop(), 3);
}

// Ending in init must still deliver the result, 9, but no kShowWindow may reach the handler.
TEST_F(DialogTest, EndDialogInInitNeverShowsIt) {
  bool shown = false;
  LResult r = run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) end_dialog(m.hwnd, 9);
    if (m.msg == msg::kShowWindow) shown = true;
    return std::nullopt;
  });
  EXPECT_EQ(r, 9);
  EXPECT_FALSE(shown);
}

TEST_F(DialogTest, TimerTicksInsideTheModalLoopUnderTheTestClock) {
  int ticks = 0;
  LResult r = run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      set_timer(m.hwnd, 1, 2100);
      // Moves the test clock by exactly the timer's period, so the tick is due as soon as the loop
      // runs and the test does not wait in real time.
      clock_->advance(2100);
    } else if (m.msg == msg::kTimer) {
      ++ticks;
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(DialogTest, DialogUnitsComeFromTheDialogFont) {
  // Must name the same font and size as kSmall, because the button's pixel size is compared with
  // units computed from it.
  FontDesc f = dialog_font(u"MS Shell Dlg", 8);
  DialogBase b = dialog_base(f);
  // The portrait page of 209 units fits a 240-pixel screen, with legible text.
  EXPECT_LE(dlu_to_px_x(b, 209), 240);
  EXPECT_GE(f.height, 8);
  Rect r{};
  run_modal_dialog(kSmall, 0, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      // Measured in init, where the controls already exist; the dialog's windows are gone once the
      // call returns.
      r = *get_window_rect(get_item(m.hwnd, kIdOk));
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
  EXPECT_EQ(r.width(), dlu_to_px_x(b, 40));
  EXPECT_EQ(r.height(), dlu_to_px_y(b, 14));
}

// While a modal dialog runs, asking for its owner with the low bit set must bring the dialog
// forward and leave the disabled owner behind it.
TEST_F(DialogTest, ForegroundWithTheLowBitBringsTheLastActivePopup) {
  Hwnd main = plain_window(u"Main", nullptr);
  Hwnd page = 0;
  bool raised = false;
  run_modal_dialog(kSmall, 0, main, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      page = m.hwnd;
      post_message(m.hwnd, msg::kUser, 0, 0);
    } else if (m.msg == msg::kUser) {
      EXPECT_EQ(foreground_window(), page);
      // The low bit is a flag added to the handle, not part of it. The dialog is in front already,
      // so the call has to succeed and leave it there.
      raised = set_foreground(main | 1);
      EXPECT_EQ(foreground_window(), page);
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
  EXPECT_TRUE(raised);
  EXPECT_FALSE(set_foreground(0xdeadbee0));
}

}  // namespace
}  // namespace rz::ui::testing
