/*
 * Puts up a small captioned window with one status label in the device's work area and takes it
 * down with the object.
 */
#include "tools/rzinstall/installer_window.h"

#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace rzinstall {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 56;
constexpr int kMargin = 8;

rz::ui::Rect centred(int width, int height) {
  // In a work area of 240 by 320 at the origin, the 200 by 56 window gets left 20 and top 44. A
  // narrower area shrinks the width to fit; the height is kept.
  const rz::ui::Rect wa = rz::ui::work_area();
  const int w = width < wa.width() ? width : wa.width();
  const int left = wa.left + (wa.width() - w) / 2;
  // Above the middle, where a message box it owns does not cover it.
  const int top = wa.top + (wa.height() - height) / 6;
  return {left, top, left + w, top + height};
}

}  // namespace

InstallerWindow::InstallerWindow(std::u16string_view status) {
  using namespace rz::ui;
  WindowParams params;
  params.text = kInstallerTitle;
  params.style = style::kVisible | style::kCaption | style::kBorder;
  params.rect = centred(kWidth, kHeight);
  window_ = create_window(params);
  // handle() then returns 0 and the destructor has nothing to destroy.
  if (window_ == 0) return;
  const std::optional<Rect> client = get_client_rect(window_);
  WindowParams label;
  label.kind = WindowKind::kStatic;
  label.text = status;
  label.style = style::kVisible;
  label.parent = window_;
  label.id = 1;
  // Without a client rectangle the label keeps its default one.
  if (client) label.rect = {kMargin, kMargin, client->right - kMargin, client->bottom - kMargin};
  create_window(label);
}

InstallerWindow::~InstallerWindow() {
  if (window_ != 0) rz::ui::destroy_window(window_);
}

}  // namespace rzinstall
