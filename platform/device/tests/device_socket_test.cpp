// The device transport over a real socket, against an in-test peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/tests/test_peer.h"
#include "platform/device/wire.h"
#include "platform/os/device_root.h"
#include "tests/support/temp_device_root.h"

namespace rz::device {
namespace {

using std::chrono::milliseconds;
using testing::PeerAction;
using testing::TestPeer;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kCode = 0x170002;
constexpr std::uint32_t kSentinel = 0xdeadbeef;

// Uses the wire encoder, so the malformed cases below can start from a well-formed message.
Bytes reply(bool ok, std::uint32_t returned, const Bytes& output) {
  Bytes msg;
  wire::encode_reply(msg, ok, returned, output);
  return msg;
}

// Answers with the output buffer as sent, each byte plus one, and returned = m / 2.
PeerAction increment_output(std::span<const std::uint8_t> request) {
  const auto req = wire::decode_request(request);
  // A request that does not decode ends the connection, which the caller sees as a failed call.
  if (!req) return PeerAction::close();
  Bytes out(req->output.begin(), req->output.end());
  for (auto& b : out) ++b;
  // For example, an 8204-byte buffer comes back with returned = 4102, which stays within the
  // buffer.
  return PeerAction::send(reply(true, static_cast<std::uint32_t>(out.size() / 2), out));
}

class DeviceSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before a peer can create its socket in it.
    const rz::Status made = rz::os::ensure_private_dir(root_ / "dev");
    ASSERT_TRUE(made) << made.message();
    // Overrides the environment, so the timeout is the same on each machine; TearDown forgets it,
    // as the setting is process-wide.
    set_reply_timeout_ms(2000);
  }
  void TearDown() override { clear_reply_timeout_ms(); }

  std::unique_ptr<TestPeer> start_peer(testing::PeerScript script) {
    // The socket's file name is the device name without its colon, so opening "TST0:" finds it.
    auto peer = std::make_unique<TestPeer>(root_ / "dev" / "TST0", std::move(script));
    // A fatal ASSERT needs a function returning void, so this one records the failure and carries
    // on.
    EXPECT_TRUE(peer->listening());
    return peer;
  }
  static Handle open_device(const char16_t* name = u"TST0:") {
    return open(name, kGenericRead, kShareRead | kShareWrite, kOpenExisting);
  }

  rz::testing::TempDeviceRoot root_;
};

TEST_F(DeviceSocket, CallSendsOneRequestAndTakesTheReply) {
  struct Case {
    std::uint32_t in_size, out_size;
  };
  // Covers empty buffers, a single byte, unequal sizes and large messages, one after another on
  // the same connection.
  constexpr Case kCases[] = {{0, 0}, {4, 8204}, {1, 1}, {65536, 65536}};
  auto peer = start_peer(increment_output);
  const Handle h = open_device();
  ASSERT_NE(h, kInvalidHandle);
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "in " << c.in_size << " out " << c.out_size);
    Bytes in(c.in_size), out(c.out_size);
    // The two buffers get different patterns, wrapping at 256, so swapped or shifted bytes show.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 3);
    // Kept because the call overwrites out, while the request must carry the contents from before
    // the call.
    const Bytes out_before = out;
    std::uint32_t returned = kSentinel;
    ASSERT_TRUE(io_control(h, kCode, in.data(), c.in_size, out.data(), c.out_size, &returned));
    EXPECT_EQ(returned, c.out_size / 2);
    Bytes expected_out = out_before;
    for (auto& b : expected_out) ++b;
    EXPECT_EQ(out, expected_out);
    Bytes expected_request;
    wire::encode_request(expected_request, kCode, in, out_before);
    EXPECT_EQ(peer->requests().back(), expected_request);
  }
  // One message per call: nothing was sent twice or split.
  EXPECT_EQ(peer->requests().size(), std::size(kCases));
  EXPECT_TRUE(close(h));
}

TEST_F(DeviceSocket, PeerFailureFlagFailsTheCallButDeliversTheBuffer) {
  auto peer = start_peer([](auto) { return PeerAction::send(reply(false, 2, {7, 7, 7, 7})); });
  const Handle h = open_device();
  std::array<std::uint8_t, 4> out{1, 2, 3, 4};
  std::uint32_t returned = kSentinel;
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, out.data(), 4, &returned));
  // The buffer is copied before the flag is looked at, so a failed call still delivers the bytes
  // and the count of 2.
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{7, 7, 7, 7}));
  EXPECT_EQ(returned, 2u);
  close(h);
}

