#include <new>

#include "driver/adapter_context.h"
#include "driver/device_calls.h"
#include "driver/driver_check.h"
#include "driver/uil_codes.h"
#include "platform/os/clock.h"
#include "platform/text/wide_string.h"

namespace rz::driver {
namespace {

constexpr int kConnectTries = 10;
constexpr std::uint32_t kInUseWaitMs = 100;  // so an open waits one second at most

// One try: open the device and send a connect on the control block. Status,
// type and data are left as they are: zero in a fresh context, the previous
// try's reply on a retry. false when the device did not open.
bool open_and_connect(AdapterContext& ctx, rz::device::Handle* opened) {
  rz::text::wcopy(ctx.device_name, kDeviceNameUnits, kDeviceName);
  const rz::device::Handle h =
      rz::device::open(ctx.device_name, rz::device::kGenericRead,
                       rz::device::kShareRead | rz::device::kShareWrite, rz::device::kOpenExisting);
  if (h == rz::device::kInvalidHandle) return false;
  ctx.control_block.command = rz::wire::kCmdConnect;
  ctx.control_block.length = 2;
  detail::exchange(ctx, h, ctx.control_block, rz::wire::kBlockSize);
  ++ctx.attached;
  *opened = h;
  return true;
}

// Connects, retrying while another client holds the driver.
std::int32_t connect_with_retries(AdapterContext& ctx) {
  for (int attempt = 1;; ++attempt) {
    ctx.data_block.handle = 0;
    rz::device::Handle h = rz::device::kInvalidHandle;
    if (!open_and_connect(ctx, &h)) return UIL_ERR_NO_DRV;
    const std::int32_t status = ctx.control_block.status;
    if (status == UIL_SUCCESS) {
      ctx.device = h;
      ctx.data_block.handle = ctx.control_block.handle;
      ctx.connected = 1;
      return UIL_SUCCESS;
    }
    rz::device::close(h);
    if (status != UIL_ERR_IN_USE) return status;
    rz::os::sleep_ms(kInUseWaitMs);
    if (attempt == kConnectTries) return UIL_ERR_IN_USE;
  }
}

AdapterContext* new_context() {
  auto* ctx = new (std::nothrow) AdapterContext{};  // zero-filled
  if (ctx != nullptr) ctx->device = rz::device::kInvalidHandle;
  return ctx;
}

}  // namespace

std::int32_t adapter_open(const char16_t* instance_key, const char16_t* oem_code,
                          AdapterContext** out) {
  if (out == nullptr) return UIL_FAILURE;
  *out = new_context();
  AdapterContext* ctx = *out;
  if (ctx == nullptr) return UIL_FAILURE;
  rz::text::wcopy(ctx->instance_key, kInstanceKeyUnits, instance_key ? instance_key : u"");
  rz::text::wcopy(ctx->oem_code, kOemCodeUnits, oem_code ? oem_code : u"");

  std::int32_t result = connect_with_retries(*ctx);
  if (result == UIL_SUCCESS && ctx->data_block.handle == 0) {
    ctx->connected = 0;
    detail::close_device(*ctx);
    result = UIL_ERR_NO_DRV;
  }
  if (result == UIL_SUCCESS) result = adapter_check_driver(ctx);

  ctx->open_result = result;
  if (result == UIL_SUCCESS) {
    adapter_release(ctx);
  } else if (result == UIL_ERR_NO_DRV) {
    detail::close_device(*ctx);
    delete ctx;
    *out = nullptr;
  }
  return result;
}

}  // namespace rz::driver
