/*
 * Calls the C API over and over on a thread of its own and keeps count of the results for a test
 * to read. start() launches run(), which makes rounds of four calls and records each through
 * note(); take() and the two wait functions read those figures from other threads. The figures and
 * the count of good rounds are guarded by mu_, which is not held during an API call, so a slow
 * call doesn't block the readers.
 */
#include "tests/reliability/api_loop.h"

#include "rzapi.h"

namespace rz::reliability {
namespace {

using Clock = std::chrono::steady_clock;

// One round: a scalar, the port, a text and a typed buffer.
constexpr int kRoundCalls = 4;

// n runs from 0 to kRoundCalls - 1, and default serves 3; a new case needs a higher kRoundCalls to
// be reached. The values read are dropped, only the return code counts.
std::int32_t call(int n) {
  std::int32_t value = 0;
  switch (n) {
    case 0:
      return RZChannelGet(&value);
    case 1:
      return RZPortStatusGet(&value);
    case 2: {
      RZCHAR text[33];
      std::uint32_t size = 32;
      return RZSSIDGet(text, &size);
    }
    default: {
      CommunicationsQualityBuffer q{};
      q.TS = {CommunicationsQualityBufferType, sizeof q};
      return RZCommunicationsQualityGet(&q);
    }
  }
}

}  // namespace

void ApiLoop::start() {
  // Set before the thread exists, or run() could see false and return at once.
  running_ = true;
  thread_ = std::thread([this] { run(); });
}

void ApiLoop::stop() {
  // Makes stop() do nothing when the loop was never started or has already been joined.
  if (!thread_.joinable()) return;
  running_ = false;
  // A call in progress is not cut short, so this waits until it returns.
  thread_.join();
}

void ApiLoop::run() {
  bool connected = false;
  while (running_) {
    if (mode_ == Mode::kHeldConnection && !connected) {
      const auto t0 = Clock::now();
      const std::int32_t rc = RZConnect();
      note(rc, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0));
      connected = rc == RZ_SUCCESS;
      // A failed connect is counted like any other call and tried again at once, without starting
      // a round.
      if (!connected) continue;
    }
    bool round_ok = true;
    for (int n = 0; n < kRoundCalls && running_; ++n) {
      const auto t0 = Clock::now();
      const std::int32_t rc = call(n);
      note(rc, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0));
      round_ok = round_ok && rc == RZ_SUCCESS;
    }
    if (!round_ok && connected) {
      // A program's recovery: close the broken connection, open a new one.
      RZDisconnect();
      connected = false;
    }
    std::lock_guard lock(mu_);
    // One failed call is enough to keep the round from counting.
    if (round_ok) ++good_rounds_;
  }
  if (connected) RZDisconnect();
}

void ApiLoop::note(std::int32_t code, std::chrono::milliseconds took) {
  std::lock_guard lock(mu_);
  ++figures_.calls;
  if (code == RZ_SUCCESS) ++figures_.succeeded;
  ++figures_.codes[code];
  if (took > figures_.longest) figures_.longest = took;
}

// Hands over the figures and starts again from zero under one lock, so no call is lost or counted
// twice. The good rounds are reset too: wait_success_round() then needs a round that finishes
// after this.
LoopFigures ApiLoop::take() {
  std::lock_guard lock(mu_);
  LoopFigures f = figures_;
  figures_ = {};
  good_rounds_ = 0;
  return f;
}

// Counts calls since the last take(), whether they succeeded or not.
bool ApiLoop::wait_calls(std::uint32_t n, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    {
      // The inner block frees the lock before the sleep, so the loop can record its calls
      // meanwhile.
      std::lock_guard lock(mu_);
      if (figures_.calls >= n) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

bool ApiLoop::wait_success_round(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    {
      std::lock_guard lock(mu_);
      if (good_rounds_ > 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace rz::reliability
