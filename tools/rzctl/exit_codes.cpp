/*
 * Holds the table of exit codes with their meanings and formats it as the manual's section, so a
 * new code needs a row here to be documented.
 */
#include "tools/rzctl/exit_codes.h"

#include <string>

namespace rzctl {

std::span<const ExitCodeRow> exit_codes() {
  // Static storage keeps the rows alive after the return; the span only points at them.
  static constexpr ExitCodeRow kRows[] = {
      {kExitOk, "success"},
      {kExitRefused, "a request the library or the card refused, or a check of rzctl's own failed"},
      {kExitUsage, "bad usage: an unknown command, option or field, a value out of range"},
      {kExitTimedOut, "after --wait: the card was still searching when the time ran out"},
      {kExitNoLink, "the card cannot connect (radio off, or it lost the network)"},
      {kExitNoDriver, "no card driver answers (the driver socket is missing or silent)"},
      {kExitNoProfile, "there is no such profile, or no profile joins the network asked for"},
  };
  return kRows;
}

std::string_view exit_status_text() {
  // Built once, on the first call, and kept, so the returned view stays valid.
  static const std::string text = [] {
    std::string t;
    for (const ExitCodeRow& r : exit_codes()) {
      const std::string code = std::to_string(static_cast<int>(r.code));
      // Pads the code to four columns: "3" gets three spaces and "10" two, so the meanings line
      // up. A code longer than four characters would make the unsigned subtraction wrap.
      t += "  " + code + std::string(4 - code.size(), ' ') + std::string(r.meaning) + "\n";
    }
    return t +
           "\nEvery failure writes one line to standard error: a sentence first, then the "
           "library's code and check text.";
  }();
  return text;
}

}  // namespace rzctl
