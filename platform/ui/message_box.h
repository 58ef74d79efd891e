#pragma once
// Message boxes: a small modal dialog with a text, a caption, an OK button
// and, optionally, the exclamation icon. It runs its own nested loop like
// any modal dialog and returns the id of the button chosen (kIdOk), or 0
// when it could not be shown.

#include <cstdint>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

namespace mb {
inline constexpr std::uint32_t kOk = 0x00;
inline constexpr std::uint32_t kIconExclamation = 0x30;
}  // namespace mb

int message_box(Hwnd owner, std::u16string_view text, std::u16string_view caption,
                std::uint32_t flags);

}  // namespace rz::ui
