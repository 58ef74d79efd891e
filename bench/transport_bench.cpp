// The transport floor: a raw SOCK_SEQPACKET echo of the messages one
// device-control call exchanges, with the peer in a child process as the card
// emulator is (same message sizes; both children inherit this process's CPU
// set and are placed by the scheduler alike), against the same call through
// the platform's device layer, to an echo server process and to the card
// emulator (a record read of the request block, as the driver channel sends
// it).

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "bench/calls_bench.h"
#include "bench/calls_fixture.h"
#include "platform/device/device.h"
#include "wire/request_block.h"

namespace rz::bench {
namespace {

constexpr std::size_t kRequestMessage = 16 + rz::wire::kBlockSize;  // code, n, header, m, block
constexpr std::size_t kReplyMessage = 8 + rz::wire::kBlockSize;     // ok, returned, block
constexpr std::uint16_t kChannelRecord = 0xFC03;

rz::device::Handle open_device(const char16_t* name) {
  return rz::device::open(name, rz::device::kGenericRead,
                          rz::device::kShareRead | rz::device::kShareWrite,
                          rz::device::kOpenExisting);
}

bool exchange(rz::device::Handle h, rz::wire::RequestBlock& block) {
  std::uint32_t header = rz::wire::kHeaderWord;
  std::uint32_t returned = 0;
  return rz::device::io_control(h, rz::wire::kControlCode, &header, sizeof header, &block,
                                sizeof block, &returned);
}

}  // namespace

void BM_RawSeqpacketEcho(benchmark::State& state) {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
    state.SkipWithError("socketpair failed");
    return;
  }
  std::vector<std::uint8_t> req(kRequestMessage), rep(kReplyMessage);
  const pid_t peer = ::fork();
  if (peer == 0) {  // only system calls from here: the buffers exist already
    ::close(sv[0]);
    while (::recv(sv[1], req.data(), req.size(), 0) > 0) ::send(sv[1], rep.data(), rep.size(), 0);
    ::_exit(0);
  }
  ::close(sv[1]);
  if (peer < 0) {
    ::close(sv[0]);
    state.SkipWithError("fork failed");
    return;
  }
  for (auto _ : state) {
    ::send(sv[0], req.data(), req.size(), 0);
    benchmark::DoNotOptimize(::recv(sv[0], rep.data(), rep.size(), 0));
  }
  ::close(sv[0]);  // the peer's recv ends
  ::waitpid(peer, nullptr, 0);
}

void BM_DeviceControlCallEcho(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  const rz::device::Handle h = open_device(u"BENCH:");
  if (h == rz::device::kInvalidHandle) {
    state.SkipWithError("device did not open");
    return;
  }
  static rz::wire::RequestBlock block{};
  for (auto _ : state) benchmark::DoNotOptimize(exchange(h, block));
  rz::device::close(h);
}

void BM_DeviceControlCallEmulator(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  const rz::device::Handle h = open_device(u"UIL0:");
  static rz::wire::RequestBlock block{};
  block = {};
  block.command = rz::wire::kCmdConnect;
  block.length = 2;
  if (h == rz::device::kInvalidHandle || !exchange(h, block) || block.status != 0) {
    state.SkipWithError("the emulator's device did not connect");
    if (h != rz::device::kInvalidHandle) rz::device::close(h);
    return;
  }
  for (auto _ : state) {
    block.status = 0;
    block.command = rz::wire::kCmdGetRecord;
    block.length = 2;
    block.type = kChannelRecord;
    benchmark::DoNotOptimize(exchange(h, block));
  }
  if (block.status != 0) state.SkipWithError("the record read failed");
  block.command = rz::wire::kCmdDisconnect;
  block.length = 0;
  block.type = 0;
  exchange(h, block);
  rz::device::close(h);
}

}  // namespace rz::bench
