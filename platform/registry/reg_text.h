#pragma once
// The registry's common text format (REGEDIT4), read and written as UTF-8:
//
//   REGEDIT4
//
//   ; a comment
//   [HKEY_LOCAL_MACHINE\Comm\RZZEB521\Parms]
//   "BusType"=dword:00000008
//   "DisplayName"="Wireless card"      (\\ and \" escape a backslash, a quote)
//   @="the default value"
//   "Blob"=hex:01,02,ff                (binary; a line may go on after ",\")
//   "Other"=hex(2):41,00,00,00         (any other type, by its number)
//   "Old"=-                            (deletes the value)
//   [-HKEY_LOCAL_MACHINE\Comm\Old]     (deletes the key and all below it)
//
// Texts are stored as the device stores them (UTF-16 with the terminator). A
// stored value that this form cannot show exactly (a text without its
// terminator, with line breaks, or a number of another size than 4) is
// written as hex(N) of its bytes, so an export always imports back to the
// same registry.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/registry/registry.h"

namespace rz::reg {

// "HKEY_LOCAL_MACHINE\A\B", or "HKLM\A\B" (the root in any case), to the
// path below the root ("A\B"; empty for the root itself). An error saying why
// for another root, an empty component or text that is not UTF-8.
rz::Result<std::u16string> parse_key_name(std::string_view text);
// The path below the root as "HKEY_LOCAL_MACHINE\A\B". A NUL or line break
// in a component (only a hand-edited file holds one) is written as \\0,
// \\r or \\n, which no import takes.
std::string key_name(std::u16string_view path);

// false for a key or value name with a NUL or a line break: the text format
// cannot carry it, and a terminated name would be cut at the NUL.
bool name_fits_text(std::u16string_view name);

// One value line, e.g. "\"BusType\"=dword:00000008".
std::string value_line(std::u16string_view name, std::uint32_t type,
                       std::span<const std::uint8_t> data);

// What an import did: kSuccess, or the platform code of the failure (the
// system's contract) with what failed, for a person: "SOURCE:LINE: reason",
// or "SOURCE: reason" when no one line failed.
struct [[nodiscard]] ImportResult {
  std::int32_t code = kSuccess;
  std::string message;

  bool ok() const { return code == kSuccess; }
  explicit operator bool() const { return ok(); }
};

// Applies the text to the registry as one transaction: all of it or, on any
// failure, nothing.
ImportResult import_text(std::string_view text, std::string_view source);

// The key at path (empty: the whole registry) with its values and, when
// subkeys is set, every key below it; keys and values ordered by name,
// ignoring case, so equal registries give equal text. kNotFound when the key
// does not exist.
std::int32_t export_text(std::u16string_view path, bool subkeys, std::string* out);

}  // namespace rz::reg
