#pragma once
// Check texts built from a range, in the form the trace has always shown:
// "!INTERVAL (1, <=, Val, <=, 3)".

#include <cstdint>
#include <cstdio>

namespace rz::api {

class IntervalText {
 public:
  IntervalText(std::int32_t low, std::int32_t high) {
    std::snprintf(text_, sizeof text_, "!INTERVAL (%d, <=, Val, <=, %d)", low, high);
  }
  const char* c_str() const { return text_; }

 private:
  char text_[48];
};

}  // namespace rz::api
