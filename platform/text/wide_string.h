#pragma once
// UTF-16 text of the device. Every interface of the system passes text as
// 16-bit units (char16_t); records hold 8-bit text.

#include <cstddef>
#include <string>
#include <string_view>

namespace rz::text {

// Units before the terminator.
std::size_t wlen(const char16_t* s);
// Units before the terminator, looking at no more than max units.
std::size_t wlen_bounded(const char16_t* s, std::size_t max);
// Copies src into dst (capacity in units, terminator included), cutting it to
// fit; dst is always terminated when cap > 0. Returns the units copied.
std::size_t wcopy(char16_t* dst, std::size_t cap, std::u16string_view src);
// Case-insensitive comparison of ASCII letters, as device names compare.
bool wequal_nocase(std::u16string_view a, std::u16string_view b);

// The device's two conversions: UTF-16 to 8-bit keeps the low byte of each
// unit; 8-bit to UTF-16 gives each byte the unit of the same value.
std::string narrow(std::u16string_view s);
std::u16string widen(std::string_view s);

// Conversions for the Linux side (terminal, files, fonts): real UTF-8.
std::string to_utf8(std::u16string_view s);
std::u16string from_utf8(std::string_view s);

}  // namespace rz::text