TEST_F(DeviceSocket, MalformedReplyFailsWithoutTouchingTheBuffer) {
  // Each reply answers a call with an 8-byte output buffer.
  struct Case {
    const char* what;
    Bytes msg;
  };
  // A well-formed reply here is 16 bytes: a 4-byte flag, a 4-byte returned count and 8 bytes of
  // output. The receive buffer has 17, so a longer message is cut to 17 and still shows as the
  // wrong size.
  const Case kCases[] = {
      {"header cut", {1, 0, 0, 0, 8, 0, 0}},
      {"flag neither 0 nor 1", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"output one byte short", reply(true, 7, Bytes(7))},
      {"output one byte long", reply(true, 8, Bytes(9))},
      {"no output", reply(true, 0, {})},
      {"returned more than the buffer",
       [] {
         Bytes m = reply(true, 8, Bytes(8));
         // Byte 4 is the first of the returned count; this raises it from 8 to 9, one past the
         // buffer, and leaves the length correct.
         m[4] = 9;
         return m;
       }()},
      {"far too long", Bytes(wire::kMaxMessage, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Declared before the peer, whose script refers to it, so it is destroyed after the peer.
    int calls = 0;
    auto peer = start_peer([&](auto request) {
      // The first request gets the bad reply and the next a good one, which tests that the
      // connection survived.
      return calls++ == 0 ? PeerAction::send(c.msg) : increment_output(request);
    });
    const Handle h = open_device();
    ASSERT_NE(h, kInvalidHandle);
    std::array<std::uint8_t, 8> out;
    out.fill(0xee);
    std::uint32_t returned = kSentinel;
    EXPECT_FALSE(io_control(h, kCode, nullptr, 0, out.data(), 8, &returned));
    EXPECT_EQ(returned, 0u);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](auto b) { return b == 0xee; }));
    // A whole message was taken, so the connection is still in step.
    EXPECT_TRUE(io_control(h, kCode, nullptr, 0, out.data(), 8, &returned));
    // 0xee plus one: the second request carried the buffer just as the failed call had left it.
    EXPECT_EQ(out[0], 0xef);
    EXPECT_TRUE(close(h));
  }
}

TEST_F(DeviceSocket, PeerClosingOnARequestFailsThisAndLaterCalls) {
  auto peer = start_peer([](auto) { return PeerAction::close(); });
  const Handle h = open_device();
  ASSERT_NE(h, kInvalidHandle);
  std::uint32_t out = kSentinel, returned = kSentinel;
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, &out, 4, &returned));
  EXPECT_EQ(out, kSentinel);
  EXPECT_EQ(returned, 0u);
  // The first failure closed the client's socket, so this call returns before sending and the
  // peer's count stays at 1.
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, &out, 4, &returned));
  EXPECT_EQ(peer->requests().size(), 1u);
  EXPECT_TRUE(close(h));
}

TEST_F(DeviceSocket, PeerGoneBeforeTheCallFailsWithoutASignal) {
  auto peer = start_peer(increment_output);
  const Handle h = open_device();
  ASSERT_NE(h, kInvalidHandle);
  peer.reset();  // closes the accepted connection: sends now hit a dead socket
  std::uint32_t out = kSentinel, returned = kSentinel;
  // The send uses MSG_NOSIGNAL, so a dead connection gives an error; otherwise SIGPIPE would end
  // the test process.
  EXPECT_FALSE(io_control(h, kCode, &out, 4, &out, 4, &returned));
  EXPECT_EQ(out, kSentinel);
  EXPECT_EQ(returned, 0u);
  EXPECT_TRUE(close(h));
}

TEST_F(DeviceSocket, TimeoutFailsTheCallAndALateReplyIsNeverTaken) {
  // Short, so the test need not sit out the 2000 ms set in SetUp.
  set_reply_timeout_ms(50);
  auto peer = start_peer([](auto) { return PeerAction::ignore(); });
  const Handle h = open_device();
  ASSERT_NE(h, kInvalidHandle);
  std::uint32_t out = kSentinel, returned = kSentinel;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, &out, 4, &returned));
  // The start is taken before the call sets its deadline, and the time left is rounded up to whole
  // milliseconds, so the wait cannot fall below 50.
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(50));
  EXPECT_EQ(out, kSentinel);
  EXPECT_EQ(returned, 0u);

  // The answer to the first call comes now; it must not become the answer
  // to the next one.
  EXPECT_FALSE(peer->send_late(reply(true, 4, {1, 2, 3, 4})));
  // Raised so that a call which did wait would take about 2000 ms and break the 1000 ms bound
  // below.
  set_reply_timeout_ms(2000);
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, &out, 4, &returned));
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1000));  // at once, no wait
  EXPECT_EQ(out, kSentinel);
  EXPECT_EQ(peer->requests().size(), 1u);
  EXPECT_TRUE(close(h));
}

TEST_F(DeviceSocket, RequestTooLargeForTheWireIsNotSent) {
  auto peer = start_peer(increment_output);
  const Handle h = open_device();
  // The output buffer travels in the request along with the control code, so a buffer of
  // kMaxMessage bytes already puts the message over the limit.
  Bytes out(wire::kMaxMessage, 0x11);
  std::uint32_t returned = kSentinel;
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, out.data(), static_cast<std::uint32_t>(out.size()),
                          &returned));
  EXPECT_EQ(returned, 0u);
  EXPECT_EQ(out[0], 0x11);
  std::uint8_t small = 1;
  // The refusal came before anything was sent, so the connection is kept and the peer sees just
  // this second request.
  EXPECT_TRUE(io_control(h, kCode, nullptr, 0, &small, 1, &returned));
  EXPECT_EQ(peer->requests().size(), 1u);
  close(h);
}

