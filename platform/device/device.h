#pragma once
// Stream devices of the platform ("NAME:"). Opening "NAME:" connects an
// AF_UNIX SOCK_SEQPACKET socket to $RZ_ROOT/dev/NAME (colon dropped); one
// device-control call is one request message and one reply message (see
// wire.h). A dead peer, a short or malformed reply, or no reply within the
// reply timeout fails the call; it never hangs and never writes past the
// caller's output buffer.
//
// Tests may route a device name to an in-process Handler instead (route()).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace rz::device {

using Handle = std::uintptr_t;
inline constexpr Handle kInvalidHandle = ~Handle{0};

// Access, share and disposition values of the platform's file-open call.
inline constexpr std::uint32_t kGenericRead = 0x80000000u;
inline constexpr std::uint32_t kGenericWrite = 0x40000000u;
inline constexpr std::uint32_t kShareRead = 1;
inline constexpr std::uint32_t kShareWrite = 2;
inline constexpr std::uint32_t kOpenExisting = 3;

// Opens the device "NAME:"; kInvalidHandle when it does not open. NAME is
// the text before the first colon; a name without a colon, an empty NAME or
// one containing a slash does not open. Handles are small integers, not
// reused within a process.
Handle open(const char16_t* name, std::uint32_t access, std::uint32_t share,
            std::uint32_t disposition);

// One device-control call. false when the call failed (no such handle, peer
// gone, timeout, malformed reply, or the peer reported failure); *returned
// (when given) holds the bytes returned, never more than out_size.
//
// When no well-formed reply arrives (send error, peer gone, timeout, a reply
// of the wrong size or returning more than out_size) out is left as it was
// and *returned is 0. A reply with the failure flag still carries the buffer
// after the call; it is copied into out, as a driver writes the caller's
// buffer in place. After a timeout or a transport error the connection is
// closed, since a late reply would otherwise be taken as the answer to the
// next call: the handle stays open until close(), but every later call on it
// fails at once.
bool io_control(Handle h, std::uint32_t code, const void* in, std::uint32_t in_size,
                void* out, std::uint32_t out_size, std::uint32_t* returned);

// Closes the device; false for a handle that is not open.
bool close(Handle h);

// Bound on the wait for one reply. Default 3000 ms, or RZ_DEVICE_TIMEOUT_MS
// (an open device uses the value it had when the device was opened); what
// set_reply_timeout_ms() sets applies to every device from its next call.
void set_reply_timeout_ms(std::uint32_t ms);
std::uint32_t reply_timeout_ms();
// Forgets set_reply_timeout_ms(): back to RZ_DEVICE_TIMEOUT_MS or the default.
void clear_reply_timeout_ms();

// In-process device for tests: every open of a routed name creates one
// handler from the factory (returning nullptr makes that open fail); the
// handler lives until the handle is closed.
class Handler {
 public:
  virtual ~Handler() = default;
  // Same contract as io_control(); out is the caller's output buffer,
  // already holding its current contents.
  virtual bool control(std::uint32_t code, std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out, std::uint32_t* returned) = 0;
};
using HandlerFactory = std::function<std::unique_ptr<Handler>()>;

void route(std::u16string_view name, HandlerFactory factory);  // name as opened, e.g. u"UIL0:"
void unroute(std::u16string_view name);

}  // namespace rz::device
