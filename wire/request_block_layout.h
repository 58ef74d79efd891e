#pragma once
// Facts the channel relies on beyond the block's own layout checks.

#include <bit>

#include "wire/request_block.h"

namespace rz::wire {

// The block's fields are the host's integers laid over the driver's
// little-endian bytes.
static_assert(std::endian::native == std::endian::little,
              "the request block is read and written in host byte order");

// The longest record (kMaxRecordLength words counting the type word) fills
// the data area exactly.
static_assert((kMaxRecordLength - 1) * 2 == kBlockDataSize);
static_assert(alignof(RequestBlock) == 1);

}  // namespace rz::wire
