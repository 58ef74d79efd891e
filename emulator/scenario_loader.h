#pragma once
// Scenario files: JSON with // and /* */ comments (format in
// docs/emulator.md). A file that cannot be read or says something wrong is
// refused with "FILE:LINE: path: reason".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "emulator/scenario.h"
#include "platform/base/result.h"

namespace rz::emu {

Result<Scenario> load_scenario_file(const std::filesystem::path& path);
// origin names the text in messages (a file name).
Result<Scenario> parse_scenario(std::string_view text, const std::string& origin);
// One station object, as "ctl add-station" takes it.
Result<Station> parse_station(std::string_view json);

}  // namespace rz::emu
