#pragma once
// The recording the end-to-end tests replay (also shipped as
// scenarios/wifi_home.jsonl): a station associated to "HomeNet" on channel
// 6, with three more networks in the scan cache.
//
//   at 0 ms     associated to 02-aa-bb-cc-00-01 at -52 dBm, noise -92 dBm
//               (survey), 54 Mbit/s
//   at 3000 ms  the same, at -58 dBm

#include <filesystem>
#include <string>

#include "emulator/hostwifi/recording.h"

namespace rz::emu::hostwifi::testing {

Recording home_recording();

// Writes a recording in the file format of --record.
Status write_recording(const std::filesystem::path& path, const Recording& recording);

}  // namespace rz::emu::hostwifi::testing
