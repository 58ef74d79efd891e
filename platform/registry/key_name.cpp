// Key names of the text format and of rzreg.

#include <array>

#include "platform/registry/reg_text.h"
#include "platform/registry/reg_text_value.h"
#include "platform/text/wide_string.h"

namespace rz::reg {
namespace {

constexpr std::string_view kRootName = "HKEY_LOCAL_MACHINE";
// Either spelling is accepted when a name is read; key_name() writes the first one only.
constexpr std::array<std::string_view, 2> kRootSpellings = {kRootName, "HKLM"};

// Folds ASCII letters only, so other bytes must match exactly. The length test comes first because
// the loop indexes b by the size of a.
bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

rz::Result<std::u16string> parse_key_name(std::string_view text) {
  const auto sep = text.find('\\');
  // With no backslash sep is npos and the whole text is taken as the root, so "hklm" alone passes.
  const std::string_view root = text.substr(0, sep);
  bool known = false;
  for (auto spelling : kRootSpellings) known = known || equal_nocase(root, spelling);
  if (!known) {
    return rz::Error{"unknown root \"" + std::string(root) +
                     "\" (expected HKEY_LOCAL_MACHINE or HKLM)"};
  }
  // Only a root without a backslash means the root key itself. "HKLM\" gets past this line with an
  // empty rest and is refused below as an empty key name.
  if (sep == std::string_view::npos) return std::u16string();
  const std::string_view rest = text.substr(sep + 1);
  // These are the forms key_name() writes for characters a name cannot carry. They must be looked
  // for before the general test for doubled backslashes, which would also refuse them but with a
  // message about an empty name.
  for (std::string_view escaped : {"\\\\0", "\\\\r", "\\\\n"}) {
    if (rest.find(escaped) == std::string_view::npos) continue;
    return rz::Error{"key name holds an escaped NUL or line break (\\\\0, \\\\r, \\\\n), which a "
                     "registry name cannot carry"};
  }
  if (rest.empty() || rest.starts_with('\\') || rest.ends_with('\\') ||
      rest.find("\\\\") != std::string_view::npos) {
    return rz::Error{"empty key name in \"" + std::string(text) + "\""};
  }
  std::u16string path;
  if (!detail::utf8_to_utf16(rest, &path)) return rz::Error{"key name is not valid UTF-8"};
  // Tested after the conversion, on the UTF-16 text; this catches raw characters, while the loop
  // above catches their escaped forms.
  if (!detail::carries_name(path)) {
    return rz::Error{"key name holds a NUL or a line break, which a registry name cannot carry"};
  }
  return path;
}

std::string key_name(std::u16string_view path) {
  std::string name(kRootName);
  if (path.empty()) return name;
  name += '\\';
  // A component never holds a backslash, so a doubled one followed by 0, r or
  // n cannot be read as a path: such a name is refused on import.
  for (char c : rz::text::to_utf8(path)) {
    if (const char* escape = detail::uncarried_escape(c)) {
      name += '\\';
      name += escape;
    } else {
      name += c;
    }
  }
  return name;
}

bool name_fits_text(std::u16string_view name) { return detail::carries_name(name); }

// An empty name stands for the key's default value and is written as a bare @, without quotes.
std::string value_line(std::u16string_view name, std::uint32_t type,
                       std::span<const std::uint8_t> data) {
  const std::string shown = name.empty() ? "@" : detail::quote(rz::text::to_utf8(name));
  return shown + "=" + detail::format_data(type, {data.begin(), data.end()});
}

}  // namespace rz::reg
