#include "api/ap_name.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "api/call_frame.h"
#include "api/channel_result.h"
#include "api/library_connection.h"
#include "api/link_test_frame.h"
#include "api/receive_data.h"
#include "api/scan_connection.h"
#include "api/scan_store.h"
#include "api/stale_notices.h"
#include "driver/ltv.h"
#include "driver/requests.h"

namespace rz::api {
namespace {

using AnswerRecord = rz::driver::LtvBuffer<kLinkTestAnswerLength - 1>;

// "LinkTest" (not traced itself): the frame from entry num's BSSID and the
// card's own address (a nested, traced RZOwnMACAddressGet).
RZRESULT link_test(std::uint32_t num) {
  const ScanEntry* entry = scan_entry(num);
  if (entry == nullptr) return RZ_INVALID_PARAMETER;
  std::uint8_t own[kBssidBytes];
  if (RZOwnMACAddressGet(own) != RZ_SUCCESS) return RZ_DATA_NOT_AVAILABLE;
  std::uint8_t destination[kBssidBytes];
  std::memcpy(destination, entry->bssid, sizeof destination);
  const LinkTestFrame frame = build_link_test_frame(destination, own);
  drop_stale_notices();
  return map_channel_result("uil_send_diag_msg",
                            rz::driver::adapter_send_diag(held_adapter(), frame.data(), frame.size(),
                                                          kLinkTestMessageType));
}

// The answer comes from the air: take only name bytes that the answer
// carried (its length word may be short), at most 32, up to a zero.
void take_name(const AnswerRecord& answer, char* name) {
  const std::size_t data_words =
      answer.head.length == 0
          ? 0
          : std::min<std::size_t>(answer.head.length - 1u, kLinkTestAnswerLength - 1u);
  const std::size_t data_bytes = data_words * 2;
  const std::size_t available =
      data_bytes > kAnswerNameOffset
          ? std::min(data_bytes - kAnswerNameOffset, kAnswerNameBytes)
          : 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.data) + kAnswerNameOffset;
  std::size_t n = 0;
  for (; n < available && bytes[n] != 0; ++n) name[n] = static_cast<char>(bytes[n]);
  name[n] = 0;
}

StepResult ask_name(char* name, std::uint32_t num) {
  if (link_test(num) != RZ_SUCCESS) return {RZ_NOT_CONNECTED, "LinkTest (APNum) != RZ_SUCCESS"};
  AnswerRecord answer;  // zero-filled: no name left from anything earlier
  const RZRESULT received =
      receive_data(answer.ltv(), kLinkTestAnswerLength, kMailboxRecord, kLinkTestAnswer);
  if (received == RZ_SUCCESS) take_name(answer, name);
  return {received};
}

}  // namespace

RZRESULT ap_name_get(char* name, std::uint32_t num) {
  const CallFrame frame("RZAPNameGet");
  ScanConnection connection;
  if (!connection.usable()) return frame.leave(RZ_NOT_CONNECTED, kConnectCheck);
  const StepResult result = connection.close(ask_name(name, num));
  return frame.leave(result.code, result.check);
}

}  // namespace rz::api
