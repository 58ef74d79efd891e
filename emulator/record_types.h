/*
 * Names the 16-bit codes that records, actions and diagnostic messages are known by, so that the
 * rest of the emulator need not repeat the numbers. The constants carry no behaviour: length
 * bounds, access and the source of the contents come from the row a type has in the record table.
 * A new record therefore needs both a constant here and a row there, and a constant without a row
 * is unknown to find_record().
 */
#pragma once
// Record types, action codes and diagnostic message types of the card and its
// driver, named once for the whole emulator.

#include <cstdint>

namespace rz::emu::rec {

// Configuration, one data word.
inline constexpr std::uint16_t kPortType = 0xFC00;
// The numbers skip 0xFC01, 0xFC02 and 0xFC04 because those are an address and texts, listed
// further down. Nearness of two codes says nothing about their layout.
inline constexpr std::uint16_t kOwnChannel = 0xFC03;
inline constexpr std::uint16_t kAtimWindow = 0xFC05;
inline constexpr std::uint16_t kSystemScale = 0xFC06;
inline constexpr std::uint16_t kMaxDataLength = 0xFC07;
inline constexpr std::uint16_t kPmEnabled = 0xFC09;
inline constexpr std::uint16_t kPmEps = 0xFC0A;
inline constexpr std::uint16_t kMulticastReceive = 0xFC0B;
inline constexpr std::uint16_t kMaxSleepDuration = 0xFC0C;
inline constexpr std::uint16_t kPmHoldoverDuration = 0xFC0D;
inline constexpr std::uint16_t kEncryptionEnabled = 0xFC20;
inline constexpr std::uint16_t kAuthentication = 0xFC21;
inline constexpr std::uint16_t kMulticastRate = 0xFC23;
inline constexpr std::uint16_t kMicrowaveRobustness = 0xFC25;
inline constexpr std::uint16_t kLoadBalancing = 0xFC26;
inline constexpr std::uint16_t kMediumDistribution = 0xFC27;
inline constexpr std::uint16_t kCreateIbss = 0xFC81;
inline constexpr std::uint16_t kRtsThreshold = 0xFC83;
inline constexpr std::uint16_t kTxRateControl = 0xFC84;
inline constexpr std::uint16_t kPromiscuousMode = 0xFC85;
inline constexpr std::uint16_t kTxKeyId = 0xFCB1;
inline constexpr std::uint16_t kTickTime = 0xFCE0;
// This and the next few words lie outside the 0xFCxx block but are read-write like the others, so
// a test on the high byte cannot tell configuration from information.
inline constexpr std::uint16_t kApMode = 0x0901;
inline constexpr std::uint16_t kRadioEnable = 0x0902;
inline constexpr std::uint16_t kAckTimeout = 0xFFF6;
inline constexpr std::uint16_t kBeaconIntervalCfg = 0xFFF9;

// Configuration: addresses, texts, byte strings.
inline constexpr std::uint16_t kOwnMac = 0xFC01;
inline constexpr std::uint16_t kDesiredSsid = 0xFC02;
inline constexpr std::uint16_t kOwnSsid = 0xFC04;
inline constexpr std::uint16_t kWdsAddress = 0xFC08;
inline constexpr std::uint16_t kOwnName = 0xFC0E;
// The length goes up to 97: the type word and 96 data words, which is 192 bytes or 32 addresses of
// 6 bytes.
inline constexpr std::uint16_t kGroupAddresses = 0xFC80;
// One of the two write-only records in the table; the other is kEncryptionText.
inline constexpr std::uint16_t kDefaultKeys = 0xFCB0;
inline constexpr std::uint16_t kScanSsid = 0xFCB2;
inline constexpr std::uint16_t kEncryptionText = 0x0900;
// A record of its own beside kOwnMac, with its own stored value. Its row does not set
// unicast_only, while the row of kOwnMac does.
inline constexpr std::uint16_t kOwnMacAlt = 0xFFF7;

// Card information, read-only.
inline constexpr std::uint16_t kMaxLoadTime = 0xFD00;
inline constexpr std::uint16_t kDownload = 0xFD01;
inline constexpr std::uint16_t kPrimaryIdentity = 0xFD02;
inline constexpr std::uint16_t kPrimarySupRange = 0xFD03;
inline constexpr std::uint16_t kCfiActRangesPrimary = 0xFD04;
inline constexpr std::uint16_t kHsiSupRange = 0xFD09;
inline constexpr std::uint16_t kSerialNumber = 0xFD0A;
inline constexpr std::uint16_t kNicIdentity = 0xFD0B;
inline constexpr std::uint16_t kMfiSupRange = 0xFD0C;
inline constexpr std::uint16_t kCfiSupRange = 0xFD0D;
inline constexpr std::uint16_t kChannelList = 0xFD10;
inline constexpr std::uint16_t kRegulatoryDomains = 0xFD11;
inline constexpr std::uint16_t kTempType = 0xFD12;
inline constexpr std::uint16_t kCis = 0xFD13;
inline constexpr std::uint16_t kCardProfile = 0xFD14;
inline constexpr std::uint16_t kStationIdentity = 0xFD20;
inline constexpr std::uint16_t kStationSupRange = 0xFD21;
inline constexpr std::uint16_t kMfiActRanges = 0xFD22;
inline constexpr std::uint16_t kCfiActRangesStation = 0xFD23;
// Grouped with the card information, but its row is marked live, so a read asks the live source
// and not the card's stored contents.
inline constexpr std::uint16_t kScaleThresholds = 0xFD46;
inline constexpr std::uint16_t kProtocolRspTime = 0xFD47;
inline constexpr std::uint16_t kShortRetryLimit = 0xFD48;
inline constexpr std::uint16_t kLongRetryLimit = 0xFD49;
inline constexpr std::uint16_t kMaxTransmitLifetime = 0xFD4A;
inline constexpr std::uint16_t kMaxReceiveLifetime = 0xFD4B;
inline constexpr std::uint16_t kCfPollable = 0xFD4C;
inline constexpr std::uint16_t kAuthAlgorithms = 0xFD4D;
inline constexpr std::uint16_t kPrivacyImplemented = 0xFD4F;
inline constexpr std::uint16_t kPhyType = 0xFDC0;
inline constexpr std::uint16_t kCcaMode = 0xFDC3;
inline constexpr std::uint16_t kSupportedRates = 0xFDC6;
// The 0xFFFx codes are mixed: this one is read-only, while 0xFFF6, 0xFFF7 and 0xFFF9 above can be
// written.
inline constexpr std::uint16_t kReadSp = 0xFFF0;
inline constexpr std::uint16_t kClkCtl = 0xFFFC;
inline constexpr std::uint16_t kMemCtl = 0xFFFD;
inline constexpr std::uint16_t kFileName = 0xFFFF;

// Current state, read-only, computed when read.
inline constexpr std::uint16_t kPortStatus = 0xFD40;
// Always the full 18 words long, unlike kDesiredSsid, whose row allows 2 to 18.
inline constexpr std::uint16_t kCurrentSsid = 0xFD41;
inline constexpr std::uint16_t kCurrentBssid = 0xFD42;
inline constexpr std::uint16_t kCommsQuality = 0xFD43;
inline constexpr std::uint16_t kCurrentTxRate = 0xFD44;
inline constexpr std::uint16_t kCurrentBeaconInterval = 0xFD45;
inline constexpr std::uint16_t kCurrentRemoteRates = 0xFD50;
inline constexpr std::uint16_t kCurrentUsedRates = 0xFD51;
inline constexpr std::uint16_t kCurrentSystemScale = 0xFD52;
inline constexpr std::uint16_t kCurrentChannel = 0xFDC1;
inline constexpr std::uint16_t kCurrentPowerState = 0xFDC2;
inline constexpr std::uint16_t kTallies = 0xF100;

// The driver's own records.
inline constexpr std::uint16_t kMailbox = 0x0820;
// Has no row in the record table, so asking for this type directly is answered like an unknown
// record.
inline constexpr std::uint16_t kLinkTestAnswer = 0x0822;
inline constexpr std::uint16_t kRadioStatus = 0x0825;
// Stored like the card's identity records, though kRadioStatus beside it is live.
inline constexpr std::uint16_t kDriverIdentity = 0x0826;
inline constexpr std::uint16_t kDriverSupRange = 0x0827;
// Without a table row too, although the number follows directly on kTallies, which has one.
inline constexpr std::uint16_t kScanResults = 0xF101;

}  // namespace rz::emu::rec

namespace rz::emu::action {

inline constexpr std::uint16_t kScan = 6;
// kAccepted repeats this value and that of kScan as plain numbers, so a change to either constant
// must be made there as well.
inline constexpr std::uint16_t kApply = 128;

// Every action code the driver accepts; others answer kFailure.
inline constexpr std::uint16_t kAccepted[] = {4, 6, 11, 12, 128, 129};

}  // namespace rz::emu::action

namespace rz::emu::diag {

inline constexpr std::uint16_t kTransmitFrame = 0;  // the message is sent on the air as a frame

}  // namespace rz::emu::diag
