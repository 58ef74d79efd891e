/*
 * Defines the 16-bit numbers that callers put in Ltv::type; adapter_get and adapter_put copy them
 * into the request block's type field and take the reply's type back from it. The channel does not
 * compare a number with this list, so the grouping into settings, read-only values and driver
 * records guides the caller and is not enforced on the way. The table at the end pairs the numbers
 * with their identifiers as text, and a new constant has to be entered there by hand.
 */
#pragma once
// The card's and the driver's record types, named once for the system side.
// The emulator keeps its own table (it plays the other side of the wire); a
// test compares the two so a typo on either side shows.

#include <cstdint>
#include <string_view>

namespace rz::driver::rec {

// Configuration, one data word.
inline constexpr std::uint16_t kPortType = 0xFC00;
// The numbers missing from this run, such as 0xFC01, 0xFC02, 0xFC04 and 0xFC08, are in the next
// group because they are not one-word records. A number's range therefore does not tell the
// record's shape.
inline constexpr std::uint16_t kOwnChannel = 0xFC03;
// LtvBuffer<1> fits a one-word record: its length starts at 2, the type word plus one data word,
// and a reply of length 2 copies 2 * 2 + 2 = 6 bytes, the whole buffer.
inline constexpr std::uint16_t kAtimWindow = 0xFC05;
// Not interchangeable with kCurrentSystemScale (0xFD52), which is in the read-only state group.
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
// Its neighbour 0x0900 is kStoredKeyText, a text record listed in the next group.
inline constexpr std::uint16_t kApMode = 0x0901;
inline constexpr std::uint16_t kRadioEnable = 0x0902;
inline constexpr std::uint16_t kAckTimeout = 0xFFF6;
inline constexpr std::uint16_t kBeaconInterval = 0xFFF9;

// Configuration: addresses, texts, byte strings.
inline constexpr std::uint16_t kOwnMacAddress = 0xFC01;
// For texts the Ltv length still counts 16-bit words, not characters: 32 bytes of data are 16
// words, so the length is 17.
inline constexpr std::uint16_t kDesiredSsid = 0xFC02;
inline constexpr std::uint16_t kOwnSsid = 0xFC04;
inline constexpr std::uint16_t kWdsAddress = 0xFC08;
inline constexpr std::uint16_t kOwnName = 0xFC0E;
inline constexpr std::uint16_t kGroupAddresses = 0xFC80;
// After sending, adapter_put zeroes the data it placed in the context's block. The caller's own
// record is not wiped, so clearing that copy is left to the caller.
inline constexpr std::uint16_t kDefaultKeys = 0xFCB0;
inline constexpr std::uint16_t kScanSsid = 0xFCB2;
inline constexpr std::uint16_t kStoredKeyText = 0x0900;
// A different record from kOwnMacAddress (0xFC01) despite the similar name.
inline constexpr std::uint16_t kOwnMacAdr = 0xFFF7;

// Card information, read-only.
inline constexpr std::uint16_t kMaxLoadTime = 0xFD00;
inline constexpr std::uint16_t kDownloadBuffer = 0xFD01;
inline constexpr std::uint16_t kPrimaryIdentity = 0xFD02;
inline constexpr std::uint16_t kPrimarySupRange = 0xFD03;
// The suffix matters: kCfiActRangesStation is a separate record, 0xFD23.
inline constexpr std::uint16_t kCfiActRangesPrimary = 0xFD04;
inline constexpr std::uint16_t kHsiSupRange = 0xFD09;
inline constexpr std::uint16_t kNicSerialNumber = 0xFD0A;
inline constexpr std::uint16_t kNicIdentity = 0xFD0B;
inline constexpr std::uint16_t kMfiSupRange = 0xFD0C;
inline constexpr std::uint16_t kCfiSupRange = 0xFD0D;
// When the size of a reply is not known beforehand, compare the length after the read with the
// capacity. With LtvBuffer<8> the capacity is 9; a reported length of 15 means that only 8 of 14
// data words were copied.
inline constexpr std::uint16_t kChannelList = 0xFD10;
inline constexpr std::uint16_t kRegulatoryDomains = 0xFD11;
inline constexpr std::uint16_t kTempType = 0xFD12;
inline constexpr std::uint16_t kCis = 0xFD13;
inline constexpr std::uint16_t kCardProfile = 0xFD14;
inline constexpr std::uint16_t kStationIdentity = 0xFD20;
inline constexpr std::uint16_t kStationSupRange = 0xFD21;
inline constexpr std::uint16_t kMfiActRanges = 0xFD22;
inline constexpr std::uint16_t kCfiActRangesStation = 0xFD23;
// The numbers from here to 0xFD4F lie between the state records 0xFD45 and 0xFD50, so a range test
// cannot separate card information from current state.
inline constexpr std::uint16_t kScaleThresholds = 0xFD46;
inline constexpr std::uint16_t kProtocolResponseTime = 0xFD47;
inline constexpr std::uint16_t kShortRetryLimit = 0xFD48;
inline constexpr std::uint16_t kLongRetryLimit = 0xFD49;
inline constexpr std::uint16_t kMaxTransmitLifetime = 0xFD4A;
inline constexpr std::uint16_t kMaxReceiveLifetime = 0xFD4B;
inline constexpr std::uint16_t kCfPollable = 0xFD4C;
inline constexpr std::uint16_t kAuthenticationAlgorithms = 0xFD4D;
inline constexpr std::uint16_t kPrivacyOptionImplemented = 0xFD4F;
inline constexpr std::uint16_t kPhyType = 0xFDC0;
inline constexpr std::uint16_t kCcaMode = 0xFDC3;
inline constexpr std::uint16_t kSupportedDataRates = 0xFDC6;
inline constexpr std::uint16_t kReadSp = 0xFFF0;
inline constexpr std::uint16_t kClockControl = 0xFFFC;
inline constexpr std::uint16_t kMemoryControl = 0xFFFD;
// The highest 16-bit value is a real record type, so it cannot double as a "no record" marker.
inline constexpr std::uint16_t kFileName = 0xFFFF;

// Current state, read-only.
inline constexpr std::uint16_t kPortStatus = 0xFD40;
inline constexpr std::uint16_t kCurrentSsid = 0xFD41;
inline constexpr std::uint16_t kCurrentBssid = 0xFD42;
inline constexpr std::uint16_t kCommunicationsQuality = 0xFD43;
inline constexpr std::uint16_t kCurrentTxRate = 0xFD44;
inline constexpr std::uint16_t kCurrentBeaconInterval = 0xFD45;
inline constexpr std::uint16_t kCurrentRemoteRates = 0xFD50;
inline constexpr std::uint16_t kCurrentUsedRates = 0xFD51;
inline constexpr std::uint16_t kCurrentSystemScale = 0xFD52;
inline constexpr std::uint16_t kCurrentChannel = 0xFDC1;
inline constexpr std::uint16_t kCurrentPowerState = 0xFDC2;
// To read repeatedly into the same buffer, set the length back to the capacity each time. The
// reply overwrites it, and adapter_get would take a larger reported length as room for the next
// copy.
inline constexpr std::uint16_t kTallies = 0xF100;

// The driver's own records and notices.
inline constexpr std::uint16_t kMailbox = 0x0820;
inline constexpr std::uint16_t kLinkTestAnswer = 0x0822;
// The reply's type replaces this one in the record: if 0x0822 comes back, the record then holds
// 0x0822. Set the type again before the next such read.
inline constexpr std::uint16_t kAnyType = 0x0823;  // read: accepted whatever type comes back
inline constexpr std::uint16_t kRadioStatus = 0x0825;
inline constexpr std::uint16_t kDriverIdentity = 0x0826;
inline constexpr std::uint16_t kDriverSupRange = 0x0827;
inline constexpr std::uint16_t kScanResults = 0xF101;

// The name views a string literal made from the identifier, so it stays valid for the whole run
// and includes the leading "k". The table follows declaration order, not numeric order, so a
// binary search by type would not work.
struct RecordName {
  std::string_view name;
  std::uint16_t type;
};

// Every record above, so that each type is checked to be named once.
inline constexpr RecordName kRecordNames[] = {
#define RZ_RECORD(name) {#name, name},
    RZ_RECORD(kPortType) RZ_RECORD(kOwnChannel) RZ_RECORD(kAtimWindow) RZ_RECORD(kSystemScale)
    RZ_RECORD(kMaxDataLength) RZ_RECORD(kPmEnabled) RZ_RECORD(kPmEps) RZ_RECORD(kMulticastReceive)
    RZ_RECORD(kMaxSleepDuration) RZ_RECORD(kPmHoldoverDuration) RZ_RECORD(kEncryptionEnabled)
    RZ_RECORD(kAuthentication) RZ_RECORD(kMulticastRate) RZ_RECORD(kMicrowaveRobustness)
    RZ_RECORD(kLoadBalancing) RZ_RECORD(kMediumDistribution) RZ_RECORD(kCreateIbss)
    RZ_RECORD(kRtsThreshold) RZ_RECORD(kTxRateControl) RZ_RECORD(kPromiscuousMode)
    RZ_RECORD(kTxKeyId) RZ_RECORD(kTickTime) RZ_RECORD(kApMode) RZ_RECORD(kRadioEnable)
    RZ_RECORD(kAckTimeout) RZ_RECORD(kBeaconInterval) RZ_RECORD(kOwnMacAddress)
    RZ_RECORD(kDesiredSsid) RZ_RECORD(kOwnSsid) RZ_RECORD(kWdsAddress) RZ_RECORD(kOwnName)
    RZ_RECORD(kGroupAddresses) RZ_RECORD(kDefaultKeys) RZ_RECORD(kScanSsid)
    RZ_RECORD(kStoredKeyText) RZ_RECORD(kOwnMacAdr) RZ_RECORD(kMaxLoadTime)
    RZ_RECORD(kDownloadBuffer) RZ_RECORD(kPrimaryIdentity) RZ_RECORD(kPrimarySupRange)
    RZ_RECORD(kCfiActRangesPrimary) RZ_RECORD(kHsiSupRange) RZ_RECORD(kNicSerialNumber)
    RZ_RECORD(kNicIdentity) RZ_RECORD(kMfiSupRange) RZ_RECORD(kCfiSupRange)
    RZ_RECORD(kChannelList) RZ_RECORD(kRegulatoryDomains) RZ_RECORD(kTempType) RZ_RECORD(kCis)
    RZ_RECORD(kCardProfile) RZ_RECORD(kStationIdentity) RZ_RECORD(kStationSupRange)
    RZ_RECORD(kMfiActRanges) RZ_RECORD(kCfiActRangesStation) RZ_RECORD(kScaleThresholds)
    RZ_RECORD(kProtocolResponseTime) RZ_RECORD(kShortRetryLimit) RZ_RECORD(kLongRetryLimit)
    RZ_RECORD(kMaxTransmitLifetime) RZ_RECORD(kMaxReceiveLifetime) RZ_RECORD(kCfPollable)
    RZ_RECORD(kAuthenticationAlgorithms) RZ_RECORD(kPrivacyOptionImplemented)
    RZ_RECORD(kPhyType) RZ_RECORD(kCcaMode) RZ_RECORD(kSupportedDataRates) RZ_RECORD(kReadSp)
    RZ_RECORD(kClockControl) RZ_RECORD(kMemoryControl) RZ_RECORD(kFileName)
    RZ_RECORD(kPortStatus) RZ_RECORD(kCurrentSsid) RZ_RECORD(kCurrentBssid)
    RZ_RECORD(kCommunicationsQuality) RZ_RECORD(kCurrentTxRate) RZ_RECORD(kCurrentBeaconInterval)
    RZ_RECORD(kCurrentRemoteRates) RZ_RECORD(kCurrentUsedRates) RZ_RECORD(kCurrentSystemScale)
    RZ_RECORD(kCurrentChannel) RZ_RECORD(kCurrentPowerState) RZ_RECORD(kTallies)
    RZ_RECORD(kMailbox) RZ_RECORD(kLinkTestAnswer) RZ_RECORD(kAnyType) RZ_RECORD(kRadioStatus)
    RZ_RECORD(kDriverIdentity) RZ_RECORD(kDriverSupRange) RZ_RECORD(kScanResults)
#undef RZ_RECORD
};

}  // namespace rz::driver::rec
