// The requests on a connection's data block: each fills the block's
// command fields (and data), makes one exchange and reads the block's status.

#include "driver/requests.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "driver/device_calls.h"
#include "driver/uil_codes.h"

namespace rz::driver {
namespace {

// A read sends along at most this many data words as its input parameters.
constexpr std::uint16_t kReadInputWords = 10;

// The channel refuses the action codes the driver does not know, unsent.
bool action_accepted(std::uint32_t code) {
  const auto& accepted = rz::wire::action::kAccepted;
  return std::find(std::begin(accepted), std::end(accepted), code) != std::end(accepted);
}

// One exchange of the block, its status preset to 0: the driver's status,
// or UIL_ERR_NO_DRV when the call failed.
std::int32_t exchange_block(AdapterContext& ctx, rz::wire::RequestBlock& block, std::uint32_t* size) {
  block.status = UIL_SUCCESS;
  const bool ok = detail::exchange(ctx, ctx.device, block, *size);
  *size = ctx.bytes_returned;
  return ok ? block.status : UIL_ERR_NO_DRV;
}

// Fills the command fields of the data block and sends it whole.
std::int32_t send(AdapterContext& ctx, std::uint16_t command, std::uint16_t length,
                  std::uint16_t type) {
  rz::wire::RequestBlock& block = ctx.data_block;
  block.command = command;
  block.length = length;
  block.type = type;
  std::uint32_t size = rz::wire::kBlockSize;
  return exchange_block(ctx, block, &size);
}

std::uint16_t block_length_of(const Ltv* record) {
  return std::min(record->length, rz::wire::kMaxRecordLength);
}

// Copies the reply into the record: the reported length and type and
// min(capacity, reported) - 1 data words, i.e. 2 * min + 2 bytes from the
// length word. The reported length is the driver's word; the block holds no
// more than kMaxRecordLength words, so a larger claim copies only what the
// block holds.
void copy_reply(const rz::wire::RequestBlock& block, std::uint16_t capacity, Ltv* record) {
  const std::size_t words = std::min({capacity, block.length, rz::wire::kMaxRecordLength});
  const auto* from =
      reinterpret_cast<const std::uint8_t*>(&block) + offsetof(rz::wire::RequestBlock, length);
  std::memcpy(record, from, 2 * words + 2);
}

// Sends the record's request (its data already in the block) and refreshes
// the record from the reply.
std::int32_t send_record(AdapterContext& ctx, std::uint16_t command, Ltv* record) {
  const std::uint16_t capacity = record->length;
  const std::int32_t result = send(ctx, command, block_length_of(record), record->type);
  if (result == UIL_SUCCESS || result == UIL_ERR_LEN) copy_reply(ctx.data_block, capacity, record);
  return result;
}

}  // namespace

std::int32_t adapter_request(AdapterContext* ctx, std::uint32_t* size,
                             rz::wire::RequestBlock* block) {
  if (ctx == nullptr || size == nullptr || block == nullptr) return UIL_FAILURE;
  return exchange_block(*ctx, *block, size);
}

std::int32_t adapter_action(AdapterContext* ctx, std::uint32_t code) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  if (!action_accepted(code)) return UIL_FAILURE;
  return send(*ctx, rz::wire::kCmdAction, rz::wire::kActionLength, static_cast<std::uint16_t>(code));
}

std::int32_t adapter_get(AdapterContext* ctx, Ltv* record) {
  if (ctx == nullptr || record == nullptr) return UIL_FAILURE;
  if (record->length != 0) {
    const std::uint16_t words = std::min<std::uint16_t>(record->length - 1, kReadInputWords);
    std::memcpy(ctx->data_block.data, ltv_data(record), 2u * words);
  }
  return send_record(*ctx, rz::wire::kCmdGetRecord, record);
}

std::int32_t adapter_put(AdapterContext* ctx, Ltv* record) {
  if (ctx == nullptr || record == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  const std::uint16_t length = block_length_of(record);
  const std::size_t sent = length != 0 ? 2u * (length - 1u) : 0;
  std::memcpy(ctx->data_block.data, ltv_data(record), sent);
  const std::int32_t result = send_record(*ctx, rz::wire::kCmdPutRecord, record);
  // Written records may carry keys (default keys, the stored key text):
  // nothing of them stays behind in the connection's block.
  std::memset(ctx->data_block.data, 0, sent);
  return result;
}

std::int32_t adapter_send_diag(AdapterContext* ctx, const void* data, std::uint32_t length,
                               std::uint16_t type) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  const auto bytes =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(length, rz::wire::kBlockDataSize));
  if (data != nullptr) std::memcpy(ctx->data_block.data, data, bytes);
  return send(*ctx, rz::wire::kCmdSendDiag, bytes, type);
}

}  // namespace rz::driver
