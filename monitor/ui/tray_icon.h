#pragma once
// The monitor's notification icon: one icon (id 1) whose picture is chosen
// from a list loaded once, with a cursor that the search animation moves.
//
// The list keeps the order the pictures were loaded in; a picture that did
// not load is left out, so every later index moves down by one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace rz::monitor {

class TrayIcon {
 public:
  static constexpr std::uint32_t kIconId = 1;
  static constexpr std::size_t kTipUnits = 64;

  TrayIcon() = default;
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  void attach(rz::ui::Hwnd owner, std::u16string_view tip);
  // Loads the pictures in order, leaving out those that fail; returns the
  // number loaded.
  std::size_t load(rz::ui::Module module, std::span<const int> icon_ids);

  // Shows the n-th picture of the list (adding the icon the first time).
  // The cursor index becomes n even when there is no such picture.
  void show(int n);
  // One frame of an animation over the pictures first..last: the next
  // picture, or first again after last (or when no picture is shown).
  // Nothing when first < 0 or last is not below the number of pictures.
  void animation_step(int first, int last);

  // Deletes the icon from the notification area and destroys the pictures.
  void remove();

  int index() const { return index_; }
  bool added() const { return added_; }
  std::size_t count() const { return icons_.size(); }
  // The picture shown now, 0 when none.
  rz::ui::IconHandle shown() const;

 private:
  void show_cursor();

  rz::ui::Hwnd owner_ = 0;
  std::u16string tip_;
  bool added_ = false;
  std::vector<rz::ui::IconHandle> icons_;
  bool cursor_set_ = false;  // the cursor is at icons_[index_]
  int index_ = -1;
};

}  // namespace rz::monitor
