#pragma once
// The platform's per-thread last-error code.

#include <cstdint>

namespace rz::os {

std::uint32_t get_last_error();
void set_last_error(std::uint32_t code);

}  // namespace rz::os
