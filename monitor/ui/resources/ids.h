#pragma once
// Resource, control, command and string ids of the station monitor, and its
// private window messages. The numbers are the program's own: templates and
// menus refer to them, other programs post the messages, and automation
// finds the controls by them.

#include <cstdint>

namespace rz::monitor {

// Dialog templates.
inline constexpr int kPortraitPage = 101;   // status page, 209 x 178 units
inline constexpr int kLandscapePage = 123;  // status page, 248 x 93 units

// Menus and the shell's menu-bar record.
inline constexpr int kCommandBarMenu = 132;
inline constexpr int kShellMenu = 148;
inline constexpr int kShellMenuBar = 148;

// Icons: the notification pictures, in the order the tray loads them.
inline constexpr int kIconBars5 = 105;
inline constexpr int kIconBars4 = 106;
inline constexpr int kIconBars3 = 107;
inline constexpr int kIconBars2 = 108;
inline constexpr int kIconBars1 = 109;
inline constexpr int kIconSearch1 = 110;  // 110..114: the climbing bar
inline constexpr int kIconSearch5 = 114;
inline constexpr int kIconOutlined = 121;
inline constexpr int kIconCrossed = 122;
inline constexpr int kIconPeer = 127;
// Icons of the status page.
inline constexpr int kIconLaptop = 103;
inline constexpr int kIconWavesLarge = 124;
inline constexpr int kIconWavesSmall = 126;
inline constexpr int kIconAccessPoint = 128;

// Controls of the status page.
namespace page {
inline constexpr int kWave1 = 1048;
inline constexpr int kWave2 = 1049;
inline constexpr int kWave3 = 1050;
inline constexpr int kPartnerAp = 1053;
inline constexpr int kPartnerStation = 1054;
inline constexpr int kHeading = 1034;       // "Client:"
inline constexpr int kDriverStatus = 1013;
inline constexpr int kTopLine = 1028;
inline constexpr int kNetworkLabel = 1015;
inline constexpr int kNetwork = 1005;
inline constexpr int kConnectionLabel = 1025;
inline constexpr int kConnection = 1024;
inline constexpr int kApLabel = 1035;
inline constexpr int kAp = 1026;
inline constexpr int kChannelLabel = 1016;
inline constexpr int kChannel = 1008;
inline constexpr int kEncryptionLabel = 1007;
inline constexpr int kEncryption = 1031;
inline constexpr int kBottomLine = 1029;
inline constexpr int kHint = 1023;
inline constexpr int kEditLink = 1022;      // also the command it sends
inline constexpr int kCommandBar = 1;       // the command bar made without the shell
}  // namespace page

// Commands of the status page's menus.
namespace cmd {
inline constexpr int kDone = 1;
inline constexpr int kEditProfiles = 32780;
inline constexpr int kVersionInfo = 32776;
inline constexpr int kLoadUnload = 32781;
inline constexpr int kSuspend = 32782;
inline constexpr int kExit = 32777;
inline constexpr int kLinkTest = 40009;
inline constexpr int kSiteMonitor = 40010;
inline constexpr int kToolsButton = 40008;     // buttons of the shell's menu bar
inline constexpr int kAdvancedButton = 40020;
}  // namespace cmd

// The string table.
namespace str {
inline constexpr int kReady = 1;
inline constexpr int kDriverNotLoaded = 2;
inline constexpr int kNoDriver = 3;
inline constexpr int kCardDisabled = 4;
inline constexpr int kOutOfRangePort = 5;
inline constexpr int kSearching = 6;
inline constexpr int kPeerToPeer = 7;
inline constexpr int kIncompatible = 13;
inline constexpr int kExcellent = 14;
inline constexpr int kGood = 15;
inline constexpr int kMarginal = 16;
inline constexpr int kOutOfRangeQuality = 17;
inline constexpr int kOff = 18;
inline constexpr int kOn = 19;
inline constexpr int kToolsTitle = 40018;
inline constexpr int kAdvancedTitle = 40022;
}  // namespace str

// Private messages of the monitor window.
inline constexpr std::uint32_t kMsgTrayNotify = 1525;
inline constexpr std::uint32_t kMsgShowStatus = 1924;
inline constexpr std::uint32_t kMsgOpenProfiles = 1925;
inline constexpr std::uint32_t kMsgSettingsChanged = 1926;

inline constexpr char16_t kWindowTitle[] = u"Wireless LAN PC Card";

}  // namespace rz::monitor
