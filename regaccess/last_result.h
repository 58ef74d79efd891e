#pragma once
// Internal: the module-wide result of the last registry call.

#include <cstdint>

namespace rz::regaccess::detail {

// Records code as the last result and hands it back, so calls read
// `if (record(rz::reg::open_key(...)) != 0)`.
std::int32_t record(std::int32_t code);

}  // namespace rz::regaccess::detail
