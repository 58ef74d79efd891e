#pragma once
// Host paths of platform paths as text, for open_file(): the spelling as
// given, and the mapping of a path whose given spelling an open has just
// found missing.

#include <string>
#include <string_view>

namespace rz::os::detail {

// $RZ_ROOT and the components of the platform path as they are spelled
// ("." and ".." resolved as map_path does); no folder is looked at.
std::string given_host_path(std::u16string_view platform_path);

// map_path() as text for a path whose given spelling an open has just found
// missing (ENOENT). When every folder on the way exists as given, that open
// has shown the last component to be missing in its searchable folder: only
// another spelling of it can be there, so it is looked for among the
// folder's names alone (the name itself first, as a dangling link is still
// an entry) instead of being tried again.
std::string map_missing_host_path(std::u16string_view platform_path);

}  // namespace rz::os::detail
