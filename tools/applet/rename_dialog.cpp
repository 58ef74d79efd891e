/*
 * Asks for a name in a modal dialog whose whole state lives in the locals of one call. The field
 * group takes the current name before the window exists, is attached to the window by the init
 * message and is then passed the field's command messages. The lambda captures those locals by
 * reference, which holds because the modal call returns before they go out of scope.
 */
#include "tools/applet/rename_dialog.h"

#include "platform/ui/dialog.h"
#include "tools/applet/field_group.h"
#include "tools/applet/notice.h"
#include "tools/applet/templates.h"

namespace rz::applet {

std::optional<std::u16string> ask_new_name(const std::u16string& current, rz::ui::Hwnd owner) {
  FieldGroup fields;
  fields.add(ids::kNewName, FieldKind::kProfileName);
  fields.assign(ids::kNewName, current);
  // Filled only by OK with a non-empty name, so Cancel leaves it as nullopt.
  std::optional<std::u16string> result;
  rz::ui::run_modal_dialog(rename_template(), 0, owner,
                           [&](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
                             switch (m.msg) {
                               case rz::ui::msg::kInitDialog:
                                 fields.attach(m.hwnd);
                                 return 1;
                               case rz::ui::msg::kCommand: {
                                 const int id = rz::ui::loword(m.wparam);
                                 if (id == ids::kNewName) fields.on_command(m.wparam);
                                 if (id == rz::ui::kIdCancel) rz::ui::end_dialog(m.hwnd, id);
                                 if (id == rz::ui::kIdOk) {
                                   const std::u16string name = fields.text(ids::kNewName);
                                   // An empty name brings a notice and leaves the dialog open, so
                                   // the user can type again or cancel.
                                   if (name.empty()) {
                                     notice(m.hwnd, u"Give the profile a name.");
                                   } else {
                                     result = name;
                                     rz::ui::end_dialog(m.hwnd, id);
                                   }
                                 }
                                 return 0;
                               }
                               default:
                                 return std::nullopt;
                             }
                           });
  return result;
}

}  // namespace rz::applet
