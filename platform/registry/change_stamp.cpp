#include "platform/registry/change_stamp.h"

#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {

// On the registry's own connection, the process's only one to the file.
bool change_stamp(ChangeStamp* out) {
  detail::Session s;
  if (s.open_store() != kSuccess) return false;
  const std::optional<std::uint32_t> version = s.db().data_version();
  if (!version) return false;
  *out = {s.generation(), *version};
  return true;
}

}  // namespace rz::reg
