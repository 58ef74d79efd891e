#pragma once
// The client side of one device socket: a Handler that sends each
// device-control call as one request message and waits, bounded by the reply
// timeout, for the one reply message.

#include <memory>
#include <string_view>

#include "platform/device/device.h"

namespace rz::device::detail {

// Connects to the device socket at platform_path ("\dev\NAME"), looked up
// as the device compares names; nullptr when it does not connect.
std::unique_ptr<Handler> connect_socket_device(std::u16string_view platform_path);

}  // namespace rz::device::detail
