#pragma once
// The two texts a caller can fetch after a call: the general error string
// (the last driver channel failure, kept until the next one) and the return
// string (the last exit trace line). Both are process-wide 8-bit buffers of
// 256 bytes that start empty.

#include <cstddef>

namespace rz::api {

inline constexpr std::size_t kMessageStringSize = 256;

char* general_error_string();
char* return_string();

// Empties both (library state reset for tests).
void reset_message_strings();

}  // namespace rz::api
