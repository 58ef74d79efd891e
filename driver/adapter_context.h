#pragma once
// AdapterContext: one connection to the card driver's management device
// "UIL0:", and the operations of its life:
//
//   adapter_open -> [adapter_claim / adapter_release]* and requests
//   (requests.h) -> [adapter_disconnect] -> adapter_close
//
// Every operation returns 0 or a UIL_* code (uil_codes.h) or a status the
// driver passed through. A context is used by one thread at a time; nothing
// here locks. Both request blocks live in the context, so no request
// allocates.

#include <cstdint>

#include "platform/device/device.h"
#include "wire/request_block.h"

namespace rz::driver {

inline constexpr char16_t kDeviceName[] = u"UIL0:";
inline constexpr std::uint32_t kDeviceNameUnits = 8;
inline constexpr std::uint32_t kInstanceKeyUnits = 128;  // 127 characters + terminator
inline constexpr std::uint32_t kOemCodeUnits = 4;        // 3 characters + terminator

// Fields in the driver channel's order.
struct AdapterContext {
  char16_t device_name[kDeviceNameUnits];  // always "UIL0:"
  std::uint32_t bytes_returned;            // of every device-control call of this context
  std::uint32_t control_header;            // 0xFF020401, set before each control exchange
  rz::wire::RequestBlock control_block;    // connect/disconnect: claim and release
  char16_t instance_key[kInstanceKeyUnits];  // registry key of the instance found, or empty
  char16_t oem_code[kOemCodeUnits];          // inserted into driver instance names ("ZEB")
  rz::wire::RequestBlock data_block;       // every other request and the final disconnect
  std::int32_t connected;                  // nonzero from a connect until the final disconnect
  rz::device::Handle device;               // kInvalidHandle when none is held
  std::uint32_t attached;                  // control-block connects since the last release
  std::int32_t open_result;                // code of adapter_open (0 on success)
};

// Allocates and opens a connection: up to ten connect tries, 100 ms apart
// while the driver is in use, then the driver compatibility check.
// Returns:
//   0                   *out holds a connected context, driver released;
//   UIL_ERR_NO_DRV 66   the device did not open, a call failed or the driver
//                       gave a zero connection handle; *out is cleared;
//   UIL_FAILURE 255     no out pointer or no memory; *out cleared;
//   anything else       (UIL_ERR_IN_USE 68, UIL_ERR_INCOMP_DRV 65, a driver
//                       status) *out holds the context with that open
//                       result; release it with adapter_close.
std::int32_t adapter_open(const char16_t* instance_key, const char16_t* oem_code,
                          AdapterContext** out);

// Control-block connect: takes the driver for this client. Returns 255
// without a context, the open result when it is nonzero, else the driver's
// status (68 while another client holds the driver; 69 when the call
// itself failed).
std::int32_t adapter_claim(AdapterContext* ctx);

// Control-block disconnect. 255 without a context or without a claim
// (attached 0), else the driver's status.
std::int32_t adapter_release(AdapterContext* ctx);

// Final disconnect on the data block, then closes the device. Returns 255
// without a context, else 0 whatever the driver answered.
std::int32_t adapter_disconnect(AdapterContext* ctx);

// Releases a claim still held, closes the device, frees the context and
// clears *ctx. Nothing happens for an empty pointer.
void adapter_close(AdapterContext** ctx);

}  // namespace rz::driver
