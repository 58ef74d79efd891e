#pragma once
// Key paths and the case folding of key and value names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::reg::detail {

using KeyPath = std::vector<std::u16string>;

// The form two names are compared in. Only ASCII letters fold, as the
// system's names (and device names) compare.
std::u16string fold_name(std::u16string_view name);

// "A\B\C" as its components; a null or empty path gives none. nullopt when a
// component is empty ("\A", "A\\B", "A\").
std::optional<KeyPath> split_key_path(const char16_t* path);

}  // namespace rz::reg::detail
