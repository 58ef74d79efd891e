/*
 * Checks the --color value and decides from it, the environment and the terminal whether to
 * colour.
 */
#include "tools/rzctl/color_choice.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tools/rzctl/safe_text.h"

namespace rzctl {

std::string color_choice_error(const Invocation& call) {
  const std::string* when = call.value(kColorOption.name);
  if (!when || *when == "auto" || *when == "always" || *when == "never") return {};
  return "--color is auto, always or never: " + terminal_text(*when);
}

bool use_color(const Invocation& call) {
  const std::string* when = call.value(kColorOption.name);
  // An explicit choice wins over NO_COLOR and the terminal test: "always" colours even into a
  // pipe.
  if (when && *when != "auto") return *when == "always";
  const char* no_color = std::getenv("NO_COLOR");
  return !(no_color && *no_color) && ::isatty(STDOUT_FILENO);
}

}  // namespace rzctl
