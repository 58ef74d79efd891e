#include "driver/requests.h"

#include <algorithm>
#include <cstring>

#include "driver/exchange.h"
#include "driver/uil_codes.h"

namespace rz::driver {
namespace {

// The channel refuses the action codes the driver does not know, unsent.
bool action_accepted(std::uint32_t code) {
  const auto& accepted = rz::wire::action::kAccepted;
  return std::find(std::begin(accepted), std::end(accepted), code) != std::end(accepted);
}

// Fills the command fields of the data block and sends it.
std::int32_t send(AdapterContext* ctx, std::uint16_t command, std::uint16_t length,
                  std::uint16_t type) {
  rz::wire::RequestBlock& block = ctx->data_block;
  block.command = command;
  block.length = length;
  block.type = type;
  std::uint32_t size = rz::wire::kBlockSize;
  return adapter_request(ctx, &size, &block);
}

}  // namespace

std::int32_t adapter_request(AdapterContext* ctx, std::uint32_t* size,
                             rz::wire::RequestBlock* block) {
  if (ctx == nullptr || size == nullptr || block == nullptr) return UIL_FAILURE;
  block->status = UIL_SUCCESS;
  const bool ok = detail::exchange(*ctx, ctx->device, *block, *size);
  *size = ctx->bytes_returned;
  return ok ? block->status : UIL_ERR_NO_DRV;
}

std::int32_t adapter_action(AdapterContext* ctx, std::uint32_t code) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  if (!action_accepted(code)) return UIL_FAILURE;
  return send(ctx, rz::wire::kCmdAction, rz::wire::kActionLength,
              static_cast<std::uint16_t>(code));
}

std::int32_t adapter_send_diag(AdapterContext* ctx, const void* data, std::uint32_t length,
                               std::uint16_t type) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (!ctx->connected) return UIL_ERR_NO_DRV;
  const auto bytes = static_cast<std::uint16_t>(
      std::min<std::uint32_t>(length, rz::wire::kBlockDataSize));
  if (data != nullptr) std::memcpy(ctx->data_block.data, data, bytes);
  return send(ctx, rz::wire::kCmdSendDiag, bytes, type);
}

}  // namespace rz::driver
