#pragma once
// "Profile Settings": the names, network settings and keys of one profile,
// saved into the profile store with Save.

#include "platform/ui/messages.h"
#include "tools/applet/field_group.h"
#include "tools/applet/profile_book.h"

namespace rz::applet {

class SettingsDialog {
 public:
  // s: the profile as the book loaded or inserted it.
  SettingsDialog(ProfileBook& book, ProfileSettings s);
  // true when the profile was saved.
  bool run(rz::ui::Hwnd owner);

 private:
  std::optional<rz::ui::LResult> handle(const rz::ui::Message& m);
  void init();
  // Reads the dialog into the settings and the typed keys; false (the user
  // told why) when they cannot be saved as they are.
  bool collect(TypedKeys* keys);
  bool save();

  ProfileBook& book_;
  ProfileSettings s_;
  FieldGroup fields_;
  rz::ui::Hwnd dialog_ = 0;
};

}  // namespace rz::applet
