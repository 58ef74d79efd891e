#pragma once
// Without the shell the status page has no caption: its command bar stands
// in for one. The bar is painted in the caption colours (active or not, as
// the page is) and dragging it moves the page, as long as the page's
// top-left corner stays on the screen.

#include <optional>

#include "platform/ui/messages.h"
#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::monitor {

class CaptionBar {
 public:
  // The screen size is taken once, when the page object is made.
  explicit CaptionBar(rz::ui::Size screen) : screen_(screen) {}

  // Takes over the bar's messages (its own handling continues after ours).
  void attach(rz::ui::Hwnd bar);
  // The page's activation, forwarded by the page (wParam of kActivate).
  void on_page_activate(rz::ui::WParam w);

  bool active() const { return active_; }
  rz::ui::Hwnd bar() const { return bar_; }

 private:
  std::optional<rz::ui::LResult> handle(const rz::ui::Message& m);
  void set_active(bool active);
  void press(const rz::ui::Message& m);
  void drag(const rz::ui::Message& m);

  rz::ui::Hwnd bar_ = 0;
  bool active_ = false;
  rz::ui::Point offset_;
  rz::ui::Size screen_;
  rz::ui::MessageHandler next_;
};

}  // namespace rz::monitor
