#pragma once
// The library's exit line, as RZReturnStringGet hands it out:
//   "\n<<< function <NAME> returned [CHECK] (CODE_NAME, 0xHEX, DEC)\n"
// CHECK is the literal text of the failed check, or "NORMAL RETURN".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rzctl {

struct ReturnLine {
  std::string function;
  std::string check;
  std::string code_name;
  std::int32_t code = 0;
};

std::optional<ReturnLine> parse_return_line(std::string_view line);

}  // namespace rzctl
