// TempDeviceRoot resets the registry between tests. These tests never open
// the registry, so until the registry target exists they link this no-op.
#include "platform/registry/registry.h"

namespace rz::reg {
void reset() {}
}  // namespace rz::reg
