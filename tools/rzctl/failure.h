#pragma once
// Why the library refused a call, in its own words: the code's name and the
// literal text of the failed check, taken from the exit line of that call
// (RZReturnStringGet), e.g. "RZ_INVALID_PARAMETER: !INTERVAL (0, <=, Val, <=, 14)".

#include <string>
#include <string_view>

#include "rzapi.h"

namespace rzctl {

struct Failure {
  RZRESULT code = RZ_SUCCESS;
  std::string function;   // the call whose exit line this is
  std::string code_name;  // "RZ_INVALID_PARAMETER"
  std::string check;      // empty for "NORMAL RETURN"
  std::string detail;     // the general error string for a driver failure

  // "CODE_NAME: CHECK", "CODE_NAME (DETAIL)" or "CODE_NAME".
  std::string text() const;
};

// Call right after the call that returned code, before any other library
// call: the return string holds the exit line of the latest call only.
Failure last_failure(RZRESULT code);

// "SENTENCE (FUNCTION: CODE: CHECK)", for calls where the name of the call
// says what failed; what is the thing the sentence names.
std::string failed_call(const char* function, RZRESULT code,
                        std::string_view what = "the request");

// The library's texts are 8-bit text widened to UTF-16.
std::string narrow(const RZCHAR* text, std::size_t size);

}  // namespace rzctl
