// Automation round trips through the built rzui and this process's endpoint.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_scroll.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/remote.h"
#include "platform/ui/resources.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"
#include "platform/cli/renderers.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"
#include "tools/rzui/commands.h"
#include "tools/rzui/program.h"

namespace rz::ui {
namespace {

using Json = nlohmann::json;

struct RzuiRun {
  // Stays -1 when the program could not be started, did not end in time or ended without a regular
  // exit code, so it matches no code a test expects.
  int rc = -1;
  std::string out;
  std::string err;
};

// Runs rzui and keeps the UI thread serving while it waits (its requests
// are answered by this thread's queue).
RzuiRun rzui(const std::vector<std::string>& args, bool serve = true) {
  std::vector<std::string> argv = {std::string(RZ_BIN_DIR) + "/rzui"};
  argv.insert(argv.end(), args.begin(), args.end());
  rz::testing::ChildProcess p;
  RzuiRun r;
  if (!p.start(argv)) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return r;
  }
  std::optional<int> code;
  // The wait must not block: rzui may be waiting for an answer that this very thread has to give.
  // So each try serves the queue, then looks at the child with a zero timeout, for up to 60
  // seconds.
  const bool ended = rz::testing::eventually(
      [&] {
        if (serve) pump_messages();
        code = p.wait(std::chrono::milliseconds(0));
        return code.has_value();
      },
      std::chrono::seconds(60));
  EXPECT_TRUE(ended) << "rzui " << (args.empty() ? "" : args[0]) << " did not end";
  r.out = p.output();
  r.err = p.errors();
  if (code && *code >= 0) r.rc = *code;
  return r;
}

constexpr int kButton = 1014;
constexpr int kCombo = 1018;
constexpr int kView = 1000;
constexpr int kLabel = 1005;
constexpr int kName = 1030;
constexpr int kKey = 1031;
// The controls cover the cases the tests need: a label, one with style 0 and so not visible, a
// sorted combo box, a list, a button, a plain edit field and a password field.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kStatic, kLabel, u"HomeNet", {4, 24, 60, 10}},
    {WindowKind::kStatic, 1023, u"hidden hint", {4, 36, 60, 10}, 0},
    {WindowKind::kComboBox, kCombo, u"", {70, 24, 80, 45}, style::kVisible | style::kSort},
    {WindowKind::kListView, kView, u"", {4, 48, 150, 50}},
    {WindowKind::kButton, kButton, u"&Open", {110, 102, 44, 15}},
    {WindowKind::kEdit, kName, u"", {4, 102, 50, 12}},
    {WindowKind::kEdit, kKey, u"", {56, 102, 50, 12}, style::kVisible | style::kPassword},
};
constexpr DialogTemplate kDialog{{0, 0, 159, 124}, u"Site Monitor", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8, kControls};

// The separator takes a place of its own, so the checked entry has index 2 in the controls answer.
constexpr MenuItemResource kTools[] = {{u"&Version Info...", 32776, 0}, {u"", 0, menu_flag::kSeparator},
                                       {u"&Load/Unload Automatically", 32781, menu_flag::kChecked}};
constexpr MenuItemResource kAdvanced[] = {{u"&Site Monitor...", 40010, 0}};
constexpr PopupResource kPopups[] = {{u"&Tools", kTools}, {u"&Advanced", kAdvanced}};
constexpr MenuResource kMenus[] = {{132, kPopups}};
constexpr IconResource kIcons[] = {{105, {2, 2, "g:00ff00", "gg\ngg\n"}, nullptr}};
constexpr ResourceSet kResources{u"rzuitest", {}, kMenus, {}, {}, kIcons};

