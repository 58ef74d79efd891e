// The transport floor: a raw SOCK_SEQPACKET echo of the messages one
// device-control call exchanges, against the same call through the platform's
// device layer.

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "driver/request_block.h"
#include "platform/device/device.h"

namespace {

constexpr std::size_t kRequestMessage = 12 + 4 + rz::wire::kBlockSize;  // code, n, header, m, block
constexpr std::size_t kReplyMessage = 8 + rz::wire::kBlockSize;

void BM_RawSeqpacketEcho(benchmark::State& state) {
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv) != 0) {
    state.SkipWithError("socketpair failed");
    return;
  }
  std::thread peer([fd = sv[1]] {
    std::vector<std::uint8_t> buf(kRequestMessage), reply(kReplyMessage);
    while (::recv(fd, buf.data(), buf.size(), 0) > 0) ::send(fd, reply.data(), reply.size(), 0);
  });
  std::vector<std::uint8_t> req(kRequestMessage), rep(kReplyMessage);
  for (auto _ : state) {
    ::send(sv[0], req.data(), req.size(), 0);
    benchmark::DoNotOptimize(::recv(sv[0], rep.data(), rep.size(), 0));
  }
  ::shutdown(sv[0], SHUT_RDWR);
  peer.join();
  ::close(sv[0]);
  ::close(sv[1]);
}
BENCHMARK(BM_RawSeqpacketEcho);

void BM_DeviceControlCall(benchmark::State& state) {
  rz::bench::BenchRoot root;
  rz::bench::EchoDeviceServer server("BENCH");
  auto h = rz::device::open(u"BENCH:", rz::device::kGenericRead,
                            rz::device::kShareRead | rz::device::kShareWrite,
                            rz::device::kOpenExisting);
  if (h == rz::device::kInvalidHandle) {
    state.SkipWithError("device did not open");
    return;
  }
  std::uint32_t header = rz::wire::kHeaderWord;
  static rz::wire::RequestBlock block{};
  std::uint32_t returned = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rz::device::io_control(h, rz::wire::kControlCode, &header, 4, &block,
                                                    sizeof(block), &returned));
  }
  rz::device::close(h);
}
BENCHMARK(BM_DeviceControlCall);

}  // namespace
