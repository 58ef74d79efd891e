#pragma once
// Human-readable output of the endpoint's answers.

#include <cstdio>
#include <string>

#include "tools/rzui/client.h"

namespace rzui {

void print_windows(std::FILE* out, int pid, const Json& windows);
void print_controls(std::FILE* out, const Json& controls);
// A list's view: "scroll x=X/MAX_X row=ROW/MAX_ROW".
void print_scroll(std::FILE* out, const Json& scroll);
void print_tray(std::FILE* out, const Json& icons);

// Texts of windows come from anywhere (network and station names from the
// air among them): control characters, C0 and C1, are shown as \xNN so that
// they cannot drive the terminal, and a backslash as \\ so that a text that
// reads "\x1b" cannot pass for an escaped control character.
std::string terminal_safe(const std::string& utf8);

}  // namespace rzui
