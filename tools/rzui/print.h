#pragma once
// Human-readable output of the endpoint's answers.

#include <cstdio>

#include "tools/rzui/client.h"

namespace rzui {

void print_windows(std::FILE* out, int pid, const Json& windows);
void print_controls(std::FILE* out, const Json& controls);
void print_tray(std::FILE* out, const Json& icons);

}  // namespace rzui
