#pragma once
// Reading the stations of a scenario (and of "ctl add-station").

#include "emulator/json_reader.h"
#include "emulator/scenario.h"

namespace rz::emu {

Station read_station(const JsonReader& r, const nlohmann::json& v, const std::string& ptr);
LevelCurve read_level(const JsonReader& r, const nlohmann::json& v, const std::string& ptr);

}  // namespace rz::emu