class RzuiTest : public ::testing::Test {
 protected:
  // Builds the same small program for each test: a main window that owns a dialog with a menu bar,
  // a filled combo box, a list of three rows and a tray icon. The strings and ids are the ones the
  // tests address through rzui.
  void SetUp() override {
    SessionOptions o;
    o.backend = BackendKind::kHeadless;
    o.screen = Size{240, 320};
    session_ = std::make_unique<Session>(o);
    // A failed ASSERT here ends the setup and keeps the test body from running on windows that do
    // not exist.
    ASSERT_TRUE(session_->ok()) << session_->error();
    module_ = register_module(kResources);
    WindowParams main;
    main.text = u"Wireless LAN PC Card";
    main.handler = record();
    main_ = create_window(main);
    dialog_ = create_dialog(kDialog, module_, main_, record());
    ASSERT_NE(dialog_, 0u);
    Hwnd bar = command_bar_create(dialog_, 1);
    command_bar_insert_menu(bar, module_, 132);
    // Added in the wrong order on purpose of the check: the sorted box must report Station A as
    // entry 0 and Station B as entry 1.
    combo_add(get_item(dialog_, kCombo), u"Station B");
    combo_add(get_item(dialog_, kCombo), u"Station A");
    Hwnd view = get_item(dialog_, kView);
    list_view_add_column(view, 0, u"Network Name", 100);
    // 99 lies beyond the end, so each row is appended and the rows keep the order HomeNet, Cafe,
    // Lab.
    for (const char16_t* n : {u"HomeNet", u"Cafe", u"Lab"}) list_view_insert_row(view, 99, n);
    icon_ = load_icon(module_, 105);
    ASSERT_TRUE(notify_icon_add({main_, 1, 1525, icon_, u""}));
  }

  // Returns a handler that notes the messages the tests look for and answers 0. The empty optional
  // leaves the others unhandled here. It captures this, so the windows must not outlive the
  // fixture.
  MessageHandler record() {
    return [this](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kCommand || m.msg == 1525 || m.msg == 1924 || m.msg == msg::kNotify) {
        seen_.push_back(m);
        // For a notification lparam is a pointer to the details, so the code is copied while the
        // message is being handled. Reading it later through seen_ would rely on that memory still
        // being there.
        if (m.msg == msg::kNotify) codes_.push_back(reinterpret_cast<const NotifyInfo*>(m.lparam)->code);
        return 0;
      }
      return std::nullopt;
    };
  }

  Json json_of(const RzuiRun& r) {
    // Parsing without exceptions turns bad output into a discarded value. The check below then
    // fails with the text that rzui printed, not with a parse error.
    Json j = Json::parse(r.out, nullptr, false);
    EXPECT_TRUE(j.is_object()) << r.out << r.err;
    return j;
  }

  // Writes a window handle in the 0x form, which rzui takes in place of a title and prints in its
  // listings.
  std::string handle(Hwnd h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(h));
    return buf;
  }

  // Declared before session_ because members are destroyed in reverse order: the session ends
  // while the device root still exists.
  rz::testing::TempDeviceRoot root_;
  std::unique_ptr<Session> session_;
  Module module_ = 0;
  Hwnd main_ = 0;
  Hwnd dialog_ = 0;
  IconHandle icon_ = 0;
  std::vector<Message> seen_;
  std::vector<int> codes_;
};

TEST_F(RzuiTest, WindowsListsTopLevelWindowsWithTitles) {
  RzuiRun r = rzui({"--json", "windows"});
  ASSERT_EQ(r.rc, 0) << r.err;
  Json j = json_of(r);
  ASSERT_EQ(j["processes"].size(), 1u);
  EXPECT_EQ(j["processes"][0]["pid"], ::getpid());
  std::vector<std::string> titles;
  for (const Json& w : j["processes"][0]["windows"]) titles.push_back(w["title"]);
  // The dialog comes first because it lies above its owner. Controls such as the button are not
  // top-level windows and must be missing from the list.
  EXPECT_EQ(titles, (std::vector<std::string>{"Site Monitor", "Wireless LAN PC Card"}));
  RzuiRun human = rzui({"windows"});
  EXPECT_NE(human.out.find("\"Site Monitor\""), std::string::npos);
  EXPECT_NE(human.out.find(handle(dialog_)), std::string::npos);
}

