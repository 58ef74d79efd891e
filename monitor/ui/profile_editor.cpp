/*
 * Loads the applet library, runs its entry point and unloads it again, all within one call.
 */
#include "monitor/ui/profile_editor.h"

#include "monitor/ui/settings.h"
#include "platform/loader/loader.h"
#include "platform/text/wide_format.h"

namespace rz::monitor {
namespace {

constexpr std::size_t kNameUnits = 64;
// Tried in this order: the platform's search path, then the \windows folder.
constexpr const char16_t* kAppletFormats[] = {u"RP%s52.CPL", u"\\windows\\RP%s52.CPL"};

rz::loader::Module load_applet() {
  for (const char16_t* format : kAppletFormats) {
    char16_t name[kNameUnits] = {};
    rz::text::wformat(name, kNameUnits, format, kOemCode);
    // The first name that loads wins; the second is tried only after a failure.
    if (rz::loader::Module m = rz::loader::load_library(name)) return m;
  }
  return nullptr;
}

}  // namespace

bool open_profile_editor() {
  rz::loader::Module applet = load_applet();
  if (!applet) return false;
  auto configure = reinterpret_cast<ProfileEditorFn>(rz::loader::get_proc(applet, kProfileEditorEntry));
  if (configure) configure(kProfileEditorCode, applet);
  // Reached with or without an entry point, so the load is balanced. It must follow the call,
  // whose code lives in this library.
  rz::loader::free_library(applet);
  return configure != nullptr;
}

}  // namespace rz::monitor
