/*
 * Runs test steps inside the status page's modal loop, using a helper window that posts itself one
 * message per step.
 */
#include "monitor/ui/tests/window_fixture.h"

namespace rz::monitor::testing {
namespace {

constexpr std::uint32_t kStepMessage = rz::ui::msg::kUser + 77;

}  // namespace

rz::ui::LResult WindowFixture::RunPage(std::vector<Step> steps, rz::ui::LResult end_result) {
  std::size_t next = 0;
  rz::ui::WindowParams helper_window;
  helper_window.kind = rz::ui::WindowKind::kWindow;
  helper_window.handler = [&](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
    if (m.msg != kStepMessage) return std::nullopt;
    if (!Page()) return 0;  // the page went before the steps were done
    if (next < steps.size()) {
      steps[next++]();
      // Posted after the step has run, so it queues behind the messages that step posted.
      rz::ui::post_message(m.hwnd, kStepMessage, 0, 0);
    } else {
      rz::ui::end_dialog(Page(), end_result);
    }
    return 0;
  };
  const rz::ui::Hwnd helper = rz::ui::create_window(helper_window);
  rz::ui::post_message(helper, kStepMessage, 0, 0);
  const rz::ui::LResult result = window_->page().run(window_->hwnd());
  // The handler captures this function's locals by reference, so the helper must go before they
  // do.
  rz::ui::destroy_window(helper);
  EXPECT_EQ(next, steps.size()) << "steps left undone";
  return result;
}

}  // namespace rz::monitor::testing
