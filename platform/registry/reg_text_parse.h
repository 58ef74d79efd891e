#pragma once
// REGEDIT4 text to the list of changes it asks for, checked as a whole
// before anything is applied.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/reg_text_value.h"

namespace rz::reg::detail {

struct TextChange {
  enum class Kind { kCreateKey, kDeleteTree, kSetValue, kDeleteValue };
  Kind kind = Kind::kCreateKey;
  int line = 0;
  std::u16string key;   // below the root
  std::u16string name;  // values only; empty: the default value
  ValueData data;       // kSetValue only
};

// The changes, or an error "SOURCE:LINE: reason" naming the first malformed
// line.
rz::Result<std::vector<TextChange>> parse_reg_text(std::string_view text, std::string_view source);

}  // namespace rz::reg::detail
