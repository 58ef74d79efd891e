#pragma once
// The default scenario (scenarios/default.json), built into the program so
// that rzcardd without arguments always has it.

namespace rz::emu {

const char* default_scenario_text();

}  // namespace rz::emu
