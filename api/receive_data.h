#pragma once
// Waiting for a notification of the card: the driver's mailbox (record
// 0x0820) hands out the oldest pending notification with its own type, or
// answers with type 0x0820 when none is pending.

#include <cstdint>

#include "driver/ltv.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rz::api {

inline constexpr std::uint16_t kMailboxRecord = rz::wire::rec::kMailbox;
inline constexpr std::uint32_t kMailboxWaitMs = 500;
// Notifications of other kinds read and dropped before giving up.
inline constexpr int kMaxDroppedNotifications = 17;

// "RZReceiveData": sleeps kMailboxWaitMs before every read (record length
// and type set afresh each time) on the connection that is open; no
// temporary connection. RZ_SUCCESS when a notification of type expected
// arrived; RZ_DATA_NOT_AVAILABLE when a read fails, the mailbox is empty, or
// the 17th notification of another type was dropped; RZ_INVALID_PARAMETER
// without a record. The record must have room for length - 1 data words.
RZRESULT receive_data(rz::driver::Ltv* ltv, std::uint16_t length, std::uint16_t type,
                      std::uint16_t expected);

}  // namespace rz::api
