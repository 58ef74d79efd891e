/*
 * Opens the profile store and runs the profile dialog on it; if opening fails, the user gets a
 * notice and no dialog appears.
 */
#include "tools/applet/editor.h"

#include "tools/applet/notice.h"
#include "tools/applet/profile_book.h"
#include "tools/applet/profiles_dialog.h"

namespace rz::applet {

int run_profile_editor(rz::ui::Hwnd owner) {
  ProfileBook book;
  const RZRESULT rc = book.open();
  if (rc != RZ_SUCCESS) {
    notice(owner,
           failure_text(u"The wireless profiles cannot be read", "RZInitializeProfiles", rc));
    return 1;
  }
  ProfilesDialog(book).run(owner);
  return 0;
}

}  // namespace rz::applet
