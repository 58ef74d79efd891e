#pragma once
// The emulator's messages on standard error ("rzcardd: ..."). Keys never
// appear in them.

#include <string>

namespace rz::emu {

void log_line(const std::string& line);
void set_quiet(bool quiet);

}  // namespace rz::emu
