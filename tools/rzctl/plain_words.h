#pragma once
// A refusal in words a user understands first, then the library's own code
// and check text: "channel must be 1 to 14 (RZ_INVALID_PARAMETER: !INTERVAL
// (1, <=, Val, <=, 14))". One table of sentences, looked up by the check
// text (or, for a check the table does not name, by the code).

#include <string>
#include <string_view>

#include "tools/rzctl/failure.h"

namespace rzctl {

// The sentence for a refusal of what (the record, field or request the
// user named), without the library's texts.
std::string plain_sentence(std::string_view what, const Failure& f);

// "SENTENCE (CODE: CHECK)".
std::string explained(std::string_view what, const Failure& f);

}  // namespace rzctl
