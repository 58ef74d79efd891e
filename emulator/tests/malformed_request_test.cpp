// Requests that break the message layout or the block's rules get a failed
// call or an error status, never a crash or a write past a buffer.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "emulator/control_protocol.h"
#include "emulator/le.h"
#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "emulator/unix_socket.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

// A raw connection to the device socket: messages as given.
class RawDevice {
 public:
  // Goes to the socket without the device calls, so a test decides each byte that is sent.
  RawDevice() : fd_(connect_to(device_socket_path())) {}
  ~RawDevice() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The reply; empty when the peer closed the connection instead.
  std::vector<std::uint8_t> call(const std::vector<std::uint8_t>& msg) {
    // With MSG_NOSIGNAL a closed peer makes the send fail the check; without it, SIGPIPE would end
    // the test program.
    EXPECT_EQ(::send(fd_, msg.data(), msg.size(), MSG_NOSIGNAL), static_cast<ssize_t>(msg.size()));
    pollfd p{fd_, POLLIN, 0};
    // Limits the wait to 5 seconds, so a missing reply is a failed test and not a hang.
    EXPECT_EQ(::poll(&p, 1, 5000), 1);
    std::vector<std::uint8_t> reply(300000);
    const ssize_t n = ::recv(fd_, reply.data(), reply.size(), 0);
    // A closed connection (0) and a failed read (-1) both give the empty reply.
    reply.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return reply;
  }

 private:
  int fd_;
};

// Lays out the control code, the input size, the input, the output size and the output. With the
// four header bytes as input, the output size is at 12 and the output starts at 16.
std::vector<std::uint8_t> message(std::uint32_t code, std::vector<std::uint8_t> input,
                                  std::vector<std::uint8_t> output) {
  std::vector<std::uint8_t> m(8);
  le::put32(m, 0, code);
  le::put32(m, 4, static_cast<std::uint32_t>(input.size()));
  m.insert(m.end(), input.begin(), input.end());
  const std::size_t at = m.size();
  m.resize(at + 4);
  le::put32(m, at, static_cast<std::uint32_t>(output.size()));
  m.insert(m.end(), output.begin(), output.end());
  return m;
}

const std::vector<std::uint8_t> kHeader = {0x01, 0x04, 0x02, 0xFF};

// A connect block, zeroed.
std::vector<std::uint8_t> connect_block(std::size_t size = wire::kBlockSize) {
  std::vector<std::uint8_t> b(size, 0);
  // The length field at 8 gets the 2 that a connect carries. A block too short to hold the field
  // stays zero.
  if (size >= 10) le::put16(b, 8, 2);
  return b;
}

class MalformedRequestTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_;
};

