#pragma once
// Resource and control ids of the tool dialogs. The numbers are the
// program's resource ids and stay as they are: the templates, the string
// table and the automation scripts that drive the dialogs name them.

#include "monitor/ui/resources/ids.h"

namespace rz::monitor::dialogs {

// Dialog templates.
inline constexpr int kVersionTemplate = 138;
inline constexpr int kLinkTestTemplate = 139;
inline constexpr int kSiteMonitorTemplate = 140;
inline constexpr int kSiteDetailTemplate = 141;

// Strings. The Version Info's first line shares the status page's driver
// states; 20 is that line's format.
inline constexpr int kStringReady = rz::monitor::str::kReady;
inline constexpr int kStringNotLoaded = rz::monitor::str::kDriverNotLoaded;
inline constexpr int kStringIncompatible = rz::monitor::str::kIncompatible;
inline constexpr int kStringVersionLine = 20;

// Version Info.
inline constexpr int kVersionList = 1000;

// Link Test: the partner list, the value fields, and the labels, headings
// and lines around them.
namespace link {
inline constexpr int kPartnerList = 1018;
inline constexpr int kMacLabel = 1043;
inline constexpr int kStationHeading = 1013;
inline constexpr int kPartnerHeading = 1044;
inline constexpr int kHeadingLine = 1028;
inline constexpr int kSnrLabel = 1009;
inline constexpr int kSignalLabel = 1015;
inline constexpr int kNoiseLabel = 1021;
inline constexpr int kRateLabel = 1039;
inline constexpr int kRate1Heading = 1019;
inline constexpr int kRate2Heading = 1037;
inline constexpr int kRate5_5Heading = 1038;
inline constexpr int kRate11Heading = 1040;
inline constexpr int kRateLine = 1034;
inline constexpr int kSendLabel = 1023;
inline constexpr int kReceiveLabel = 1025;
inline constexpr int kTotalLabel = 1041;
inline constexpr int kLostLabel = 1042;
inline constexpr int kPartnerMac = 1012;
inline constexpr int kStationSnr = 1011;
inline constexpr int kPartnerSnr = 1010;
inline constexpr int kStationSignal = 1016;
inline constexpr int kPartnerSignal = 1014;
inline constexpr int kStationNoise = 1022;
inline constexpr int kPartnerNoise = 1020;
inline constexpr int kSend1 = 1024;
inline constexpr int kSend2 = 1026;
inline constexpr int kSend5_5 = 1027;
inline constexpr int kSend11 = 1029;
inline constexpr int kReceive1 = 1030;
inline constexpr int kReceive2 = 1031;
inline constexpr int kReceive5_5 = 1032;
inline constexpr int kReceive11 = 1033;
inline constexpr int kLost = 1035;
inline constexpr int kTotal = 1036;
}  // namespace link

// Site Monitor and the access point list of one network.
inline constexpr int kSiteList = 1000;
inline constexpr int kSiteOpen = 1014;

}  // namespace rz::monitor::dialogs