TEST_F(RzuiTest, ControlsShowIdsKindsTextsVisibilityListsAndMenus) {
  RzuiRun r = rzui({"--json", "controls", "Site Monitor"});
  ASSERT_EQ(r.rc, 0) << r.err;
  std::map<int, Json> by_id;
  Json reply = json_of(r);
  // The answer is a flat list; keyed by id, the checks do not depend on the order of the controls.
  // The menu bar is found under 1, the id it was created with.
  for (const Json& c : reply["controls"]) by_id[c["id"]] = c;
  EXPECT_EQ(by_id[kLabel]["kind"], "static");
  EXPECT_EQ(by_id[kLabel]["text"], "HomeNet");
  EXPECT_EQ(by_id[kLabel]["visible"], true);
  EXPECT_EQ(by_id[1023]["visible"], false);
  EXPECT_EQ(by_id[kCombo]["items"], (Json{"Station A", "Station B"}));
  EXPECT_EQ(by_id[kView]["rows"], (Json{{"HomeNet"}, {"Cafe"}, {"Lab"}}));
  EXPECT_EQ(by_id[kView]["columns"][0]["heading"], "Network Name");
  EXPECT_EQ(by_id[1]["kind"], "commandbar");
  EXPECT_EQ(by_id[1]["menu"][0]["items"][2]["checked"], true);
  EXPECT_EQ(by_id[1]["menu"][0]["items"][2]["command"], 32781);
  // Addresses the dialog by its handle, where the call above used its title.
  RzuiRun text = rzui({"text", handle(dialog_), std::to_string(kLabel)});
  EXPECT_EQ(text.out, "HomeNet\n");
}

TEST_F(RzuiTest, ActionsArriveAsAUserWouldMakeThem) {
  struct Case {
    std::vector<std::string> args;
    std::uint32_t msg;
    int id;
    int code;
  };
  // Each row gives a command line and the one message it must cause. The dialog's handler receives
  // the first five; the last goes to the main window, with a message number that the recorder lets
  // through.
  const Case kCases[] = {
      {{"click", "Site Monitor", "1014"}, msg::kCommand, kButton, notify::kClicked},
      {{"select", "Site Monitor", "1018", "1"}, msg::kCommand, kCombo, notify::kSelChange},
      {{"menu", "Site Monitor", "32776"}, msg::kCommand, 32776, 0},
      {{"key", "Site Monitor", "enter"}, msg::kCommand, kIdOk, 0},
      {{"key", "Site Monitor", "close"}, msg::kCommand, kIdCancel, 0},
      {{"post", "Wireless LAN PC Card", "1924", "0", "0"}, 1924, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[0]);
    seen_.clear();
    RzuiRun r = rzui(c.args);
    ASSERT_EQ(r.rc, 0) << r.err;
    // rzui may return before the action it queued has run, so the queue is emptied once more
    // before the messages are counted.
    pump_messages();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].msg, c.msg);
    if (c.msg == msg::kCommand) {
      // A command message carries the control or menu id in the low half of wparam and the
      // notification code in the high half. Menu and key commands have code 0.
      EXPECT_EQ(loword(seen_[0].wparam), c.id);
      EXPECT_EQ(hiword(seen_[0].wparam), c.code);
    }
  }
  // The selection made through rzui lasts: entry 1 is Station B.
  EXPECT_EQ(combo_selection(get_item(dialog_, kCombo)), 1);
}

