#pragma once
// An in-process driver behind "UIL0:" whose answers come from the fuzz
// input. Each request costs one selector byte:
//   bit 7 set           the call fails on the transport (nothing comes back)
//   low bits 0          a well-behaved answer (connect handle, a supplier
//                       range the channel accepts, the length asked for)
//   low bits 1          status from the next byte, block otherwise unchanged
//   low bits 2          length word from the input, data bytes from the input
//   low bits 3          the same with a record type from the input
// Once the input has run out every answer is well-behaved, so each run ends
// with a driver that works.

#include <cstdint>

#include "fuzz/support/fuzz_input.h"

namespace rz::fuzz {

class FuzzDriver {
 public:
  FuzzDriver();   // routes "UIL0:" for its lifetime
  ~FuzzDriver();
  FuzzDriver(const FuzzDriver&) = delete;
  FuzzDriver& operator=(const FuzzDriver&) = delete;

  // The input the answers come from (null: every answer well-behaved).
  void feed(FuzzInput* input) { input_ = input; }
  // false: "UIL0:" does not open.
  bool present = true;
  int open_devices = 0;

  bool answer(std::uint8_t* block, std::uint32_t size, std::uint32_t* returned);

 private:
  FuzzInput* input_ = nullptr;
};

}  // namespace rz::fuzz
