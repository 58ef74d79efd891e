/*
 * Builds the link-test frame in a local array, from two addresses and a fixed header, and returns
 * it by value.
 */
#include "api/link_test_frame.h"

#include <algorithm>

namespace rz::api {
namespace {

constexpr std::uint8_t kHeader[] = {0x00, 0x42, 0xAA, 0xAA, 0x03, 0x00, 0x60, 0x1D, 0x00, 0x01};
constexpr std::size_t kHeaderOffset = 12;

}  // namespace

LinkTestFrame build_link_test_frame(const std::uint8_t (&destination)[6],
                                    const std::uint8_t (&source)[6]) {
  // The braces zero the array, and bytes 22 to 77 rely on it: the copies fill only 12 + 10 bytes.
  LinkTestFrame frame{};
  std::copy(std::begin(destination), std::end(destination), frame.begin());
  std::copy(std::begin(source), std::end(source), frame.begin() + 6);
  std::copy(std::begin(kHeader), std::end(kHeader), frame.begin() + kHeaderOffset);
  return frame;
}

}  // namespace rz::api
