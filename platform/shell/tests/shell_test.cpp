// The shell library loaded by name from the device's \Windows folder and
// used on this program's own dialog.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/loader/loader.h"
#include "platform/shell/shell.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/dialog.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/session.h"
#include "platform/ui/simulate.h"
#include "platform/ui/windows/system.h"
#include "tests/support/temp_device_root.h"

namespace rz::shell {
namespace {
using namespace rz::ui;

// The ids in these bytes must agree with the tables below: menu 148 in kMenus, strings 40018 and
// 40022 in kStrings, and popup indexes 0 and 1 into kPopups.
constexpr std::array<std::uint8_t, 32> kRecord = {
    148, 0, 2, 0, 0xFE, 0xFF, 0x48, 0x9C, 4, 0, 0x18, 0, 0x52, 0x9C, 0, 0, 0, 0,
    0xFE, 0xFF, 0x54, 0x9C, 4, 0, 0x18, 0, 0x56, 0x9C, 0, 0, 1, 0};
constexpr MenuItemResource kTools[] = {{u"Exit", 32777, 0}, {u"", 0, menu_flag::kSeparator},
                                       {u"Suspend While Connected", 32782, 0},
                                       {u"Load/Unload Automatically", 32781, menu_flag::kChecked}};
constexpr MenuItemResource kAdvanced[] = {{u"Site Monitor...", 40010, 0}, {u"Link Test...", 40009, 0}};
constexpr PopupResource kPopups[] = {{u"Tools", kTools}, {u"Advanced", kAdvanced}};
constexpr MenuResource kMenus[] = {{148, kPopups}};
// Only string 40018 differs between the languages, so "TOOLS" on the bar shows that the Dutch
// entry was picked.
constexpr StringResource kStrings[] = {{40018, kLangEnglishUs, u"Tools"},
                                       {40022, kLangEnglishUs, u"Advanced"},
                                       {40018, kLangDutch, u"TOOLS"},
                                       {40022, kLangDutch, u"Advanced"}};
// Entry 149 still claims two buttons but ends after 20 bytes: the header, the first button (18
// bytes so far) and 2 bytes of the second.
constexpr DataResource kData[] = {{148, kRecord}, {149, std::span<const std::uint8_t>(kRecord.data(), 20)}};
constexpr ResourceSet kResources{u"shelltest", kStrings, kMenus, {}, kData, {}};
constexpr DialogTemplate kPage{{0, 0, 209, 178}, u"Status", 0, u"MS Shell Dlg", 8, {}};

// Gives each test a device root holding the shell library, a headless session and the three entry
// points bound by name. The order in SetUp matters: the file has to be in Windows before
// load_library looks for it. A fatal failure there skips the test body, but TearDown still runs.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.path() / "Windows");
    std::filesystem::copy_file(RZ_SHELL_FILE, root_.path() / "Windows" / "aygshell.dll");
    SessionOptions o;
    o.backend = BackendKind::kHeadless;
    o.endpoint = false;
    session_ = std::make_unique<Session>(o);
    ASSERT_TRUE(session_->ok()) << session_->error();
    lib_ = rz::loader::load_library(u"aygshell.dll");
    ASSERT_NE(lib_, nullptr);
    // The casts are unchecked, so the function types in shell.h must match the library's exported
    // signatures exactly.
    init_ = reinterpret_cast<InitDialogFn>(rz::loader::get_proc(lib_, "SHInitDialog"));
    create_ = reinterpret_cast<CreateMenuBarFn>(rz::loader::get_proc(lib_, "SHCreateMenuBar"));
    done_ = reinterpret_cast<DoneButtonFn>(rz::loader::get_proc(lib_, "SHDoneButton"));
    ASSERT_TRUE(init_ && create_ && done_);
    module_ = register_module(kResources);
  }
  void TearDown() override {
    // The session ends before the library is released. Language 0 is then set so that the Dutch
    // choice of one test does not carry over into the next.
    session_.reset();
    set_language(0);
    // Null when SetUp stopped before or at the load.
    if (lib_) rz::loader::free_library(lib_);
  }

  // The bar's button texts, as automation lists them.
  std::vector<std::string> bar_texts(Hwnd dialog) {
    // Runs the automation request in process, which is why the session can do without its
    // endpoint. Buttons of every "menubar" control go into one list, so a second bar on the dialog
    // would show up as extra texts.
    detail::Json req{{"op", "controls"}, {"hwnd", detail::handle_text(dialog)}};
    detail::Json j = detail::Json::parse(detail::run_ui_request(*detail::sys(), req.dump()));
    std::vector<std::string> out;
    for (const detail::Json& c : j["controls"]) {
      if (c["kind"] != "menubar") continue;
      for (const detail::Json& b : c["buttons"]) out.push_back(b);
    }
    return out;
  }

  rz::testing::TempDeviceRoot root_;
  std::unique_ptr<Session> session_;
  rz::loader::Module lib_ = nullptr;
  InitDialogFn init_ = nullptr;
  CreateMenuBarFn create_ = nullptr;
  DoneButtonFn done_ = nullptr;
  Module module_ = 0;
};

