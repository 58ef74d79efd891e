#pragma once
// The client side of one device socket: a Handler that sends each
// device-control call as one request message and waits, bounded by the reply
// timeout, for the one reply message.

#include <filesystem>
#include <memory>

#include "platform/device/device.h"

namespace rz::device::detail {

// Connects to the device socket at path; nullptr when it does not connect.
std::unique_ptr<Handler> connect_socket_device(const std::filesystem::path& path);

}  // namespace rz::device::detail
