#pragma once
// Faults of the transport, set by the control interface: replies held back
// for a while (real milliseconds, also in virtual-time mode, since they test
// the caller's reply timeout), replies never sent, and replies that break
// the message layout. The request itself is still carried out.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rz::emu {

enum class Malformed {
  kShort,             // 3 bytes
  kBadFlag,           // success word neither 0 nor 1
  kReturnedTooLarge,  // bytes returned above the buffer size
  kMissingByte,       // output one byte shorter than the buffer
  kExtraBytes,        // output 16 bytes longer than the buffer
  kReportsFailure,    // a well-formed reply saying the call failed
};

std::optional<Malformed> parse_malformed(std::string_view name);
const char* malformed_name(Malformed m);
const char* malformed_names();  // "short|bad-flag|..." for help texts

struct ReplyFaults {
  std::uint32_t delay_ms = 0;
  std::uint32_t drop_next = 0;
  std::uint32_t malformed_next = 0;
  Malformed malformed_kind = Malformed::kShort;
  std::uint64_t dropped = 0;    // replies dropped so far
  std::uint64_t malformed = 0;  // replies garbled so far
};

// Garbles a well-formed reply (ok word, returned, output).
std::vector<std::uint8_t> garble(Malformed kind, std::span<const std::uint8_t> reply);

}  // namespace rz::emu
