// The hooks in the installer's place: the card warning (one box, its texts,
// its owner), closing the monitor (the quit message, at most four waits of
// 250 ms), and what the exit hooks leave alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "setup/tests/box_watcher.h"
#include "setup/tests/setup_fixture.h"

namespace rz::setup::testing {
namespace {

// The two texts differ only in the final period, which is how the tests tell a loaded resource
// from the built-in fallback.
constexpr char kResourceText[] = "Please remove the wireless card for the instalation to proceed";
constexpr char kBuiltInText[] = "Please remove the wireless card for the instalation to proceed.";
constexpr char16_t kMonitorTitle[] = u"Wireless LAN PC Card";

enum class Hook { kInstallInit, kUninstallInit, kInstallExit, kUninstallExit };
struct HookCase {
  const char* name;
  Hook hook;
};
constexpr HookCase kInitHooks[] = {{"Install_Init", Hook::kInstallInit},
                                   {"Uninstall_Init", Hook::kUninstallInit}};
constexpr HookCase kExitHooks[] = {{"Install_Exit", Hook::kInstallExit},
                                   {"Uninstall_Exit", Hook::kUninstallExit}};

// Writes a handle the way the tests expect rzui to report an owner: lower-case hex without
// padding, so 26 gives "0x1a" and 0 gives "0x0".
std::string handle_text(rz::ui::Hwnd h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(h));
  return buf;
}

class HooksTest : public SetupTest {
 protected:
  // Calls the hook through the library's function pointers with fixed arguments; only parent
  // varies, being the only one the hooks use. The -1 after the switch differs from both result
  // codes, which are 0.
  int call(Hook hook, rz::ui::Hwnd parent) {
    switch (hook) {
      case Hook::kInstallInit:
        return install_init_(parent, 1, 0, u"\\Windows");
      case Hook::kUninstallInit:
        return uninstall_init_(parent, u"\\Windows");
      case Hook::kInstallExit:
        return install_exit_(parent, u"\\Windows", 0, 0, 0, 0, 0);
      case Hook::kUninstallExit:
        return uninstall_exit_(parent);
    }
    return -1;
  }

  // Runs the hook while rzui answers every box this process shows.
  std::vector<SeenBox> call_answering(Hook hook, rz::ui::Hwnd parent, int* result) {
    // The watcher has to run before the hook is called, because the hook blocks in the box until
    // someone presses OK.
    BoxWatcher watcher(static_cast<int>(::getpid()));
    *result = call(hook, parent);
    return watcher.finish([] { rz::ui::pump_messages(); });
  }

