#pragma once
// The statuses this driver writes into the request block. Values are the
// driver channel's UIL_* codes and the firmware-control layer's DVF_* codes;
// only the ones the emulated driver answers with are named here.

#include <cstdint>

namespace rz::emu::status {

inline constexpr std::uint16_t kSuccess = 0;
inline constexpr std::uint16_t kNoNic = 5;        // driver loaded, card absent
inline constexpr std::uint16_t kLength = 8;       // record length out of range, or no such record
inline constexpr std::uint16_t kInUse = 68;       // another open device holds the driver
inline constexpr std::uint16_t kWrongBlock = 70;  // handle this device was never given
inline constexpr std::uint16_t kFailure = 255;    // unknown command or action code
inline constexpr std::uint16_t kCommandRefused = 256;  // write to a read-only record, bad content

}  // namespace rz::emu::status
