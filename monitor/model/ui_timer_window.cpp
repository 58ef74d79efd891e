// Tickers' timer windows on the window system: hidden, parentless,
// border-only windows whose timer messages are handled on the UI thread.

#include <memory>

#include "monitor/model/timer_window.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

namespace rz::model {

namespace {

// Shared between the window object and the window's handler, so the handler
// can tell that a tick destroyed its window.
struct TimerState {
  TimerTarget* target = nullptr;
  rz::ui::Hwnd hwnd = 0;
};

class UiTimerWindow final : public TimerWindow {
 public:
  explicit UiTimerWindow(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
  ~UiTimerWindow() override {
    state_->target = nullptr;
    const rz::ui::Hwnd h = state_->hwnd;
    state_->hwnd = 0;
    if (h && rz::ui::is_window(h)) rz::ui::destroy_window(h);
  }
  bool StartTimer(std::uint32_t id, std::uint32_t period_ms) override {
    return state_->hwnd && rz::ui::set_timer(state_->hwnd, id, period_ms);
  }
  void StopTimer(std::uint32_t id) override {
    if (state_->hwnd) rz::ui::kill_timer(state_->hwnd, id);
  }
  std::uintptr_t Handle() const override { return static_cast<std::uintptr_t>(state_->hwnd); }

 private:
  std::shared_ptr<TimerState> state_;
};

std::optional<rz::ui::LResult> HandleTimer(const std::shared_ptr<TimerState>& shared,
                                           const rz::ui::Message& m) {
  if (m.msg != rz::ui::msg::kTimer) return std::nullopt;
  // The tick may destroy this window (and this handler with it): work only
  // from a local copy of the shared state from here on.
  std::shared_ptr<TimerState> state = shared;
  const rz::ui::Hwnd h = state->hwnd;
  if (state->target) state->target->OnTimer();
  // Ticks never pile up: drop every further timer message already queued.
  rz::ui::Message skipped;
  while (state->hwnd == h && h &&
         rz::ui::peek_message(&skipped, h, rz::ui::msg::kTimer, rz::ui::msg::kTimer,
                              rz::ui::kPeekRemove)) {
  }
  return 0;
}

}  // namespace

TimerWindowFactory UiTimerWindows() {
  return [](TimerTarget* target) -> std::unique_ptr<TimerWindow> {
    auto state = std::make_shared<TimerState>();
    state->target = target;
    rz::ui::WindowParams params;
    params.kind = rz::ui::WindowKind::kWindow;
    params.style = rz::ui::style::kBorder;
    params.handler = [state](const rz::ui::Message& m) { return HandleTimer(state, m); };
    state->hwnd = rz::ui::create_window(params);
    if (!state->hwnd) return nullptr;
    return std::make_unique<UiTimerWindow>(state);
  };
}

}  // namespace rz::model
