#pragma once
// The registry access functions through which the library and the monitor read and
// write the registry (profile store, driver instance discovery, the station
// monitor's settings). Results are the platform's 32-bit true (1) and false
// (0), except reg_delete_tree, which returns a platform result code.
//
// Every function records the result code of its last registry call in a
// module-wide variable (reg_last_result()); callers run these on one thread.

#include <cstdint>

#include "platform/registry/registry.h"

namespace rz::regaccess {

using rz::reg::HKey;

// Reads a text value into buf (capacity in UTF-16 units, terminator
// included). A value larger than 2 * buf_units bytes does not fit: the read
// fails and buf is left as it was. The stored type is not examined.
std::int32_t reg_read_text(HKey root, const char16_t* key, const char16_t* name, char16_t* buf,
                           std::uint32_t buf_units);

// Reads a number stored either as a 32-bit value or as decimal text (leading
// blanks, optional sign, digits; 0 when there are none). On a failed read
// *out keeps its value.
std::int32_t reg_read_number(HKey root, const char16_t* key, const char16_t* name,
                             std::uint32_t* out);

// Store a zero-terminated text (with its terminator) or a 32-bit number,
// creating the key on the way.
std::int32_t reg_write_text(HKey root, const char16_t* key, const char16_t* name,
                            const char16_t* text);
std::int32_t reg_write_number(HKey root, const char16_t* key, const char16_t* name,
                              std::uint32_t value);

// Deletes one value. The key is created on the way when missing; deleting a
// value that does not exist is false.
std::int32_t reg_delete_value(HKey root, const char16_t* key, const char16_t* name);

// Deletes key with everything below it, depth first. A missing or empty path
// is kBadKey (1010). Returns the platform result code, 0 on success.
std::int32_t reg_delete_tree(HKey root, const char16_t* key);

// The result code of the last registry call made by the functions above.
std::int32_t reg_last_result();

}  // namespace rz::regaccess
