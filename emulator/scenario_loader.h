#pragma once
// Scenario files: JSON with // and /* */ comments (format in
// docs/emulator.md). A file that cannot be read or says something wrong is
// refused with "FILE:LINE: path: reason".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "emulator/scenario.h"

namespace rz::emu {

std::optional<Scenario> load_scenario_file(const std::filesystem::path& path, std::string* error);
// origin names the text in messages (a file name).
std::optional<Scenario> parse_scenario(std::string_view text, const std::string& origin,
                                       std::string* error);
// One station object, as "ctl add-station" takes it.
std::optional<Station> parse_station(std::string_view json, std::string* error);

}  // namespace rz::emu
