// Every window the monitor opens, on every screen size the device comes in
// and in both frame modes: each shown control lies inside its window and
// inside the part of the screen the user sees (the work area, above the
// shell's menu bar when there is one).

#include <filesystem>
#include <string>
#include <vector>

#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/handheld_shell.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/tests/window_fixture.h"
#include "monitor/ui/dialogs/site_detail_dialog.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "monitor/ui/settings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"

namespace rz::monitor {
namespace {

using rz::ui::Hwnd;
using rz::ui::Rect;
using testing::WindowFixture;

enum class Frame { kOwn, kShell };

struct PlacementCase {
  rz::ui::Size screen;
  Frame frame;
};

std::string Name(const ::testing::TestParamInfo<PlacementCase>& info) {
  return std::to_string(info.param.screen.width) + "x" + std::to_string(info.param.screen.height) +
         (info.param.frame == Frame::kShell ? "Shell" : "OwnFrame");
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "]";
}

class PlacementTest : public WindowFixture, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  PlacementTest() : WindowFixture(GetParam().screen) {}

  void SetUp() override {
    WindowFixture::SetUp();
    if (GetParam().frame == Frame::kShell) {
      const auto from = std::filesystem::path(RZ_BIN_DIR).parent_path() / "lib" / "aygshell.dll";
      ASSERT_TRUE(std::filesystem::exists(from)) << from;
      std::filesystem::create_directories(root_.path() / "Windows");
      std::filesystem::copy_file(from, root_.path() / "Windows" / "aygshell.dll");
      ASSERT_TRUE(bind_handheld_shell());
    }
    Connected(30);
  }
  void TearDown() override {
    WindowFixture::TearDown();
    release_handheld_shell();
  }

  // The part of the screen a user sees: the work area, above the page's
  // shell menu bar.
  Rect Visible() {
    Rect visible = rz::ui::work_area();
    if (GetParam().frame == Frame::kShell) {
      if (std::optional<Rect> bar = rz::ui::get_window_rect(window_->page().frame().bar())) {
        visible.bottom = std::min(visible.bottom, bar->top);
      }
    }
    return visible;
  }

  // Every shown control of the template lies in the dialog's client area
  // and in the visible part of the screen.
  void ExpectReachable(const char* what, Hwnd dialog, std::initializer_list<int> templates) {
    SCOPED_TRACE(what);
    ASSERT_NE(dialog, 0u);
    const Rect visible = Visible();
    const std::optional<Rect> client = rz::ui::get_client_rect(dialog);
    const std::optional<rz::ui::Point> origin = rz::ui::client_to_screen(dialog, {0, 0});
    ASSERT_TRUE(client && origin);
    const Rect area{origin->x, origin->y, origin->x + client->width(), origin->y + client->height()};
    int checked = 0;
    for (int id : templates) {
      const rz::ui::DialogTemplate* t = rz::ui::find_template(program_module(), id);
      ASSERT_NE(t, nullptr) << id;
      for (const rz::ui::ControlTemplate& c : t->controls) {
        const Hwnd control = rz::ui::get_item(dialog, c.id);
        if (!control || !rz::ui::is_visible(control)) continue;
        const std::optional<Rect> r = rz::ui::get_window_rect(control);
        ASSERT_TRUE(r);
        ++checked;
        EXPECT_TRUE(Inside(*r, area) && Inside(*r, visible))
            << "control " << c.id << " at " << Show(*r) << ", window client " << Show(area) << ", visible "
            << Show(visible);
      }
    }
    EXPECT_GT(checked, 0);
  }

  // Runs command on the page and, inside the dialog it opens, checks it.
  Step Tool(const char* what, int command, const char16_t* title, int template_id) {
    return [=, this] {
      // The check runs once the dialog's own loop handles messages.
      rz::ui::post_message(Page(), rz::ui::msg::kCommand, static_cast<rz::ui::WParam>(command), 0);
      pending_ = {what, title, template_id};
    };
  }
  Step CheckPending() {
    return [this] {
      const Hwnd dialog = rz::ui::find_local_window(pending_.title);
      ExpectReachable(pending_.what, dialog, {pending_.template_id});
      if (dialog) rz::ui::end_dialog(dialog, 1);
    };
  }

  struct Pending {
    const char* what = "";
    const char16_t* title = u"";
    int template_id = 0;
  };
  Pending pending_;
};

TEST_P(PlacementTest, EveryControlOfEveryWindowIsInTheVisibleWorkArea) {
  // A saved position that leaves most of the page off the screen to the
  // right and below (read on wide screens without the shell).
  const rz::ui::Size screen = GetParam().screen;
  write_setting({kDriverSettingsKey, kPositionX, 0}, static_cast<std::uint32_t>(screen.width - 140));
  write_setting({kDriverSettingsKey, kPositionY, 0}, static_cast<std::uint32_t>(screen.height / 2 - 20));
  Create();
  RunPage({
      [&] { ExpectReachable("status page", Page(), {kPortraitPage, kLandscapePage}); },
      Tool("Version Info", cmd::kVersionInfo, u"Version Info", dialogs::kVersionTemplate),
      CheckPending(),
      Tool("Link Test", cmd::kLinkTest, u"Link Test", dialogs::kLinkTestTemplate),
      CheckPending(),
      Tool("Site Monitor", cmd::kSiteMonitor, u"Site Monitor", dialogs::kSiteMonitorTemplate),
      CheckPending(),
      [&] {
        // The access point list of one network, as Site Monitor opens it.
        rz::model::Ref<dialogs::SiteDetailDialog> detail = dialogs::SiteDetailDialog::Create(monitor_bus(), u"RZNET");
        rz::ui::WindowParams probe;
        probe.handler = [&](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
          if (m.msg != rz::ui::msg::kUser + 3) return std::nullopt;
          const rz::ui::Hwnd dialog = rz::ui::active_window();
          ExpectReachable("site detail", dialog, {dialogs::kSiteDetailTemplate});
          rz::ui::end_dialog(dialog, 1);
          return 0;
        };
        const Hwnd helper = rz::ui::create_window(probe);
        rz::ui::post_message(helper, rz::ui::msg::kUser + 3, 0, 0);
        run_modal_dialog(dialogs::kSiteDetailTemplate, dialogs::kSiteDetailTemplate, detail->handler(), Page());
        rz::ui::destroy_window(helper);
      },
  });
}

constexpr rz::ui::Size kScreens[] = {{240, 320}, {320, 240}, {640, 240}, {640, 480}, {800, 600}};

std::vector<PlacementCase> AllCases() {
  std::vector<PlacementCase> cases;
  for (rz::ui::Size s : kScreens) {
    for (Frame f : {Frame::kOwn, Frame::kShell}) cases.push_back({s, f});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndFrames, PlacementTest, ::testing::ValuesIn(AllCases()), Name);

}  // namespace
}  // namespace rz::monitor