TEST_F(MalformedRequestTest, MessagesThatBreakTheLayoutFailTheCall) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> msg;
    std::size_t reply_output;  // bytes of output in the failure reply
  };
  std::vector<std::uint8_t> lying = message(wire::kControlCode, kHeader, connect_block());
  // The size says 100000 while four bytes of input follow, so a reader that believed it would run
  // past the end.
  le::put32(lying, 4, 100000);  // input size beyond the message
  // The expected output is 0 where the message cannot be split into its parts or has no output.
  // Where the layout holds but the contents are wrong, the whole output is expected back.
  const Case cases[] = {
      {"five bytes", {1, 2, 3, 4, 5}, 0},
      {"input size beyond the message", lying, 0},
      {"larger than any message", std::vector<std::uint8_t>(2 * 65536 + 100, 0), 0},
      {"wrong control code", message(0x170003, kHeader, connect_block()), wire::kBlockSize},
      {"wrong header word", message(wire::kControlCode, {0x01, 0x04, 0x02, 0xFE}, connect_block()),
       wire::kBlockSize},
      {"no header word", message(wire::kControlCode, {}, connect_block()), wire::kBlockSize},
      {"header word and more",
       message(wire::kControlCode, {0x01, 0x04, 0x02, 0xFF, 0}, connect_block()), wire::kBlockSize},
      {"output smaller than a block", message(wire::kControlCode, kHeader, connect_block(100)),
       100},
      {"no output", message(wire::kControlCode, kHeader, {}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new connection for each case, so what one bad message does to its connection cannot affect
    // the next case.
    RawDevice dev;
    const auto reply = dev.call(c.msg);
    // A reply is the result word, the returned count and then the output buffer.
    ASSERT_EQ(reply.size(), 8 + c.reply_output);
    EXPECT_EQ(le::get32(reply, 0), 0u) << "the call failed";
    EXPECT_EQ(le::get32(reply, 4), 0u) << "nothing returned";
    // The output is the last part of a message, so counting back from the end finds it whatever
    // the input size was.
    const std::size_t out_at = c.msg.size() - c.reply_output;
    EXPECT_TRUE(std::equal(reply.begin() + 8, reply.end(),
                           c.msg.begin() + static_cast<std::ptrdiff_t>(out_at)))
        << "the buffer comes back as it was";
  }
}

TEST_F(MalformedRequestTest, AnOutputBufferLargerThanABlockKeepsItsTail) {
  RawDevice dev;
  std::vector<std::uint8_t> out = connect_block(wire::kBlockSize + 40);
  // A marker in the 40 bytes after the block shows whether the driver writes past it.
  std::fill(out.begin() + wire::kBlockSize, out.end(), 0x77);
  const auto reply = dev.call(message(wire::kControlCode, kHeader, out));
  ASSERT_EQ(reply.size(), 8 + out.size());
  EXPECT_EQ(le::get32(reply, 0), 1u);
  // The count covers the block alone, although the reply carries the whole larger buffer.
  EXPECT_EQ(le::get32(reply, 4), wire::kBlockSize);
  EXPECT_NE(le::get32(reply, 8), 0u) << "a handle";
  EXPECT_TRUE(std::all_of(reply.end() - 40, reply.end(), [](std::uint8_t b) { return b == 0x77; }));
}

TEST_F(MalformedRequestTest, LengthsBeyondTheBlockAnswerTheLengthStatus) {
  auto c = testing::connected_client();
  struct Case {
    const char* what;
    std::uint16_t command, length, type;
  };
  constexpr Case kCases[] = {
      {"read of 4098 words", wire::kCmdGetRecord, 4098, rec::kPortStatus},
      {"read of 65535 words", wire::kCmdGetRecord, 0xFFFF, rec::kMailbox},
      {"write of 5000 words", wire::kCmdPutRecord, 5000, rec::kOwnChannel},
      {"write of no words", wire::kCmdPutRecord, 0, rec::kOwnChannel},
      {"message of 8193 bytes", wire::kCmdSendDiag, 8193, 0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.what);
    // The block is built by hand because put() and diag() take the length from their data and
    // could not send these values.
    wire::RequestBlock b = c->block(k.command, k.length, k.type);
    // Unlike a broken layout, a bad length does not fail the call: the exchange succeeds and the
    // error is in the block's status.
    ASSERT_TRUE(c->exchange(b));
    EXPECT_EQ(b.status, status::kLength);
  }
  // The channel still has its first value, so neither refused write touched it, and the connection
  // goes on working.
  EXPECT_EQ(c->get(rec::kOwnChannel, 2).data, Words{10});
}

TEST_F(MalformedRequestTest, ADeviceThatStopsReadingStallsOnlyItself) {
  std::vector<std::uint8_t> read = connect_block();
  // Turns the connect block into a read by changing the command field at 6; the handle before it
  // stays 0.
  le::put16(read, 6, wire::kCmdGetRecord);  // on handle 0: answered with an error status
  const auto msg = message(wire::kControlCode, kHeader, read);
  // Requests without reading a single reply: the emulator stops reading
  // this connection once its replies pile up.
  const int fd = connect_to(device_socket_path());
  // The sends must not block: once the emulator stops reading and the buffers fill, a blocking
  // send would hang the test itself.
  set_nonblocking(fd);
  int sent = 0;
  for (int i = 0; i < 400; ++i) {
    // A failed send means the connection is full, which ends the loop early; 400 is the most it
    // tries.
    if (::send(fd, msg.data(), msg.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) break;
    ++sent;
  }
  EXPECT_GT(sent, 0);
  // The first connection is still open with its replies unread while a second device and the
  // control interface get their answers.
  auto other = testing::connected_client();
  EXPECT_EQ(other->get(rec::kPortStatus, 2).status, status::kSuccess);
  EXPECT_TRUE(emu_.ctl({"time"}).ok);
  ::close(fd);
}

}  // namespace
}  // namespace rz::emu