TEST_F(RzuiTest, TypeGoesIntoTheFieldAndPasswordsComeBackAsStars) {
  // Each \b deletes one character: "Harbour" less three is "Harb", and "or" makes it "Harbor".
  ASSERT_EQ(rzui({"type", "Site Monitor", std::to_string(kName), "Harbour\b\b\bor"}).rc, 0);
  RzuiRun typed = rzui({"type", "Site Monitor", std::to_string(kKey), "s3cret"});
  ASSERT_EQ(typed.rc, 0) << typed.err;
  pump_messages();
  EXPECT_EQ(get_item_text(dialog_, kName), u"Harbor");
  EXPECT_EQ(get_item_text(dialog_, kKey), u"s3cret");
  std::size_t changes = 0;
  for (const Message& m : seen_) changes += m.msg == msg::kCommand && hiword(m.wparam) == notify::kEditChange;
  // One change is reported per character, backspaces included: 7 + 3 + 2 = 12 for the name and 6
  // for the password.
  EXPECT_EQ(changes, 12u + 6u);
  // The dialog holds the real text, as checked above, but rzui gets one star for each of its six
  // characters.
  EXPECT_EQ(rzui({"text", "Site Monitor", std::to_string(kKey)}).out, "******\n");
  EXPECT_EQ(rzui({"text", "Site Monitor", std::to_string(kName)}).out, "Harbor\n");
  // Both output forms are checked, so the password cannot slip out through the JSON while the
  // readable listing hides it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"controls", "Site Monitor"}, std::vector<std::string>{"--json", "controls", "Site Monitor"}}) {
    RzuiRun r = rzui(args);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.find("s3cret"), std::string::npos);
    EXPECT_NE(r.out.find("******"), std::string::npos);
  }
  // The password field was typed into last and so still has the focus.
  EXPECT_NE(rzui({"controls", "Site Monitor"}).out.find("focused password"), std::string::npos);
}

TEST_F(RzuiTest, DoubleTapOnAListViewRowNotifiesTapThenDoubleTap) {
  // Rows count from 0, so row 2 is the third one, "Lab".
  RzuiRun r = rzui({"dblclick", handle(dialog_), std::to_string(kView), "2"});
  ASSERT_EQ(r.rc, 0) << r.err;
  pump_messages();
  EXPECT_EQ(codes_, (std::vector<int>{notify::kClick, notify::kDblClick}));
  EXPECT_EQ(list_view_selection(get_item(dialog_, kView)), 2);
}

