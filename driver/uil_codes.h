#pragma once
// Results of the driver channel: 0 on success, otherwise one of these codes
// or a status that the driver passes through unchanged. Every channel
// operation returns one of them as a 32-bit integer.

#include <cstdint>

#include "wire/request_block.h"

namespace rz::driver {

inline constexpr std::int32_t UIL_SUCCESS = 0;
inline constexpr std::int32_t UIL_ERR_DIAG_1 = 3;
inline constexpr std::int32_t UIL_ERR_TIME_OUT = 4;
inline constexpr std::int32_t UIL_ERR_NO_NIC = 5;          // no driver instance opened (library connect)
inline constexpr std::int32_t UIL_ERR_BUSY = 6;
inline constexpr std::int32_t UIL_ERR_SEQ_BUG = 7;
inline constexpr std::int32_t UIL_ERR_LEN = 8;             // the driver's length complaint; reply still copied
inline constexpr std::int32_t UIL_ERR_PIF_CONFLICT = 64;
inline constexpr std::int32_t UIL_ERR_INCOMP_DRV = 65;     // supplier range matches no accepted variant
inline constexpr std::int32_t UIL_ERR_NO_DRV = 66;         // device does not open, call failed, or zero handle
inline constexpr std::int32_t UIL_ERR_DOS_CALL = 67;
inline constexpr std::int32_t UIL_ERR_IN_USE = 68;         // another client holds the driver
inline constexpr std::int32_t UIL_ERR_NSTL = 69;           // preset into a block before a claim or release
inline constexpr std::int32_t UIL_ERR_WRONG_IFB = 70;
inline constexpr std::int32_t UIL_FAILURE = 255;           // no context, missing argument, refused request

}  // namespace rz::driver

namespace rz::driver {

// Action codes the channel passes to the driver (adapter_action); any other
// code is refused before anything is sent.
inline constexpr std::uint32_t UIL_ACT_SCAN = rz::wire::action::kScan;
inline constexpr std::uint32_t UIL_ACT_APPLY = rz::wire::action::kApply;

}  // namespace rz::driver
