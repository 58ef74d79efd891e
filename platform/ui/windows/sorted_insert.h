#pragma once
// Where a sorted list puts a new item: after the items that compare less or
// equal, ignoring the case of ASCII letters, as the device's lists do.

#include <string>
#include <string_view>
#include <vector>

namespace rz::ui::detail {

inline int compare_nocase(std::u16string_view a, std::u16string_view b) {
  auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    char16_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline std::size_t sorted_position(const std::vector<std::u16string>& items, std::u16string_view text) {
  std::size_t i = 0;
  while (i < items.size() && compare_nocase(items[i], text) <= 0) ++i;
  return i;
}

}  // namespace rz::ui::detail
