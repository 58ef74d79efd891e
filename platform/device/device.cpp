#include "platform/device/device.h"

#include <string>

#include "platform/device/handle_table.h"
#include "platform/device/routes.h"
#include "platform/device/socket_device.h"

namespace rz::device {
namespace {

// "NAME:" gives NAME; nothing for a name without a colon, with an empty
// NAME, or with a NAME that would leave the device folder.
std::u16string device_base_name(std::u16string_view name) {
  const auto colon = name.find(u':');
  if (colon == std::u16string_view::npos || colon == 0) return {};
  const auto base = name.substr(0, colon);
  if (base.find_first_of(u"/\\") != std::u16string_view::npos) return {};
  if (base == u"." || base == u"..") return {};
  return std::u16string(base);
}

std::unique_ptr<Handler> open_handler(std::u16string_view name) {
  const std::u16string base = device_base_name(name);
  if (base.empty()) return nullptr;
  if (auto factory = detail::find_route(name)) return factory();
  return detail::connect_socket_device(u"\\dev\\" + base);
}

}  // namespace

Handle open(const char16_t* name, std::uint32_t /*access*/, std::uint32_t /*share*/,
            std::uint32_t /*disposition*/) {
  if (!name) return kInvalidHandle;
  auto handler = open_handler(name);
  if (!handler) return kInvalidHandle;
  return detail::handle_table().add(std::move(handler));
}

bool io_control(Handle h, std::uint32_t code, const void* in, std::uint32_t in_size, void* out,
                std::uint32_t out_size, std::uint32_t* returned) {
  std::uint32_t got = 0;
  bool ok = false;
  const auto dev = detail::handle_table().find(h);
  if (dev && (in || in_size == 0) && (out || out_size == 0)) {
    std::lock_guard lock(dev->mu);
    ok = dev->handler->control(code, {static_cast<const std::uint8_t*>(in), in_size},
                               {static_cast<std::uint8_t*>(out), out_size}, &got);
  }
  if (got > out_size) {  // a handler that claims more than the buffer holds failed
    ok = false;
    got = 0;
  }
  if (returned) *returned = got;
  return ok;
}

bool close(Handle h) { return detail::handle_table().remove(h); }

}  // namespace rz::device
