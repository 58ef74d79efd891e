#include <algorithm>
#include <cstddef>
#include <cstring>

#include "driver/requests.h"
#include "driver/uil_codes.h"

namespace rz::driver {
namespace {

// A read sends along at most this many data words as its input parameters.
constexpr std::uint16_t kReadInputWords = 10;

std::uint16_t block_length_of(const Ltv* record) {
  return std::min(record->length, rz::wire::kMaxRecordLength);
}

// Copies the reply into the record: the reported length and type and
// min(capacity, reported) - 1 data words, i.e. 2 * min + 2 bytes from the
// length word. The reported length is the driver's word; the block holds no
// more than kMaxRecordLength words, so a larger claim copies only what the
// block holds.
void copy_reply(const rz::wire::RequestBlock& block, std::uint16_t capacity, Ltv* record) {
  const std::size_t words =
      std::min({capacity, block.length, rz::wire::kMaxRecordLength});
  const auto* from = reinterpret_cast<const std::uint8_t*>(&block) +
                     offsetof(rz::wire::RequestBlock, length);
  std::memcpy(record, from, 2 * words + 2);
}

// Sends the prepared data block and refreshes the record from the reply.
std::int32_t exchange_record(AdapterContext* ctx, Ltv* record) {
  rz::wire::RequestBlock& block = ctx->data_block;
  const std::uint16_t capacity = record->length;
  std::uint32_t size = rz::wire::kBlockSize;
  const std::int32_t result = adapter_request(ctx, &size, &block);
  if (result == UIL_SUCCESS || result == UIL_ERR_LEN) copy_reply(block, capacity, record);
  return result;
}

}  // namespace

std::int32_t adapter_get(AdapterContext* ctx, Ltv* record) {
  if (ctx == nullptr || record == nullptr) return UIL_FAILURE;
  rz::wire::RequestBlock& block = ctx->data_block;
  block.command = rz::wire::kCmdGetRecord;
  block.length = block_length_of(record);
  block.type = record->type;
  if (record->length != 0) {
    const std::uint16_t words =
        std::min<std::uint16_t>(record->length - 1, kReadInputWords);
    std::memcpy(block.data, ltv_data(record), 2u * words);
  }
  return exchange_record(ctx, record);
}

std::int32_t adapter_put(AdapterContext* ctx, Ltv* record) {
  if (ctx == nullptr || record == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  rz::wire::RequestBlock& block = ctx->data_block;
  block.command = rz::wire::kCmdPutRecord;
  block.length = block_length_of(record);
  block.type = record->type;
  const std::size_t sent = block.length != 0 ? 2u * (block.length - 1u) : 0;
  std::memcpy(block.data, ltv_data(record), sent);
  const std::int32_t result = exchange_record(ctx, record);
  // Written records may carry keys (default keys, the stored key text):
  // nothing of them stays behind in the connection's block.
  std::memset(block.data, 0, sent);
  return result;
}

}  // namespace rz::driver
