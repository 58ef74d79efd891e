#pragma once
// The item type ids of the status model. An id indexes the bus's table of
// subscriber lists, so ids run from 0 to kItemTypeCount - 1; ids 4, 5, 6 and
// 14 are not used by the program.

#include <cstdint>

namespace rz::model {

using ItemTypeId = std::int32_t;

inline constexpr ItemTypeId kItemTypeCount = 50;
// Unsubscribe with this id removes a sink from every list.
inline constexpr ItemTypeId kAllItemTypes = -1;

enum ItemType : ItemTypeId {
  kTickFast = 0,         // fast ticker, 1500 ms
  kTickSlow = 1,         // slow ticker, 3100 ms
  kAdapterInfo = 2,      // adapter status provider
  kPortInfo = 3,         // adapter status provider
  kNetworkName = 7,      // network provider
  kCommsQuality = 8,     // quality provider
  kScanTable = 9,        // site monitor engine
  kCurrentBssid = 10,    // network provider
  kApName = 11,          // access-point-name provider
  kDriverNotice = 12,    // adapter agent
  kLinkTestResult = 13,  // link test engine
  kLinkTestPartner = 15, // published by the link test dialog
};

// Item states.
using ItemState = std::int32_t;
inline constexpr ItemState kStateValid = 0;
inline constexpr ItemState kStateNotAvailable = 1;
inline constexpr ItemState kStateNoAccess = 2;

// previousState of a new item: differs from every real state, so the first
// commit of an item always publishes it.
inline constexpr ItemState kStateNew = 99;

}  // namespace rz::model
