/*
 * Builds the one-line text of a shortcut file, counting the length in UTF-8 bytes.
 */
#include "tools/rzinstall/shortcut.h"

#include "platform/text/wide_string.h"

namespace rzinstall {

std::string shortcut_text(std::u16string_view target) {
  std::string t = rz::text::to_utf8(target);
  if (t.find(' ') != std::string::npos) t = "\"" + t + "\"";
  // The quotes are counted too: \a b has 4 characters and gives 6#"\a b".
  return std::to_string(t.size()) + "#" + t + "\n";
}

}  // namespace rzinstall
