#pragma once
// The built-in handling of an edit control: a tap places the caret,
// characters (msg::kChar) insert, backspace and Delete erase, Left, Right,
// Home and End move the caret; each change the user makes reaches the
// parent as kCommand with notify::kEditChange.

#include <optional>

#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

std::optional<LResult> edit_handling(System& s, const RecordPtr& r, const Message& m);

}  // namespace rz::ui::detail
