#pragma once
// The notification pictures in the order the tray loads them, and what the
// indices of that list mean.

#include <array>
#include <cstdint>

#include "monitor/ui/resources/ids.h"

namespace rz::monitor {

inline constexpr std::array<int, 13> kTrayIconOrder = {
    kIconBars5,   kIconBars4,       kIconBars3,       kIconBars2,       kIconBars1,
    kIconOutlined, kIconCrossed,    kIconSearch1,     kIconSearch1 + 1, kIconSearch1 + 2,
    kIconSearch1 + 3, kIconSearch5, kIconPeer,
};

inline constexpr int kPictureNotReady = 6;   // no driver, card not ready, not connected
inline constexpr int kPictureSearchFirst = 7;
inline constexpr int kPictureSearchLast = 11;
inline constexpr int kPicturePeerToPeer = 12;

// The signal-bar picture for a link quality: above 40 five bars (index 0),
// 31-40 four, 21-30 three, 11-20 two, 10 or less (negative too) one.
int quality_picture(std::int32_t quality);

}  // namespace rz::monitor