  // The quit messages posted to window w that are waiting in the queue.
  static std::vector<rz::ui::Message> quits_for(rz::ui::Hwnd w) {
    std::vector<rz::ui::Message> out;
    rz::ui::Message m;
    // Window 0 sets no window filter, so quit messages for other windows are taken off the queue
    // too and dropped.
    while (
        rz::ui::peek_message(&m, 0, rz::ui::msg::kQuit, rz::ui::msg::kQuit, rz::ui::kPeekRemove)) {
      if (m.hwnd == w) out.push_back(m);
    }
    return out;
  }
};

TEST_F(HooksTest, InitHooksShowOneBoxWithTheLibraryStringsWhileTheCardIsIn) {
  attach();
  insert_card();
  const rz::ui::Hwnd parent = make_window(u"Package Installer", true);
  for (const HookCase& c : kInitHooks) {
    SCOPED_TRACE(c.name);
    // A value no hook returns, so the check below proves that the hook's own result was stored.
    int result = static_cast<int>(0xdeadbeefu);
    const std::vector<SeenBox> boxes = call_answering(c.hook, parent, &result);
    EXPECT_EQ(result, RZSETUP_INIT_CONTINUE);
    // ASSERT rather than EXPECT, as the lines below index boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Install");
    EXPECT_EQ(boxes[0].text, kResourceText);
    EXPECT_EQ(boxes[0].owner, handle_text(parent));
  }
}

TEST_F(HooksTest, WithoutItsInstanceTheBoxShowsTheBuiltInTexts) {
  insert_card();  // DllMain was never called: no module to load strings from
  int result = static_cast<int>(0xdeadbeefu);
  const std::vector<SeenBox> boxes = call_answering(Hook::kInstallInit, 0, &result);
  EXPECT_EQ(result, RZSETUP_INIT_CONTINUE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Install");
  EXPECT_EQ(boxes[0].text, kBuiltInText);
  EXPECT_EQ(boxes[0].owner, "0x0");
}

TEST_F(HooksTest, NoBoxWithoutTheCard) {
  attach();
  for (const HookCase& c : kInitHooks) {
    SCOPED_TRACE(c.name);
    int result = static_cast<int>(0xdeadbeefu);
    EXPECT_TRUE(call_answering(c.hook, 0, &result).empty());
    EXPECT_EQ(result, RZSETUP_INIT_CONTINUE);
  }
  // close_monitor() returns before its first sleep when find_window finds nothing.
  EXPECT_TRUE(clock_.sleeps().empty()) << "waited for a monitor that is not there";
}

// Sets up both things prepare() reacts to, an inserted card and a monitor window, so that a box, a
// quit message or a sleep would show if an exit hook did any of that work.
TEST_F(HooksTest, ExitHooksDoNothing) {
  attach();
  insert_card();
  const rz::ui::Hwnd monitor = make_window(kMonitorTitle, false);
  for (const HookCase& c : kExitHooks) {
    SCOPED_TRACE(c.name);
    int result = static_cast<int>(0xdeadbeefu);
    EXPECT_TRUE(call_answering(c.hook, 0, &result).empty());
    EXPECT_EQ(result, RZSETUP_EXIT_DONE);
  }
  EXPECT_TRUE(quits_for(monitor).empty());
  EXPECT_TRUE(clock_.sleeps().empty());
}

// The card is not inserted here, so no box opens and the hook can be called without a watcher. The
// monitor window belongs to this process and nothing pumps the queue during the waits, so only
// on_wait makes the window go.
TEST_F(HooksTest, TheMonitorGetsTheQuitMessageAndAtMostFourWaits) {
  attach();
  struct WaitCase {
    const char* name;
    std::size_t gone_after;  // 0: never
    // close_monitor() sleeps first and looks afterwards, so a window gone during wait 2 costs two
    // waits. Gone in the fourth and never gone both cost four.
    std::size_t waits;
  };
  constexpr WaitCase kCases[] = {
      {"gone after the first wait", 1, 1},
      {"gone after the second", 2, 2},
      {"gone after the third", 3, 3},
      {"gone after the fourth", 4, 4},
      {"never gone", 0, 4},
  };
  for (const HookCase& hook : kInitHooks) {
    for (const WaitCase& c : kCases) {
      SCOPED_TRACE(std::string(hook.name) + ", " + c.name);
      const rz::ui::Hwnd monitor = make_window(kMonitorTitle, false);
      // The clock is shared by all the cases, so the sleeps of the previous one have to go first.
      clock_.clear_sleeps();
      clock_.on_wait = [&](std::size_t n) {
        if (n == c.gone_after) rz::ui::destroy_window(monitor);
      };
      EXPECT_EQ(call(hook.hook, 0), RZSETUP_INIT_CONTINUE);
      // The lambda holds references to c and monitor, which end with this pass of the loop.
      clock_.on_wait = nullptr;
      // Parentheses make this a count and a value: waits 3 expects {250, 250, 250}.
      EXPECT_EQ(clock_.sleeps(), std::vector<std::uint32_t>(c.waits, 250));
      // Only here does the window outlive the hook, so its message can be looked up by handle. One
      // message after four waits shows that the quit is posted once and not repeated with each
      // wait.
      if (c.gone_after == 0) {
        const std::vector<rz::ui::Message> quits = quits_for(monitor);
        ASSERT_EQ(quits.size(), 1u);
        EXPECT_EQ(quits[0].wparam, 0u);
        EXPECT_EQ(quits[0].lparam, 0);
        // Left open, this window would be found by title in the next case and spoil its wait
        // count.
        rz::ui::destroy_window(monitor);
      }
      // Called only to empty the queue of leftover quit messages before the next case; the result
      // is not needed.
      quits_for(0);
    }
  }
}

TEST_F(HooksTest, NoWaitWithoutAMonitor) {
  attach();
  make_window(u"Wireless LAN PC Card Setup", false);  // only the exact title counts
  EXPECT_EQ(call(Hook::kInstallInit, 0), RZSETUP_INIT_CONTINUE);
  EXPECT_TRUE(clock_.sleeps().empty());
}

// Each call passes the same module with another reason, and the resource text must still load,
// even after DETACH. The last call passes a null instance, which replaces the stored handle, and
// the box falls back to the built-in text.
TEST_F(HooksTest, DllMainKeepsTheInstanceForEveryReason) {
  insert_card();
  for (std::uint32_t reason : std::initializer_list<std::uint32_t>{RZSETUP_PROCESS_ATTACH, 2, 3, RZSETUP_PROCESS_DETACH}) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(dll_main_(module_, reason, nullptr), 1);
    int result = static_cast<int>(0xdeadbeefu);
    const std::vector<SeenBox> boxes = call_answering(Hook::kUninstallInit, 0, &result);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kResourceText);
  }
  EXPECT_EQ(dll_main_(nullptr, RZSETUP_PROCESS_DETACH, nullptr), 1);
  int result = static_cast<int>(0xdeadbeefu);
  const std::vector<SeenBox> boxes = call_answering(Hook::kUninstallInit, 0, &result);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kBuiltInText);
}

}  // namespace
}  // namespace rz::setup::testing
