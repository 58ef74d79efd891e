#pragma once
// The device registry, kept in $RZ_ROOT/registry.db (SQLite; file mode
// 0600; safe for several processes at once, no update lost). Key and value
// names are case-insensitive and case-preserving. Text values are stored as
// the device stores them: UTF-16 units with the terminator, so byte sizes
// match the platform's; numbers as 32-bit little-endian values.
//
// Every call returns a platform result code, and is one transaction of its
// own (transaction.h joins several): reads see one committed state and
// never wait for a writer; a write takes the write lock first, and the last
// writer of a value wins. A file another program holds makes a call wait at
// most RZ_REGISTRY_BUSY_MS milliseconds (default 10000) and fail with
// kStoreFailed; for as long again after such a wait the process's calls
// fail at once (store_error.h says why). Files that are not the registry's
// (store_schema.h) are refused unchanged.

#include <cstdint>

namespace rz::reg {

using HKey = std::uintptr_t;
inline constexpr HKey kLocalMachine = 0x80000002u;  // the only root the system uses

inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kNotFound = 2;
inline constexpr std::int32_t kMoreData = 234;      // value larger than the buffer offered
inline constexpr std::int32_t kNoMoreItems = 259;
inline constexpr std::int32_t kBadKey = 1010;       // handle not open, or empty/invalid path
inline constexpr std::int32_t kAccessDenied = 5;
inline constexpr std::int32_t kInvalidParameter = 87;
inline constexpr std::int32_t kStoreFailed = 1009;  // the database could not be opened or written

// Value types.
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;

// Access rights (recorded on the handle; reads need kQueryValue).
inline constexpr std::uint32_t kQueryValue = 1;
inline constexpr std::uint32_t kAllAccess = 0xF003F;

// Creation disposition reported by create_key.
inline constexpr std::uint32_t kCreatedNewKey = 1;
inline constexpr std::uint32_t kOpenedExistingKey = 2;

// subkey: backslash-separated path below parent; empty opens parent again.
std::int32_t open_key(HKey parent, const char16_t* subkey, std::uint32_t access, HKey* out);
std::int32_t create_key(HKey parent, const char16_t* subkey, std::uint32_t access, HKey* out,
                        std::uint32_t* disposition);
std::int32_t close_key(HKey key);

// *size: capacity of data in bytes in, bytes of the value out. A value that
// does not fit gives kMoreData with *size set to the value's size and data
// untouched. data may be null to ask for type and size only.
std::int32_t query_value(HKey key, const char16_t* name, std::uint32_t* type, std::uint8_t* data,
                         std::uint32_t* size);
std::int32_t set_value(HKey key, const char16_t* name, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size);
std::int32_t delete_value(HKey key, const char16_t* name);
// Deletes a key that has no subkeys (kAccessDenied when it has some).
std::int32_t delete_key(HKey parent, const char16_t* subkey);

// Subkey names in a stable order (as created). *name_len: capacity in units
// (terminator included) in, units without terminator out. A name that does
// not fit gives kMoreData with *name_len set to its length and name untouched.
std::int32_t enum_key(HKey key, std::uint32_t index, char16_t* name, std::uint32_t* name_len);
// Values of a key, same conventions; for export. When the name or the data
// does not fit: kMoreData with *name_len, *type and *size set, nothing else
// written.
std::int32_t enum_value(HKey key, std::uint32_t index, char16_t* name, std::uint32_t* name_len,
                        std::uint32_t* type, std::uint8_t* data, std::uint32_t* size);

// Closes the process's database connection and open handles, so that the
// next call opens the registry of the current device root (tests).
void reset();

}  // namespace rz::reg