TEST_F(RzuiTest, ScrollMovesAListAndControlsShowWhereItIs) {
  // Two 100-pixel columns and three rows in a 150x62 list view: a horizontal
  // bar, which leaves room for two rows and so brings in a vertical one; 137
  // pixels stay in view beside it.
  Hwnd view = get_item(dialog_, kView);
  list_view_add_column(view, 1, u"Network Type", 100);
  // The farthest x is the 200 pixels of the columns less the 137 in view, 63; with three rows and
  // two in view, the last top row is 1.
  RzuiRun r = rzui({"--json", "scroll", "Site Monitor", "1000", "8"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // As each element is a pair that starts with a string, the JSON library builds an object from
  // this list, not an array.
  EXPECT_EQ(json_of(r)["scroll"],
            (Json{{"vertical", true}, {"horizontal", true}, {"row", 0}, {"max_row", 1}, {"x", 8}, {"max_x", 63}}));
  // Both distances go far past the end and must stop at the limits, 63 and row 1.
  r = rzui({"scroll", handle(dialog_), "1000", "1000", "5"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "scroll x=63/63 row=1/1\n");
  EXPECT_EQ(get_list_scroll(view), (ListScroll{true, true, 1, 1, 63, 63}));
  r = rzui({"scroll", "Site Monitor", "1000", "-20"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // Counted from the limit, not from the 1008 asked for so far: 63 - 20 = 43.
  EXPECT_EQ(get_list_scroll(view)->x, 43);
  EXPECT_EQ(get_list_scroll(view)->top_row, 1) << "DY left out moves no rows";

  std::map<int, Json> by_id;
  Json controls = json_of(rzui({"--json", "controls", "Site Monitor"}));
  for (const Json& c : controls["controls"]) by_id[c["id"]] = c;
  EXPECT_EQ(by_id[kView]["scroll"]["x"], 43);
  EXPECT_FALSE(by_id[kCombo].contains("scroll"));
  std::string listing = rzui({"controls", "Site Monitor"}).out;
  EXPECT_NE(listing.find("\n  scroll x=43/63 row=1/1\n"), std::string::npos) << listing;
  EXPECT_TRUE(codes_.empty()) << "scrolling taps no row";
}

TEST_F(RzuiTest, FailuresAreReportedWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* says;
  };
  // Code 2 stands for a command line that rzui turns down by itself: an unknown command or a wrong
  // number of operands. Code 1 means that the command ran and failed, for instance on a control
  // that is hidden or of the wrong kind.
  const Case kCases[] = {
      {{"menu", "Site Monitor", "4242"}, 1, "no menu item with command 4242"},
      {{"click", "Site Monitor", "1023"}, 1, "hidden"},
      {{"click", "Site Monitor", "7"}, 1, "no control 7"},
      {{"controls", "No Such Window"}, 1, "no window titled"},
      {{"key", "Site Monitor", "space"}, 1, "enter or close"},
      {{"dblclick", "Site Monitor", "1000", "9"}, 1, "no row 9"},
      {{"scroll", "Site Monitor", "1018", "8"}, 1, "control is not a list"},
      {{"scroll", "Site Monitor", "1000", "right"}, 1, "must be numbers"},
      {{"scroll", "Site Monitor", "1000"}, 2, "usage: rzui scroll W ID DX [DY]"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"text", "Site Monitor"}, 2, "usage"},
      {{"type", "Site Monitor", "1014", "x"}, 1, "control 1014 is not an edit control"},
      {{"type", "Site Monitor", "1030"}, 2, "usage: rzui type W ID TEXT"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.says);
    RzuiRun r = rzui(c.args);
    EXPECT_EQ(r.rc, c.rc);
    // Looks for a part of the message, so that text around the reason may change without breaking
    // the test.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(RzuiTest, TrayListsAndTapsTheIcon) {
  RzuiRun r = rzui({"tray"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The icon was added with an empty text, so it is shown by its resource set and icon number.
  EXPECT_EQ(r.out, handle(main_) + " id=1 \"rzuitest#105\"\n");
  seen_.clear();
  ASSERT_EQ(rzui({"tap-tray", "1"}).rc, 0);
  pump_messages();
  // One tap is two messages, button down and then up. Both use the number given when the icon was
  // added, 1525, with the icon id in wparam and the mouse message in lparam.
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].msg, 1525u);
  EXPECT_EQ(seen_[0].wparam, 1u);
  EXPECT_EQ(seen_[0].lparam, msg::kLButtonDown);
  EXPECT_EQ(seen_[1].lparam, msg::kLButtonUp);
  EXPECT_EQ(rzui({"tap-tray", "2"}).rc, 1);
}

TEST_F(RzuiTest, SnapshotsOfScreenAndWindow) {
  std::string screen = (root_.path() / "screen.png").string();
  std::string window = (root_.path() / "window.png").string();
  ASSERT_EQ(rzui({"snapshot", screen}).rc, 0);
  // With two operands the first is the window and the second the file; with one, the whole screen
  // is taken. The sizes below tell the two apart: 240 by 320 is the screen set up for the session.
  ASSERT_EQ(rzui({"snapshot", "Site Monitor", window}).rc, 0);
  Result<Bitmap> s = read_png(screen);
  ASSERT_TRUE(s) << s.message();
  Result<Bitmap> w = read_png(window);
  ASSERT_TRUE(w) << w.message();
  EXPECT_EQ(s->width(), 240);
  EXPECT_EQ(s->height(), 320);
  EXPECT_EQ(w->width(), get_window_rect(dialog_)->width());
}

TEST_F(RzuiTest, MessagesFromAnotherProcessWaitForTheRunningHandler) {
  bool in_handler = false;
  bool arrived_inside = false;
  int arrivals = 0;
  // Replaces the recorder on the main window. The locals are captured by reference, which holds
  // because the messages are pumped before the test returns.
  set_handler(main_, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kUser + 7) {
      in_handler = true;
      // Posted by another process while this handler runs: queued, not run.
      RzuiRun r = rzui({"post", "Wireless LAN PC Card", "1926", "5", "6"}, false);
      EXPECT_EQ(r.rc, 0) << r.err;
      in_handler = false;
      return 0;
    }
    if (m.msg == 1926) {
      ++arrivals;
      // Stores whether the outer handler was still running at delivery. That is the point of the
      // test: a message from outside must not run nested inside a handler.
      arrived_inside = in_handler;
      EXPECT_EQ(m.wparam, 5u);
      EXPECT_EQ(m.lparam, 6);
      return 0;
    }
    return std::nullopt;
  });
  // The handler has to run from the queue, as it would in a program. While it waits for rzui
  // nothing pumps, as serve is false, so rzui can end with 0 only if the endpoint accepts the
  // message without this thread.
  post_message(main_, msg::kUser + 7, 0, 0);
  pump_messages();
  // The second round delivers a message that the first one may have left in the queue.
  pump_messages();
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(arrived_inside);
}

TEST_F(RzuiTest, EndpointsArePrivateAndDeadOnesAreRemoved) {
  struct stat st {};
  ASSERT_EQ(::stat(endpoint_dir().c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type. Only the owner may enter the
  // directory, and only the owner may use the socket.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(endpoint_path(::getpid()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  pid_t dead = ::fork();
  // _exit ends the child at once, without running the exit handlers and buffered output it
  // inherited from the test. Once it has been waited for, its process id belongs to no running
  // process, so a file under that id is stale.
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  std::filesystem::path stale = endpoint_path(dead);
  { std::ofstream(stale) << ""; }
  // Listing the endpoints also cleans up: the dead process is left out and its file is gone
  // afterwards.
  EXPECT_EQ(live_endpoints(), (std::vector<int>{::getpid()}));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_EQ(find_window(u"Wireless LAN PC Card"), main_);
  EXPECT_EQ(find_window(u"Nobody"), 0u);
}

TEST_F(RzuiTest, ShownTextsCannotPassForEscapes) {
  struct Case {
    std::u16string text;
    const char* shown;
  };
  // The first two rows must come out differently. A text that merely spells \x1b gets its
  // backslash doubled, while a real escape character is shown as \x1b. In the last row the
  // accented letter stays as it is and the control character U+0085 becomes \x85.
  const Case kCases[] = {
      {u"\\x1b[2J", "\\\\x1b[2J"},  // a network name that reads like an escape
      {u"\x1b[2J", "\\x1b[2J"},
      {u"a\\b\\", "a\\\\b\\\\"},
      {u"caf\u00e9\u0085", "caf\u00e9\\x85"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shown);
    set_item_text(dialog_, kLabel, c.text);
    RzuiRun text = rzui({"text", "Site Monitor", std::to_string(kLabel)});
    ASSERT_EQ(text.rc, 0) << text.err;
    EXPECT_EQ(text.out, std::string(c.shown) + "\n");
    // Repeats the check on a window title, which the windows listing prints in quotes. The dialog
    // keeps its own title, so the next round can still address it.
    set_window_text(main_, c.text);
    RzuiRun windows = rzui({"windows"});
    EXPECT_NE(windows.out.find(std::string("\"") + c.shown + "\"\n"), std::string::npos) << windows.out;
  }
}

// One raw request line to this process's endpoint, served meanwhile.
Json raw_request(const std::string& line) {
  // The request waits on a second thread because this one may have to serve it. Asking from here
  // directly could wait for an answer that cannot come.
  std::future<std::string> f = std::async(std::launch::async, [line] {
    Result<std::string> reply = endpoint_request(::getpid(), line);
    return reply ? *reply : "no reply: " + reply.message();
  });
  while (f.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) pump_messages();
  std::string reply = f.get();
  Json j = Json::parse(reply, nullptr, false);
  EXPECT_TRUE(j.is_object()) << reply;
  return j;
}

TEST_F(RzuiTest, MalformedRequestsGetAnErrorAndTheProcessGoesOn) {
  // The handle gets its JSON quotes here, so it can be put into the raw lines below.
  const std::string h = "\"" + handle(dialog_) + "\"";
  struct Case {
    std::string line;
    const char* says;
  };
  // The rows go from wrong types and ranges to lines that are no request. -1 is an integer but not
  // a message number, 4294967296 needs 33 bits, and 70000 blanks exceed the limit of 65536 bytes.
  const Case kCases[] = {
      {R"({"op":"find","title":5})", "\"title\" must be a text"},
      {R"({"op":"post","hwnd":)" + h + R"(,"msg":"x"})", "\"msg\" must be an integer"},
      {R"({"op":"post","hwnd":)" + h + R"(,"msg":-1})", "\"msg\" must be an integer"},
      {R"({"op":"post","hwnd":)" + h + R"(,"msg":1,"wparam":1.5})", "\"wparam\" must be a 64-bit integer"},
      {R"({"op":"post","hwnd":[1],"msg":1})", "\"hwnd\" must be a window handle"},
      {R"({"op":"text","hwnd":)" + h + R"(,"id":"1005"})", "\"id\" must be a 32-bit integer"},
      {R"({"op":"scroll","hwnd":)" + h + R"(,"id":1000,"dx":4294967296})", "\"dx\" must be a 32-bit integer"},
      {R"({"op":"tap-tray","id":true})", "\"id\" must be a 32-bit integer"},
      {R"({"op":"type","hwnd":)" + h + R"(,"id":1030,"text":{}})", "\"text\" must be a text"},
      {R"({"op":5})", "\"op\" must be a text"},
      {R"({"op":"frobnicate"})", "unknown request"},
      {R"([1,2])", "not a JSON object"},
      {"{\"op\":", "not a JSON object"},
      {std::string(70000, ' '), "longer than 65536 bytes"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.says);
    Json reply = raw_request(c.line);
    // The default is true, so a reply without "ok" fails the check and is not taken for a refusal.
    EXPECT_EQ(reply.value("ok", true), false);
    EXPECT_NE(reply.value("error", std::string()).find(c.says), std::string::npos) << reply.dump();
  }
  // An ordinary request at the end shows that the process still answers after the malformed ones.
  RzuiRun r = rzui({"text", "Site Monitor", std::to_string(kLabel)});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "HomeNet\n");
}

// Returns an open connection that the caller must close. Used where a test needs to control when
// bytes are sent, which endpoint_request does not allow.
int connect_to_endpoint(int pid) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The address starts zeroed and the copy leaves out the last byte, so the path is terminated
  // even at full length.
  std::strncpy(addr.sun_path, endpoint_path(pid).c_str(), sizeof addr.sun_path - 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

// What the endpoint said to a client before it closed the connection.
std::string read_to_end(int fd) {
  std::string got;
  char buf[256];
  // Returns once the other side has closed the connection or reading fails, so it relies on the
  // endpoint to end the exchange.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

TEST_F(RzuiTest, ASlowOrSilentClientHoldsOnlyItselfAndIsCutOff) {
  for (bool trickle : {true, false}) {
    SCOPED_TRACE(trickle ? "a byte at a time" : "silent");
    int fd = connect_to_endpoint(::getpid());
    std::atomic<bool> cut{false};
    std::thread slow([&] {
      // Never a whole line: one byte of a request every 20 ms until cut off.
      const std::string line = R"({"op":"windows"})";
      // The index wraps at the end of the text, which has no line break, so the request is never
      // complete. In the silent case the loop does not start and the thread ends at once.
      for (std::size_t i = 0; trickle && !cut; i = (i + 1) % line.size()) {
        // MSG_NOSIGNAL makes a send on a closed connection return an error; without it, SIGPIPE
        // would end the test program.
        if (::send(fd, &line[i], 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    // Runs while the slow client holds its connection: another client must get its full answer,
    // here the two windows.
    RzuiRun r = rzui({"--json", "windows"});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(json_of(r)["processes"][0]["windows"].size(), 2u) << r.out;
    Json reply = Json::parse(read_to_end(fd), nullptr, false);
    cut = true;
    // The thread is joined before the descriptor is closed, so it cannot send on a number that has
    // been given to something else.
    slow.join();
    ::close(fd);
    EXPECT_EQ(reply.value("error", std::string()), "no complete request line within 1 s");
  }
}

// A burst of clients that all came and went leaves no place taken: the next
// lone client is served, however long the accepting thread waited between.
TEST_F(RzuiTest, ClientsThatCameAndWentFreeTheirPlaces) {
  const std::string find = "{\"op\":\"find\",\"title\":\"Site Monitor\"}\n";
  // The second round repeats the burst after a lone client, so a place that is not given back in
  // the first would be missing here.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<int> fds;
    // All of them connected before any asks, so all are taken in at once.
    for (std::size_t i = 0; i < 16; ++i) fds.push_back(connect_to_endpoint(::getpid()));
    for (int fd : fds) {
      ASSERT_EQ(::send(fd, find.data(), find.size(), MSG_NOSIGNAL), static_cast<ssize_t>(find.size()));
      // This thread blocks in reading and does not pump, so the endpoint has to answer "find"
      // without the queue.
      EXPECT_EQ(Json::parse(read_to_end(fd), nullptr, false).value("ok", false), true);
      ::close(fd);
    }
    const int lone = connect_to_endpoint(::getpid());
    ASSERT_EQ(::send(lone, find.data(), find.size(), MSG_NOSIGNAL), static_cast<ssize_t>(find.size()));
    const std::string reply = read_to_end(lone);
    ::close(lone);
    EXPECT_EQ(Json::parse(reply, nullptr, false).value("ok", false), true) << reply;
  }
}

// Whatever a client sends, the endpoint stays: its socket is there and the
// next request is answered.
TEST_F(RzuiTest, ADeepRequestAndALongLineLeaveTheEndpointServing) {
  // The nesting sits under a name the request does not need, and its brackets are balanced. It is
  // a valid request of about 10000 characters, below the length limit, so it must be answered.
  const std::string deep = R"({"op":"windows","x":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  EXPECT_EQ(raw_request(deep).value("ok", false), true);
  const Json refused = raw_request(std::string(100000, 'x'));
  EXPECT_NE(refused.value("error", std::string()).find("longer than 65536 bytes"), std::string::npos)
      << refused.dump();
  EXPECT_TRUE(std::filesystem::exists(endpoint_path(::getpid())));
  RzuiRun r = rzui({"text", "Site Monitor", std::to_string(kLabel)});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "HomeNet\n");
}

TEST_F(RzuiTest, AnEndpointThatCannotBeReachedIsAFailureNotAnEmptyList) {
  // The child does nothing but stay alive until it is killed below. Its process id is live, so its
  // endpoint may not be dropped as stale.
  pid_t alive = ::fork();
  if (alive == 0) {
    ::pause();
    ::_exit(0);
  }
  // A live process whose endpoint takes no connection.
  { std::ofstream(endpoint_path(alive)) << ""; }
  const std::string who = "process " + std::to_string(alive) + ": cannot connect";
  // Even the search for a title must fail with this reason: the silent process might own the
  // window, so "no window" would claim too much.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"windows"}, std::vector<std::string>{"tray"},
                                               std::vector<std::string>{"controls", "Elsewhere"}}) {
    SCOPED_TRACE(args[0]);
    RzuiRun r = rzui(args);
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find(who), std::string::npos) << r.err;
  }
  RzuiRun mine = rzui({"text", "Site Monitor", std::to_string(kLabel)});
  EXPECT_EQ(mine.rc, 0) << "the other processes are still served: " << mine.err;
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);
}

TEST(RzuiProgramTest, HelpAndCompletionComeFromTheCommandTable) {
  const std::string bin = std::string(RZ_BIN_DIR) + "/rzui";
  const rz::testing::RunResult help = rz::testing::run_program({bin, "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, rz::cli::help_text(rzui::rzui_program()));
  // What bash offers for the first word, through the generated script.
  const rz::testing::RunResult offered = rz::testing::run_program(
      {"/bin/bash", "-c",
       "source <(\"$0\" --completion bash); COMP_WORDS=(rzui ''); COMP_CWORD=1; _rzui; "
       "printf '%s\\n' \"${COMPREPLY[@]}\"",
       bin});
  ASSERT_EQ(offered.code, 0) << offered.err;
  std::vector<std::string> names;
  for (const rzui::Command& c : rzui::commands()) names.push_back(c.name);
  // Compares the order too: the offers must follow the command table, with nothing added or left
  // out.
  EXPECT_EQ(rz::testing::split_lines(offered.out), names);
}

}  // namespace
}  // namespace rz::ui
