#pragma once
// The profile editor applet: a library of the device, outside the monitor,
// loaded by file name ("RPZEB52.CPL", else "\windows\RPZEB52.CPL") and run
// through its entry point
//
//   extern "C" int ZPConfigure(std::uint32_t code, void* module);
//
// called with code 256 and the applet's own module handle; it returns when
// the user is done (its result is not used).

#include <cstdint>

namespace rz::monitor {

inline constexpr char kProfileEditorEntry[] = "ZPConfigure";
inline constexpr std::uint32_t kProfileEditorCode = 256;
using ProfileEditorFn = int (*)(std::uint32_t code, void* module);

inline constexpr char16_t kProfileEditorMissing[] = u"The wireless profile editor is not installed.";

// Runs the editor; false when the applet or its entry point is missing.
bool open_profile_editor();

}  // namespace rz::monitor
