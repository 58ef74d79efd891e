#pragma once
// Value dumps that record accessors add to the trace after a successful
// read or before a write.

#include <cstdint>

namespace rz::api {

// "Int has value <5> (0x00000005) [0000 0000 ... 0101]"
void dump_int(std::int32_t value);
// "MACAddress at <0x...>" and, for a present address, its six bytes.
void dump_address(const std::uint8_t* address);
// "String of size <n> has value <...>" for the first size bytes of text
// (stopping at a terminator); nothing for size 0.
void dump_text(const char* text, std::uint32_t size);
// The text dump of key material: its size, and "[REMOVED]" in place of the
// bytes, whatever they are (a stored key text gives the keys back to anyone
// who can run its codec). Nothing for size 0.
void dump_removed_text(std::uint32_t size);

}  // namespace rz::api
