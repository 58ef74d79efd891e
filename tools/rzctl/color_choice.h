#pragma once
// Whether rzctl colours its output: --color always|never, or auto (the
// default): on a terminal, unless NO_COLOR is set to anything but empty.

#include "tools/rzctl/cli.h"

namespace rzctl {

inline constexpr Option kColorOption = {
    "--color", "", "WHEN",
    "colour on a terminal: auto (unless NO_COLOR is set), always or never (any command)",
    "words:auto always never"};

// Why the --color value is refused, or empty.
std::string color_choice_error(const Invocation& call);

bool use_color(const Invocation& call);

}  // namespace rzctl
