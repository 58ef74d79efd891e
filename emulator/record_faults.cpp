/*
 * Looks up the fault forced on a record type; null means none.
 */
#include "emulator/record_faults.h"

namespace rz::emu {

const RecordFault* RecordFaults::find(std::uint16_t type) const {
  const auto it = faults_.find(type);
  return it == faults_.end() ? nullptr : &it->second;
}

}  // namespace rz::emu
