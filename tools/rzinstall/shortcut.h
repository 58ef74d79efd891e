#pragma once
// The device's shortcut files: one line, the length of the target text, a
// '#', and the target (quoted when it holds a blank).

#include <string>
#include <string_view>

namespace rzinstall {

std::string shortcut_text(std::u16string_view target);

}  // namespace rzinstall