TEST_F(ShellTest, FullScreenDialogWithMenuBarAndDoneButton) {
  Hwnd bar = 0;
  int commands = 0;
  // The modal call returns only after the dialog ends, so the checks run inside the handler as a
  // chain: kInitDialog builds the bar and posts kUser, kUser taps "ok", and the resulting kCommand
  // ends the dialog.
  LResult r = run_modal_dialog(kPage, module_, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      ShellDialogInit init{kInitFlagsValid, m.hwnd, kDoneButton | kSizeFullScreen | kInputPanelDown};
      EXPECT_EQ(init_(&init), 1);
      Rect work = work_area();
      // Taken before the bar exists. The bottom edge is not compared with the work area but later
      // with the top of the bar, which shows that the dialog set-up alone already left room for
      // it.
      Rect page = *get_window_rect(m.hwnd);
      EXPECT_EQ(page.left, work.left);
      EXPECT_EQ(page.top, work.top);
      EXPECT_EQ(page.right, work.right);
      ShellMenuBarInfo info;
      info.parent = m.hwnd;
      info.resource_id = 148;
      info.module = module_;
      // A value that is no window, so the is_window check below passes only if the call stored a
      // real handle.
      info.menu_bar = 0xdeadbeef;
      EXPECT_EQ(create_(&info), 1);
      bar = info.menu_bar;
      EXPECT_TRUE(is_window(bar));
      EXPECT_LE(page.bottom, get_window_rect(bar)->top);
      auto menu = static_cast<MenuHandle>(send_message(bar, kGetMenu, 0, 0));
      // 32781 carries kChecked in kTools, while 32782 starts without it. Setting the second and
      // reading it back shows that the handle reaches a menu that can be changed.
      EXPECT_EQ(is_menu_item_checked(menu, 32781), 1);
      EXPECT_TRUE(check_menu_item(menu, 32782, true));
      EXPECT_EQ(is_menu_item_checked(menu, 32782), 1);
      EXPECT_EQ(bar_texts(m.hwnd), (std::vector<std::string>{"Tools", "Advanced"}));
      // Posted rather than sent, so the tap waits in the queue until this handler has returned.
      post_message(m.hwnd, msg::kUser, 0, 0);
    } else if (m.msg == msg::kUser) {
      // The "ok" at the right of the title row.
      Rect page = *get_window_rect(m.hwnd);
      // 10 units in from the right edge and 9 down from the top, which has to land on the "ok"
      // button.
      tap({page.right - 10, page.top + 9});
    } else if (m.msg == msg::kCommand) {
      ++commands;
      // The low word of wparam is the command id. Passing it on as the dialog's result lets the
      // check after the loop see which command arrived.
      end_dialog(m.hwnd, loword(m.wparam));
    }
    return std::nullopt;
  });
  EXPECT_EQ(r, kIdOk);
  // One tap must give exactly one command, and the bar must be gone once its dialog has ended.
  EXPECT_EQ(commands, 1);
  EXPECT_FALSE(is_window(bar));
}

TEST_F(ShellTest, ButtonTextsFollowTheLanguage) {
  // Set before the bar is created, since the texts are read right after creation.
  set_language(kLangDutch);
  run_modal_dialog(kPage, module_, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      ShellMenuBarInfo info;
      info.parent = m.hwnd;
      info.resource_id = 148;
      info.module = module_;
      EXPECT_EQ(create_(&info), 1);
      EXPECT_EQ(bar_texts(m.hwnd), (std::vector<std::string>{"TOOLS", "Advanced"}));
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
}

TEST_F(ShellTest, BadArgumentsFailWithoutTouchingTheOutput) {
  ShellMenuBarInfo info;
  // A handle that belongs to no window. The resource id and module are valid, so the parent is the
  // only reason to fail.
  info.parent = 0xdeadbee0;
  info.resource_id = 148;
  info.module = module_;
  info.menu_bar = 0xdeadbeef;
  EXPECT_EQ(create_(&info), 0);
  EXPECT_EQ(info.menu_bar, 0xdeadbeefu);
  EXPECT_EQ(create_(nullptr), 0);
  EXPECT_EQ(init_(nullptr), 0);
  run_modal_dialog(kPage, module_, 0, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      struct Case {
        int resource;
        const char* what;
      };
      // Record 149 exists but is too short, and 150 is not in kData at all. Both run with a live
      // parent, so the failure comes from the record.
      constexpr Case kCases[] = {{149, "truncated record"}, {150, "no record"}};
      for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ShellMenuBarInfo bad;
        bad.parent = m.hwnd;
        bad.resource_id = c.resource;
        bad.module = module_;
        EXPECT_EQ(create_(&bad), 0);
        // menu_bar keeps its default of 0, so a failed call leaves no handle behind.
        EXPECT_EQ(bad.menu_bar, 0u);
      }
      // The same call with a live dialog and with a handle that is no window: 1 for success, 0 for
      // failure.
      EXPECT_EQ(done_(m.hwnd, 1), 1);
      EXPECT_EQ(done_(0xdeadbee0, 1), 0);
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
}

// Does not use the fixture, because its SetUp would copy the library into place. With an empty
// device root the load has to return null.
TEST(ShellAbsent, NotFoundWithoutTheFileInWindows) {
  rz::testing::TempDeviceRoot root;
  EXPECT_EQ(rz::loader::load_library(u"aygshell.dll"), nullptr);
}

}  // namespace
}  // namespace rz::shell
