#pragma once
// The platform's wide-character classification as the library's checks use
// it: printable is a letter, a digit, a punctuation mark or a blank (the
// space), which leaves out the control characters (tab included).

#include <cstddef>

namespace rz::api {

bool is_printable_unit(char16_t c);

// True when each of the first count units of text is printable; stops at
// the first one that is not (a terminator is not), so it never reads past a
// shorter text's end.
bool is_printable_text(const char16_t* text, std::size_t count);

}  // namespace rz::api
