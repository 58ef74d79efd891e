/*
 * Runs the modal profile list and turns its buttons into calls on the ProfileBook. A command
 * message reaches handle, which picks an action; the action finds the chosen profile, calls the
 * book, reports a failure in a notice and redraws the list where it may have changed. rows_ ties
 * the two sides together: it holds the handle behind each list row and has to be rebuilt along
 * with the list. dialog_ is set by the init message, and the other methods count on that message
 * having come first.
 */
#include "tools/applet/profiles_dialog.h"

#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/window.h"
#include "tools/applet/notice.h"
#include "tools/applet/rename_dialog.h"
#include "tools/applet/settings_dialog.h"
#include "tools/applet/templates.h"

namespace rz::applet {
namespace {

std::u16string quoted(const std::u16string& name) { return u"\"" + name + u"\""; }

}  // namespace

void ProfilesDialog::run(rz::ui::Hwnd owner) {
  rz::ui::run_modal_dialog(profiles_template(wide_screen()), 0, owner,
                           [this](const rz::ui::Message& m) { return handle(m); });
}

// Rebuilds the list box, rows_ and the status line from the book. A select that matches no entry
// leaves the first row selected.
void ProfilesDialog::show_list(std::uint32_t select) {
  const rz::ui::Hwnd list = rz::ui::get_item(dialog_, ids::kProfileList);
  rz::ui::list_box_clear(list);
  rows_.clear();
  int selected = 0;
  std::u16string active_name;
  for (const ProfileEntry& e : book_.entries()) {
    const bool active = e.handle == book_.active();
    if (active) active_name = e.name;
    if (e.handle == select) selected = static_cast<int>(rows_.size());
    rz::ui::list_box_add(list, active ? e.name + kActiveMark : e.name);
    // Pushed in step with the rows added above, so that a row number from the list box can index
    // rows_.
    rows_.push_back(e.handle);
  }
  if (!rows_.empty()) rz::ui::list_box_select(list, selected);
  rz::ui::set_item_text(dialog_, ids::kStatus,
                        active_name.empty() ? u"No profile is active." : u"Active: " + active_name);
}

// Turns the row number into a handle through rows_, then looks that up in the book. A negative row
// (nothing selected) ends in the notice, and so does a handle the book no longer has. The pointer
// leads into the book's own list, so it must not be used after a call that changes that list.
const ProfileEntry* ProfilesDialog::selected() {
  const int row = rz::ui::list_box_selection(rz::ui::get_item(dialog_, ids::kProfileList));
  if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) {
    for (const ProfileEntry& e : book_.entries()) {
      if (e.handle == rows_[static_cast<std::size_t>(row)]) return &e;
    }
  }
  notice(dialog_, u"Choose a profile in the list first.");
  return nullptr;
}

void ProfilesDialog::edit(std::uint32_t handle, ProfileSettings s) {
  SettingsDialog settings(book_, std::move(s));
  if (settings.run(dialog_)) show_list(handle);
}

void ProfilesDialog::on_new() {
  std::uint32_t handle = 0;
  ProfileSettings s;
  const RZRESULT rc = book_.insert(&handle, &s);
  if (rc == RZ_DATA_NOT_WRITEABLE)
    return notice(dialog_, u"All 14 profiles are in use. Delete one to make room.");
  if (rc != RZ_SUCCESS)
    return notice(dialog_, failure_text(u"No profile could be added", "RZProfileIns", rc));
  // insert left the new profile as the library's current one, and that is the one the settings
  // dialog will save into.
  edit(handle, std::move(s));
}

void ProfilesDialog::on_edit() {
  const ProfileEntry* e = selected();
  if (!e) return;
  const std::uint32_t handle = e->handle;
  ProfileSettings s;
  const RZRESULT rc = book_.load(handle, &s);
  if (rc != RZ_SUCCESS)
    return notice(dialog_,
                  failure_text(u"The profile could not be read", "RZCurrentProfileGet", rc));
  edit(handle, std::move(s));
}

void ProfilesDialog::on_rename() {
  const ProfileEntry* e = selected();
  if (!e) return;
  // Copied first, because e points into the book's list and the rename may rebuild it.
  const std::uint32_t handle = e->handle;
  std::optional<std::u16string> name = ask_new_name(e->name, dialog_);
  if (!name) return;
  const RZRESULT rc = book_.rename(handle, *name);
  if (rc != RZ_SUCCESS)
    notice(dialog_, failure_text(u"The profile could not be renamed", "RZCurrentProfileSet", rc));
  show_list(handle);
}

void ProfilesDialog::on_delete() {
  const ProfileEntry* e = selected();
  if (!e) return;
  const RZRESULT rc = book_.remove(e->handle);
  if (rc != RZ_SUCCESS)
    notice(dialog_, failure_text(u"The profile could not be deleted", "RZProfileDel", rc));
  show_list(0);
}

void ProfilesDialog::on_activate() {
  const ProfileEntry* e = selected();
  if (!e) return;
  const std::uint32_t handle = e->handle;
  const std::u16string name = e->name;
  const RZRESULT rc = book_.activate(handle);
  // show_list writes the status line itself, so the success text below has to come after it.
  show_list(handle);
  if (rc != RZ_SUCCESS)
    return notice(dialog_,
                  failure_text(u"The profile could not be activated", "RZActiveProfileSet", rc));
  rz::ui::set_item_text(dialog_, ids::kStatus, quoted(name) + u" is now active.");
}

std::optional<rz::ui::LResult> ProfilesDialog::handle(const rz::ui::Message& m) {
  if (m.msg == rz::ui::msg::kInitDialog) {
    dialog_ = m.hwnd;
    show_list(book_.active());
    return 1;
  }
  if (m.msg != rz::ui::msg::kCommand) return std::nullopt;
  const int id = rz::ui::loword(m.wparam);
  const int code = rz::ui::hiword(m.wparam);
  switch (id) {
    case ids::kProfileList:
      if (code == rz::ui::notify::kDoubleClicked) on_edit();
      break;
    case ids::kNew:
      on_new();
      break;
    case ids::kEdit:
      on_edit();
      break;
    case ids::kRename:
      on_rename();
      break;
    case ids::kDelete:
      on_delete();
      break;
    case ids::kActivate:
      on_activate();
      break;
    case rz::ui::kIdCancel:
      rz::ui::end_dialog(dialog_, rz::ui::kIdCancel);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace rz::applet