TEST_F(DeviceSocket, OpenRefusesBadNamesAndMissingDevices) {
  auto peer = start_peer(increment_output);
  // In order: no colon, an empty name, two names with a slash, and a name with no socket. The
  // "../dev/" one would lead back to the live peer if slashes were let through.
  constexpr const char16_t* kBad[] = {u"TST0", u":", u"dev/TST0:", u"../dev/TST0:", u"NONE:"};
  for (std::size_t i = 0; i < std::size(kBad); ++i) {
    SCOPED_TRACE(::testing::Message() << "name " << i);
    EXPECT_EQ(open_device(kBad[i]), kInvalidHandle);
  }
  EXPECT_EQ(open_device(nullptr), kInvalidHandle);
  const Handle h = open_device(u"tst0:");  // device names ignore case
  EXPECT_NE(h, kInvalidHandle);
  EXPECT_TRUE(close(h));
}

TEST_F(DeviceSocket, ClosedHandleFails) {
  auto peer = start_peer(increment_output);
  const Handle h = open_device();
  // A second connection to the same peer; closing the first must leave it working, as the last
  // call checks.
  const Handle h2 = open_device();
  ASSERT_NE(h, kInvalidHandle);
  EXPECT_NE(h, h2);
  EXPECT_TRUE(close(h));
  // The first close removed the handle from the table, and its number is not given out again.
  EXPECT_FALSE(close(h));
  std::uint32_t out = kSentinel, returned = kSentinel;
  EXPECT_FALSE(io_control(h, kCode, nullptr, 0, &out, 4, &returned));
  EXPECT_EQ(returned, 0u);
  EXPECT_FALSE(close(kInvalidHandle));
  EXPECT_TRUE(io_control(h2, kCode, nullptr, 0, &out, 4, &returned));
  EXPECT_TRUE(close(h2));
}

TEST_F(DeviceSocket, CallsFromTwoThreadsEachGetTheirOwnReply) {
  // The peer answers with returned = the control code, so a crossed reply shows.
  auto peer = start_peer([](auto request) {
    const auto req = wire::decode_request(request);
    // io_control() rejects a count above the output size, so the codes must not exceed 64; the
    // largest used is 32 + 31 = 63.
    return PeerAction::send(reply(true, req->code, Bytes(req->output.size())));
  });
  const Handle h = open_device();
  std::atomic<int> crossed{0};
  // The first thread uses codes 0 to 31 and the second 32 to 63, so a reply meant for the other
  // thread cannot match. The lock held per handle keeps each request paired with its reply.
  auto worker = [&](std::uint32_t base) {
    for (std::uint32_t i = 0; i < 200; ++i) {
      std::array<std::uint8_t, 64> out{};
      std::uint32_t returned = kSentinel;
      const std::uint32_t code = base + i % 32;
      if (!io_control(h, code, nullptr, 0, out.data(), 64, &returned) || returned != code)
        ++crossed;
    }
  };
  std::thread a(worker, 0), b(worker, 32);
  a.join();
  b.join();
  EXPECT_EQ(crossed.load(), 0);
  // Both threads have been joined, so no call is using the handle.
  close(h);
}

TEST(DeviceTimeoutSetting, ComesFromTheEnvironmentUnlessSet) {
  struct Case {
    const char* env;
    std::uint32_t expected;
  };
  // An empty variable counts as unset. A minus sign, trailing text or a number too big for 32 bits
  // gives the default, not a partly parsed value.
  constexpr Case kCases[] = {{"250", 250},  {"", 3000},   {"abc", 3000},
                             {"12x", 3000}, {"-5", 3000}, {"99999999999", 3000}};
  // A setting left in place would hide the environment from the cases below.
  clear_reply_timeout_ms();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.env);
    ::setenv("RZ_DEVICE_TIMEOUT_MS", c.env, 1);
    EXPECT_EQ(reply_timeout_ms(), c.expected);
  }
  ::unsetenv("RZ_DEVICE_TIMEOUT_MS");
  EXPECT_EQ(reply_timeout_ms(), 3000u);
  set_reply_timeout_ms(40);
  ::setenv("RZ_DEVICE_TIMEOUT_MS", "250", 1);
  // The stored 40 wins over the 250 in the environment; once it is cleared, 250 shows, since the
  // variable is read on each query.
  EXPECT_EQ(reply_timeout_ms(), 40u);
  clear_reply_timeout_ms();
  EXPECT_EQ(reply_timeout_ms(), 250u);
  ::unsetenv("RZ_DEVICE_TIMEOUT_MS");
}

}  // namespace
}  // namespace rz::device
