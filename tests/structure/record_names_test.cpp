// The system and the emulator name the card's records independently; the two
// tables must agree on every record both sides know.
#include <gtest/gtest.h>

#include <set>

#include "driver/record_types.h"
#include "emulator/record_types.h"

namespace {

namespace sys = rz::driver::rec;
namespace emu = rz::emu::rec;

// One row of the comparison: a label for failure messages and the same record's type as each side
// defines it. Both values are 16 bits wide and the rows are brace-initialised constants, so a
// constant that does not fit in 16 bits stops the build instead of being cut down to a value that
// might match.
struct Pair {
  const char* name;
  std::uint16_t system;
  std::uint16_t emulator;
};

// The pairing is made by hand, because the two sides do not always use the same identifier:
// kStoredKeyText stands beside kEncryptionText, and kBeaconInterval beside kBeaconIntervalCfg,
// which is not the kCurrentBeaconInterval further down. Renaming or removing a constant on either
// side breaks the build here. The number of rows matters as well, since the last test compares it
// with the size of sys::kRecordNames; a row entered twice would upset that count.
constexpr Pair kPairs[] = {
    {"port type", sys::kPortType, emu::kPortType},
    {"own channel", sys::kOwnChannel, emu::kOwnChannel},
    {"ATIM window", sys::kAtimWindow, emu::kAtimWindow},
    {"system scale", sys::kSystemScale, emu::kSystemScale},
    {"max data length", sys::kMaxDataLength, emu::kMaxDataLength},
    {"PM enabled", sys::kPmEnabled, emu::kPmEnabled},
    {"PM EPS", sys::kPmEps, emu::kPmEps},
    {"multicast receive", sys::kMulticastReceive, emu::kMulticastReceive},
    {"max sleep duration", sys::kMaxSleepDuration, emu::kMaxSleepDuration},
    {"PM holdover", sys::kPmHoldoverDuration, emu::kPmHoldoverDuration},
    {"encryption enabled", sys::kEncryptionEnabled, emu::kEncryptionEnabled},
    {"authentication", sys::kAuthentication, emu::kAuthentication},
    {"multicast rate", sys::kMulticastRate, emu::kMulticastRate},
    {"microwave robustness", sys::kMicrowaveRobustness, emu::kMicrowaveRobustness},
    {"load balancing", sys::kLoadBalancing, emu::kLoadBalancing},
    {"medium distribution", sys::kMediumDistribution, emu::kMediumDistribution},
    {"create IBSS", sys::kCreateIbss, emu::kCreateIbss},
    {"RTS threshold", sys::kRtsThreshold, emu::kRtsThreshold},
    {"TX rate control", sys::kTxRateControl, emu::kTxRateControl},
    {"promiscuous mode", sys::kPromiscuousMode, emu::kPromiscuousMode},
    {"TX key id", sys::kTxKeyId, emu::kTxKeyId},
    {"tick time", sys::kTickTime, emu::kTickTime},
    {"AP mode", sys::kApMode, emu::kApMode},
    {"radio enable", sys::kRadioEnable, emu::kRadioEnable},
    {"ACK timeout", sys::kAckTimeout, emu::kAckTimeout},
    {"beacon interval", sys::kBeaconInterval, emu::kBeaconIntervalCfg},
    {"own MAC address", sys::kOwnMacAddress, emu::kOwnMac},
    {"desired SSID", sys::kDesiredSsid, emu::kDesiredSsid},
    {"own SSID", sys::kOwnSsid, emu::kOwnSsid},
    {"WDS address", sys::kWdsAddress, emu::kWdsAddress},
    {"own name", sys::kOwnName, emu::kOwnName},
    {"group addresses", sys::kGroupAddresses, emu::kGroupAddresses},
    {"default keys", sys::kDefaultKeys, emu::kDefaultKeys},
    {"scan SSID", sys::kScanSsid, emu::kScanSsid},
    {"stored key text", sys::kStoredKeyText, emu::kEncryptionText},
    {"own MAC (second record)", sys::kOwnMacAdr, emu::kOwnMacAlt},
    {"max load time", sys::kMaxLoadTime, emu::kMaxLoadTime},
    {"download buffer", sys::kDownloadBuffer, emu::kDownload},
    {"primary identity", sys::kPrimaryIdentity, emu::kPrimaryIdentity},
    {"primary supplier range", sys::kPrimarySupRange, emu::kPrimarySupRange},
    {"CFI actor ranges (primary)", sys::kCfiActRangesPrimary, emu::kCfiActRangesPrimary},
    {"HSI supplier range", sys::kHsiSupRange, emu::kHsiSupRange},
    {"NIC serial number", sys::kNicSerialNumber, emu::kSerialNumber},
    {"NIC identity", sys::kNicIdentity, emu::kNicIdentity},
    {"MFI supplier range", sys::kMfiSupRange, emu::kMfiSupRange},
    {"CFI supplier range", sys::kCfiSupRange, emu::kCfiSupRange},
    {"channel list", sys::kChannelList, emu::kChannelList},
    {"regulatory domains", sys::kRegulatoryDomains, emu::kRegulatoryDomains},
    {"temperature type", sys::kTempType, emu::kTempType},
    {"CIS", sys::kCis, emu::kCis},
    {"card profile", sys::kCardProfile, emu::kCardProfile},
    {"station identity", sys::kStationIdentity, emu::kStationIdentity},
    {"station supplier range", sys::kStationSupRange, emu::kStationSupRange},
    {"MFI actor ranges", sys::kMfiActRanges, emu::kMfiActRanges},
    {"CFI actor ranges (station)", sys::kCfiActRangesStation, emu::kCfiActRangesStation},
    {"scale thresholds", sys::kScaleThresholds, emu::kScaleThresholds},
    {"protocol response time", sys::kProtocolResponseTime, emu::kProtocolRspTime},
    {"short retry limit", sys::kShortRetryLimit, emu::kShortRetryLimit},
    {"long retry limit", sys::kLongRetryLimit, emu::kLongRetryLimit},
    {"max transmit lifetime", sys::kMaxTransmitLifetime, emu::kMaxTransmitLifetime},
    {"max receive lifetime", sys::kMaxReceiveLifetime, emu::kMaxReceiveLifetime},
    {"CF pollable", sys::kCfPollable, emu::kCfPollable},
    {"authentication algorithms", sys::kAuthenticationAlgorithms, emu::kAuthAlgorithms},
    {"privacy implemented", sys::kPrivacyOptionImplemented, emu::kPrivacyImplemented},
    {"PHY type", sys::kPhyType, emu::kPhyType},
    {"CCA mode", sys::kCcaMode, emu::kCcaMode},
    {"supported rates", sys::kSupportedDataRates, emu::kSupportedRates},
    {"read SP", sys::kReadSp, emu::kReadSp},
    {"clock control", sys::kClockControl, emu::kClkCtl},
    {"memory control", sys::kMemoryControl, emu::kMemCtl},
    {"file name", sys::kFileName, emu::kFileName},
    {"port status", sys::kPortStatus, emu::kPortStatus},
    {"current SSID", sys::kCurrentSsid, emu::kCurrentSsid},
    {"current BSSID", sys::kCurrentBssid, emu::kCurrentBssid},
    {"communications quality", sys::kCommunicationsQuality, emu::kCommsQuality},
    {"current TX rate", sys::kCurrentTxRate, emu::kCurrentTxRate},
    {"current beacon interval", sys::kCurrentBeaconInterval, emu::kCurrentBeaconInterval},
    {"current remote rates", sys::kCurrentRemoteRates, emu::kCurrentRemoteRates},
    {"current used rates", sys::kCurrentUsedRates, emu::kCurrentUsedRates},
    {"current system scale", sys::kCurrentSystemScale, emu::kCurrentSystemScale},
    {"current channel", sys::kCurrentChannel, emu::kCurrentChannel},
    {"current power state", sys::kCurrentPowerState, emu::kCurrentPowerState},
    {"tallies", sys::kTallies, emu::kTallies},
    {"mailbox", sys::kMailbox, emu::kMailbox},
    {"link test answer", sys::kLinkTestAnswer, emu::kLinkTestAnswer},
    {"radio status", sys::kRadioStatus, emu::kRadioStatus},
    {"driver identity", sys::kDriverIdentity, emu::kDriverIdentity},
    {"driver supplier range", sys::kDriverSupRange, emu::kDriverSupRange},
    {"scan results", sys::kScanResults, emu::kScanResults},
};

// Walks the pairs and compares numbers only; the label plays no part in the result. EXPECT rather
// than ASSERT lets the loop go on after a mismatch, so one run reports every pair that differs.
TEST(RecordNames, SystemAndEmulatorAgree) {
  for (const Pair& p : kPairs) {
    // The failure text of the comparison shows just p.system, p.emulator and two numbers, the same
    // wording for every row; the trace adds which record it was. It ends with the iteration, so it
    // never labels the next pair.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.system, p.emulator);
  }
}

// Checks the system's name table for repeats, then ties its size to kPairs. With the 89 pairs
// above, the table must hold 90 entries, the extra one being the read-any marker. A record added
// to the table alone makes it 91 and fails the test until a pair is added too.
TEST(RecordNames, EachSystemRecordIsNamedOnce) {
  std::set<std::uint16_t> types;
  // Holds views, not copies, which works because the table's entries outlive the test body. Views
  // compare by their characters, so equal names stored at different addresses still count as
  // repeats.
  std::set<std::string_view> names;
  for (const auto& r : sys::kRecordNames) {
    SCOPED_TRACE(std::string(r.name));
    // insert does the work and the check at once: second is false when the value was already in
    // the set. For types 5, 6, 5 the third insert fails, and the trace gives the name of the later
    // entry.
    EXPECT_TRUE(types.insert(r.type).second) << "type named twice";
    // Checked apart from the type, since two different types under one name would pass the line
    // above.
    EXPECT_TRUE(names.insert(r.name).second);
  }
  // Every record but the read-any marker is one the emulator answers.
  EXPECT_EQ(std::size(sys::kRecordNames), std::size(kPairs) + 1);
}

}  // namespace
