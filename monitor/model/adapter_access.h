#pragma once
// AdapterAccess: the record access that the adapter agent offers the other
// providers (they obtain it from the bus with GetAgent). Every operation
// returns S_OK or E_FAIL.

#include <cstdint>

#include "driver/ltv.h"
#include "monitor/model/unknown.h"
#include "wire/record_types.h"

namespace rz::model {

// Records of the notification mailbox.
// Read: the oldest notification, or an empty 0x0820 record when none is queued.
inline constexpr std::uint16_t kMailboxRecord = rz::wire::rec::kMailbox;
inline constexpr std::uint16_t kTestAnswerRecord = rz::wire::rec::kLinkTestAnswer;
inline constexpr std::uint16_t kAnyTypeRecord = 0x0823;  // read: accepted whatever type comes back
inline constexpr std::uint16_t kScanResultRecord = rz::wire::rec::kScanResults;

class AdapterAccess : public Unknown {
 public:
  // Reads one record of record_type into buffer (size_bytes, length word
  // included, at most kMaxRecordBytes). The buffer receives size_bytes bytes
  // of the record as read: length word (the driver's, which may claim more
  // than was read), type word and data.
  virtual HResult GetRecord(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes) = 0;
  // Takes the oldest queued notification of record_type (for 0x0822 only one
  // whose tag byte matches tag) into buffer, copying at most size_bytes and
  // never more than the notification holds. E_FAIL and an empty 0x0820
  // record in buffer when none is queued.
  virtual HResult TakeNotice(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes,
                             std::uint16_t tag) = 0;
  // A driver action (6 scans, 128 applies the written configuration).
  virtual HResult Action(std::uint16_t code) = 0;
  // Writes one record; the record is refreshed from the driver's reply.
  virtual HResult PutRecord(rz::driver::Ltv* record) = 0;
  // Sends a diagnostic message; test frames go out as message type 0.
  virtual HResult SendDiagnostic(const void* buffer, std::uint32_t length_bytes,
                                 std::uint16_t message_type) = 0;
  // The last result code reported by the driver channel (0 after success).
  virtual HResult GetConnectionError(std::int32_t* code) = 0;

  // The agent's record buffer; no request may be larger.
  static constexpr std::uint32_t kMaxRecordBytes = 3008;
};

}  // namespace rz::model
