#pragma once
// A program's use of rzapi while faults are injected: a thread calling a
// round of record reads in a loop (through temporary connections, or on one
// connection it reopens after a failure), timing every call and counting
// the codes it got. Nothing else in the process calls rzapi meanwhile.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace rz::reliability {

struct LoopFigures {
  std::uint32_t calls = 0;
  std::uint32_t succeeded = 0;
  std::chrono::milliseconds longest{0};
  std::map<std::int32_t, std::uint32_t> codes;  // code -> calls
  bool any_failed() const { return succeeded < calls; }
};

class ApiLoop {
 public:
  enum class Mode { kTemporaryConnections, kHeldConnection };
  explicit ApiLoop(Mode mode) : mode_(mode) {}
  ~ApiLoop() { stop(); }
  ApiLoop(const ApiLoop&) = delete;
  ApiLoop& operator=(const ApiLoop&) = delete;

  void start();
  void stop();
  // The figures since the last take, and a fresh count from now on.
  LoopFigures take();
  // Waits until at least n calls were made since the last take (false on
  // timeout).
  bool wait_calls(std::uint32_t n, std::chrono::milliseconds timeout);
  // Waits until a whole round succeeded since the last take.
  bool wait_success_round(std::chrono::milliseconds timeout);

 private:
  void run();
  void note(std::int32_t code, std::chrono::milliseconds took);

  Mode mode_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::mutex mu_;
  LoopFigures figures_;
  std::uint32_t good_rounds_ = 0;
};

}  // namespace rz::reliability
