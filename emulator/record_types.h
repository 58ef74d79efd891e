#pragma once
// The wire's codes under the emulator's names: record and notification types
// (the one table, wire/record_types.def), action codes and diagnostic message
// types (wire/request_block.h). The card's rows of the same table are
// record_table.h.

#include <cstdint>

#include "wire/record_types.h"
#include "wire/request_block.h"

namespace rz::emu::rec {

using namespace rz::wire::rec;

}  // namespace rz::emu::rec

namespace rz::emu {

namespace action = rz::wire::action;
namespace diag = rz::wire::diag;

}  // namespace rz::emu
