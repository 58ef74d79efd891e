#pragma once
// The keys of the library's current profile record. They go in through
// RZCurrentProfileEncryptionKeySet and never come out: the library hands
// back only their form and length (the characters as "*").

#include <cstdint>
#include <vector>

namespace rzctl {

struct StoredKey {
  std::uint32_t number = 0;  // 1 to 4, as the profile editor numbers them
  std::uint32_t bytes = 0;   // 0, 5 or 13
  bool hex = false;          // the library would show it in hexadecimal form
};

std::vector<StoredKey> stored_keys();

}  // namespace rzctl
