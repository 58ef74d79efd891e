#pragma once
// The request block exchanged with the card driver's management device
// "UIL0:" in one device-control call, described once for every view of it
// (the driver channel, the card emulator, traces), with the codes of its
// command and type fields. All fields little-endian; the layout is the
// driver's and must not change.

#include <cstddef>
#include <cstdint>

namespace rz::wire {

inline constexpr std::uint32_t kControlCode = 0x170002;  // the management device-control code
inline constexpr std::uint32_t kHeaderWord = 0xFF020401;  // input of every exchange: bytes 01 04 02 FF
inline constexpr std::size_t kBlockDataSize = 8192;
inline constexpr std::uint16_t kMaxRecordLength = 4097;  // words, counting the type word
inline constexpr std::uint16_t kActionLength = 4097;

// Commands of the block.
enum Command : std::uint16_t {
  kCmdConnect = 0,
  kCmdDisconnect = 1,
  kCmdAction = 2,
  kCmdSendDiag = 3,
  kCmdGetRecord = 4,
  kCmdPutRecord = 5,
};

#pragma pack(push, 1)
struct RequestBlock {
  std::uint32_t handle;   // connection handle from the connect reply
  std::uint16_t status;   // written by the driver: 0 success, else a UIL_*/DVF_* code
  std::uint16_t command;  // Command
  std::uint16_t length;   // record words / message bytes / 2 for connect / 4097 for actions
  std::uint16_t type;     // record type, action code or diagnostic message type
  std::uint8_t data[kBlockDataSize];
};
#pragma pack(pop)

static_assert(sizeof(RequestBlock) == 8204);
static_assert(offsetof(RequestBlock, handle) == 0);
static_assert(offsetof(RequestBlock, status) == 4);
static_assert(offsetof(RequestBlock, command) == 6);
static_assert(offsetof(RequestBlock, length) == 8);
static_assert(offsetof(RequestBlock, type) == 10);
static_assert(offsetof(RequestBlock, data) == 12);

inline constexpr std::size_t kBlockSize = sizeof(RequestBlock);

}  // namespace rz::wire

// Action codes: the type of a kCmdAction block.
namespace rz::wire::action {

inline constexpr std::uint16_t kScan = 6;     // answered by notification rec::kScanResults
inline constexpr std::uint16_t kApply = 128;  // applies the configuration written before it
// Every action code the driver accepts; it refuses the others.
inline constexpr std::uint16_t kAccepted[] = {4, kScan, 11, 12, kApply, 129};

}  // namespace rz::wire::action

// Diagnostic message types: the type of a kCmdSendDiag block.
namespace rz::wire::diag {

inline constexpr std::uint16_t kTransmitFrame = 0;  // the message goes on the air as a frame

}  // namespace rz::wire::diag
