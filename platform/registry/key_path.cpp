/*
 * Splits key paths at backslashes and lower-cases names, A to Z only.
 */
#include "platform/registry/key_path.h"

namespace rz::reg::detail {

std::u16string fold_name(std::u16string_view name) {
  std::u16string folded(name);
  for (auto& c : folded) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

std::optional<KeyPath> split_key_path(const char16_t* path) {
  KeyPath parts;
  if (!path || !*path) return parts;
  std::u16string_view rest(path);
  for (;;) {
    const auto sep = rest.find(u'\\');
    const auto part = rest.substr(0, sep);
    // A leading, trailing or doubled backslash fails the whole path: "a\" leaves an empty part
    // after "a". A null or empty path succeeds with no parts.
    if (part.empty()) return std::nullopt;
    parts.emplace_back(part);
    if (sep == std::u16string_view::npos) return parts;
    rest.remove_prefix(sep + 1);
  }
}

}  // namespace rz::reg::detail
