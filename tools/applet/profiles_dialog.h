#pragma once
// "Wireless Profiles": the list of profiles (the active one marked) with
// New, Edit, Rename, Delete and Make Active.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/messages.h"
#include "tools/applet/profile_book.h"

namespace rz::applet {

inline constexpr char16_t kActiveMark[] = u"  (active)";

class ProfilesDialog {
 public:
  explicit ProfilesDialog(ProfileBook& book) : book_(book) {}
  void run(rz::ui::Hwnd owner);

 private:
  std::optional<rz::ui::LResult> handle(const rz::ui::Message& m);
  void show_list(std::uint32_t select);
  // The chosen profile; nullptr (the user told) when none is.
  const ProfileEntry* selected();
  void edit(std::uint32_t handle, ProfileSettings s);

  void on_new();
  void on_edit();
  void on_rename();
  void on_delete();
  void on_activate();

  ProfileBook& book_;
  rz::ui::Hwnd dialog_ = 0;
  std::vector<std::uint32_t> rows_;  // handle of each list row
};

}  // namespace rz::applet
