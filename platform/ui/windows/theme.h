/*
 * Compile-time colours and sizes for drawing and laying out windows. The frame sizes also decide
 * where client areas begin, so changing them moves window contents as well as the drawn frame.
 */
#pragma once
// The look: the handheld platform's classic flat grey style, and the sizes
// of the frame parts.

#include "platform/ui/types.h"

namespace rz::ui::detail::theme {

inline constexpr Color kDesktop = rgb(0, 128, 128);
inline constexpr Color kFace = rgb(192, 192, 192);        // dialogs, buttons, bars
inline constexpr Color kWindow = rgb(255, 255, 255);      // lists
inline constexpr Color kText = rgb(0, 0, 0);
inline constexpr Color kGrayText = rgb(128, 128, 128);
inline constexpr Color kShadow = rgb(128, 128, 128);
inline constexpr Color kHighlight = rgb(255, 255, 255);
inline constexpr Color kDarkShadow = rgb(0, 0, 0);
inline constexpr Color kSelection = rgb(0, 0, 128);
inline constexpr Color kSelectionText = rgb(255, 255, 255);
inline constexpr Color kActiveCaption = rgb(0, 0, 128);
inline constexpr Color kInactiveCaption = rgb(128, 128, 128);
inline constexpr Color kCaptionText = rgb(255, 255, 255);
inline constexpr Color kHeading = rgb(0, 0, 128);

// System::client_area() takes this off all four sides of a top-level dialog or bordered window.
inline constexpr int kBorder = 1;
// Taken off the top of a top-level window once, even when it has both a caption and a done button.
inline constexpr int kCaptionHeight = 18;
inline constexpr int kCommandBarHeight = 22;
inline constexpr int kMenuBarHeight = 24;
inline constexpr int kTrayIconPitch = 20;
inline constexpr int kDoubleClickMs = 500;
inline constexpr int kDoubleClickSlop = 4;

}  // namespace rz::ui::detail::theme
