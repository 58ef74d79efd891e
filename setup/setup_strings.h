#pragma once
// The texts of the "remove the card" warning: string resources 1 (text) and
// 2 (caption) of the library, language 1033, or the built-in texts when a
// string cannot be loaded.

#include <string>

namespace rz::setup {

struct CardWarning {
  std::u16string text;
  std::u16string caption;
};

CardWarning load_card_warning();

}  // namespace rz::setup
