#pragma once
// The installer's own window on the device screen: a small captioned
// window saying what is going on. It owns the setup library's message boxes
// unless --parent names another window.

#include <string_view>

#include "platform/ui/types.h"

namespace rzinstall {

inline constexpr char16_t kInstallerTitle[] = u"Package Installer";

class InstallerWindow {
 public:
  explicit InstallerWindow(std::u16string_view status);
  ~InstallerWindow();
  InstallerWindow(const InstallerWindow&) = delete;
  InstallerWindow& operator=(const InstallerWindow&) = delete;

  rz::ui::Hwnd handle() const { return window_; }

 private:
  rz::ui::Hwnd window_ = 0;
};

}  // namespace rzinstall
