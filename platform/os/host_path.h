#pragma once
// Host paths of platform paths as text, for opens of what must exist: the
// spelling as given, and the mapping of a path whose given spelling an open
// has just found missing.

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/os/device_root.h"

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

// Runs attempt(host_path) for an entry that must exist already (an open
// that creates nothing, a connect): with the spelling as given first, which
// is the mapping whenever it works and costs no look at a folder; then,
// when that is missing, with another spelling of the last component found
// among its folder's names, if there is one; after any other failure, with
// the whole mapping. true once an attempt succeeds; otherwise errno is what
// the last attempt left (ENOENT when no other spelling was there to try).
template <class Attempt>
bool attempt_existing(std::u16string_view platform_path, Attempt&& attempt) {
  const std::string given = given_host_path(platform_path);
  if (attempt(given)) return true;
  if (errno != ENOENT) return attempt(map_path(platform_path).native());
  const std::string mapped = map_missing_host_path(platform_path);
  if (mapped == given) {
    errno = ENOENT;
    return false;
  }
  return attempt(mapped);
}

}  // namespace rz::os::detail
