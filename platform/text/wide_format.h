#pragma once
// The platform's wide printf-style formatter. Conventions of the device:
// in a wide format, %s and %ls take UTF-16 text (const char16_t*), %c and
// %lc a UTF-16 unit (passed as int); %S and %hs take 8-bit text (const
// char*), %C and %hc an 8-bit character (passed as int), each byte becoming
// the unit of the same value. Supported: %d %i %u %x %X %c %C %s %S %p %%
// with the flags "-+ 0#", width, precision, "*" for either, and the "l" and
// "h" length modifiers (for integers ignored: int and long are both 32-bit
// on the device; "%ld" consumes a long). A directive cut off by the end of
// the format is written literally and consumes no argument.

#include <cstdarg>
#include <cstddef>

namespace rz::text {

// Formats into buf (capacity in units, terminator included). Never writes
// past cap; the output is always terminated when cap > 0. Returns the units
// written without the terminator, or -1 when the output had to be cut.
int wformat(char16_t* buf, std::size_t cap, const char16_t* fmt, ...);
int vwformat(char16_t* buf, std::size_t cap, const char16_t* fmt, va_list ap);

}  // namespace rz::text
