#pragma once
// Where the device screen is shown. The headless backend shows it nowhere
// (snapshots still work); the X11 backend (x11/x11_backend.h) shows it in
// one X window.

#include <memory>

#include "platform/ui/bitmap.h"
#include "platform/ui/types.h"

namespace rz::ui::detail {

class Backend {
 public:
  virtual ~Backend() = default;
  // A descriptor the UI thread waits on for input; -1 when none.
  virtual int fd() const { return -1; }
  // Reads what is pending and hands it to the input router.
  virtual void pump() {}
  // True when someone looks at the screen: repaint as soon as things change.
  virtual bool shows() const { return false; }
  virtual void present(const Bitmap& /*framebuffer*/, const Rect& /*changed*/) {}
};

std::unique_ptr<Backend> make_headless_backend();

}  // namespace rz::ui::detail
