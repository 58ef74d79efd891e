#pragma once
// Records of a size known only at run time (byte strings, tallies), on the
// heap. The data words are the card's bytes in transmission order; the
// host is little-endian like the device, so they are copied as bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "driver/ltv.h"
#include "wire/request_block.h"

namespace rz::api {

static_assert(std::endian::native == std::endian::little, "records are little-endian words");

// The most data one record carries over the channel (4096 words).
inline constexpr std::size_t kMaxRecordDataBytes = rz::wire::kBlockDataSize;

class HeapRecord {
 public:
  // Room for data_bytes / 2 data words (an odd byte is dropped, as the card
  // holds words), at most kMaxRecordDataBytes, so the length word always
  // fits. ok() is false when the allocation failed.
  HeapRecord(std::size_t data_bytes, std::uint16_t type) {
    if (data_bytes > kMaxRecordDataBytes) data_bytes = kMaxRecordDataBytes;
    data_words_ = data_bytes / 2;
    words_.reset(new (std::nothrow) std::uint16_t[data_words_ + 2]());
    if (words_) {
      ltv()->length = static_cast<std::uint16_t>(data_words_ + 1);
      ltv()->type = type;
    }
  }

  bool ok() const { return words_ != nullptr; }
  rz::driver::Ltv* ltv() { return reinterpret_cast<rz::driver::Ltv*>(words_.get()); }
  std::uint8_t* data_bytes() { return reinterpret_cast<std::uint8_t*>(words_.get() + 2); }
  std::size_t capacity_bytes() const { return data_words_ * 2; }

 private:
  std::unique_ptr<std::uint16_t[]> words_;
  std::size_t data_words_ = 0;
};

}  // namespace rz::api
