#pragma once
// Case-insensitive lookup of one name in a host folder, as the device
// compares file names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rz::os {

// The name of the entry of dir that equals name ignoring ASCII case: the
// exact spelling when it exists, otherwise the first match in byte order (so
// the choice is stable when the host holds several spellings). nullopt when
// dir holds none or cannot be read.
std::optional<std::string> find_entry_nocase(const std::filesystem::path& dir,
                                             std::string_view name);
// The same with the folder as host text.
std::optional<std::string> find_entry_nocase(const std::string& dir, std::string_view name);

}  // namespace rz::os
