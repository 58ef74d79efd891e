/*
 * Holds the record table, written in groups by purpose, and a copy sorted by type at compile time
 * that every lookup and walk uses. A new row can stand anywhere in its group, since
 * sorted_records() puts it in place and types_unique() stops the build on a repeated type. The
 * length bounds follow from the layouts: default keys are four slots of 8 words plus the type
 * word, 33 in all; a range record runs from 3 (type, role, id) to 63, which leaves room for 20
 * triples of 3 words.
 */
#include "emulator/record_table.h"

#include <algorithm>
#include <array>

#include "emulator/record_types.h"

namespace rz::emu {
namespace {

using A = Access;
using S = Source;
using C = Content;

// Length words count the type word: one data word is length 2, an address
// length 4, a text record length 18 (text length word and 32 bytes).
constexpr RecordRow kRecords[] = {
    // Configuration words.
    {rec::kPortType, "PortType", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kOwnChannel, "OwnChannel", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kAtimWindow, "ATIMWindow", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kSystemScale, "SystemScale", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMaxDataLength, "MaxDataLength", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kPmEnabled, "PMEnabled", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kPmEps, "PMEPS", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMulticastReceive, "MulticastReceive", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMaxSleepDuration, "MaxSleepDuration", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kPmHoldoverDuration, "PMHoldoverDuration", 2, 2, A::kReadWrite, S::kStored, C::kWord,
     false},
    {rec::kEncryptionEnabled, "EncryptionEnabled", 2, 2, A::kReadWrite, S::kStored, C::kWord,
     false},
    {rec::kAuthentication, "Authentication", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMulticastRate, "MulticastRate", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMicrowaveRobustness, "MicrowaveRobustness", 2, 2, A::kReadWrite, S::kStored, C::kWord,
     false},
    {rec::kLoadBalancing, "LoadBalancing", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kMediumDistribution, "MediumDistribution", 2, 2, A::kReadWrite, S::kStored, C::kWord,
     false},
    {rec::kCreateIbss, "CreateIBSS", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kRtsThreshold, "RTSThreshold", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kTxRateControl, "TXRateControl", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kPromiscuousMode, "PromiscuousMode", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kTxKeyId, "TXKeyId", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kTickTime, "TickTime", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kApMode, "APMode", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kRadioEnable, "RadioEnable", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kAckTimeout, "AckTO", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    {rec::kBeaconIntervalCfg, "BcnInt", 2, 2, A::kReadWrite, S::kStored, C::kWord, false},
    // Configuration addresses, texts and byte strings.
    {rec::kOwnMac, "OwnMACAddress", 4, 4, A::kReadWrite, S::kStored, C::kAddress, true},
    {rec::kWdsAddress, "WDSAddress", 4, 4, A::kReadWrite, S::kStored, C::kAddress, true},
    {rec::kOwnMacAlt, "OwnMACAdr", 4, 4, A::kReadWrite, S::kStored, C::kAddress, false},
    {rec::kDesiredSsid, "DesiredSSID", 2, 18, A::kReadWrite, S::kStored, C::kText, false},
    {rec::kOwnSsid, "OwnSSID", 2, 18, A::kReadWrite, S::kStored, C::kText, false},
    {rec::kOwnName, "OwnName", 2, 18, A::kReadWrite, S::kStored, C::kText, false},
    {rec::kScanSsid, "ScanSSID", 2, 18, A::kReadWrite, S::kStored, C::kText, false},
    {rec::kGroupAddresses, "GroupAddresses", 1, 97, A::kReadWrite, S::kStored, C::kBytes, false},
    {rec::kDefaultKeys, "DefaultKeys", 33, 33, A::kWriteOnly, S::kStored, C::kKeys, false},
    {rec::kEncryptionText, "Encryption", 2, 129, A::kWriteOnly, S::kStored, C::kKeyText, false},
    // Card information.
    {rec::kMaxLoadTime, "MaxLoadTime", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kDownload, "Download", 4, 4, A::kReadOnly, S::kStored, C::kOther, false},
    {rec::kPrimaryIdentity, "PRIIdentity", 5, 5, A::kReadOnly, S::kStored, C::kIdentity, false},
    {rec::kPrimarySupRange, "PRISupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kCfiActRangesPrimary, "CFIActRangesPRI", 3, 63, A::kReadOnly, S::kStored, C::kRange,
     false},
    {rec::kHsiSupRange, "HSISupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kSerialNumber, "NICSerialNumber", 1, 17, A::kReadOnly, S::kStored, C::kBytes, false},
    {rec::kNicIdentity, "NICIdentity", 5, 5, A::kReadOnly, S::kStored, C::kIdentity, false},
    {rec::kMfiSupRange, "MFISupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kCfiSupRange, "CFISupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kChannelList, "ChannelList", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kRegulatoryDomains, "RegulatoryDomains", 2, 18, A::kReadOnly, S::kStored, C::kText,
     false},
    {rec::kTempType, "TempType", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kCis, "CIS", 1, 241, A::kReadOnly, S::kStored, C::kBytes, false},
    {rec::kCardProfile, "CardProfile", 4, 4, A::kReadOnly, S::kStored, C::kOther, false},
    {rec::kStationIdentity, "STAIdentity", 5, 5, A::kReadOnly, S::kStored, C::kIdentity, false},
    {rec::kStationSupRange, "STASupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kMfiActRanges, "MFIActRanges", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
    {rec::kCfiActRangesStation, "CFIActRangesSTA", 3, 63, A::kReadOnly, S::kStored, C::kRange,
     false},
    {rec::kScaleThresholds, "ScaleThresholds", 7, 7, A::kReadOnly, S::kLive, C::kOther, false},
    {rec::kProtocolRspTime, "ProtocolRspTime", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kShortRetryLimit, "ShortRetryLimit", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kLongRetryLimit, "LongRetryLimit", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kMaxTransmitLifetime, "MaxTransmitLifetime", 2, 2, A::kReadOnly, S::kStored, C::kWord,
     false},
    {rec::kMaxReceiveLifetime, "MaxReceiveLifetime", 2, 2, A::kReadOnly, S::kStored, C::kWord,
     false},
    {rec::kCfPollable, "CFPollable", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kAuthAlgorithms, "AuthenticationAlgorithms", 3, 3, A::kReadOnly, S::kStored, C::kOther,
     false},
    {rec::kPrivacyImplemented, "PrivacyOptionImplemented", 2, 2, A::kReadOnly, S::kStored, C::kWord,
     false},
    {rec::kPhyType, "PHYType", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kCcaMode, "CCAMode", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kSupportedRates, "SupportedDataRates", 6, 6, A::kReadOnly, S::kStored, C::kOther, false},
    {rec::kReadSp, "ReadSP", 1, 257, A::kReadOnly, S::kStored, C::kBytes, false},
    {rec::kClkCtl, "ClkCtl", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kMemCtl, "MemCtl", 2, 2, A::kReadOnly, S::kStored, C::kWord, false},
    {rec::kFileName, "FileName", 1, 17, A::kReadOnly, S::kStored, C::kBytes, false},
    // Current state.
    {rec::kPortStatus, "PortStatus", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentSsid, "CurrentSSID", 18, 18, A::kReadOnly, S::kLive, C::kText, false},
    {rec::kCurrentBssid, "CurrentBSSID", 4, 4, A::kReadOnly, S::kLive, C::kAddress, false},
    {rec::kCommsQuality, "CommunicationsQuality", 4, 4, A::kReadOnly, S::kLive, C::kOther, false},
    {rec::kCurrentTxRate, "CurrentTXRate", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentBeaconInterval, "CurrentBeaconInterval", 2, 2, A::kReadOnly, S::kLive, C::kWord,
     false},
    {rec::kCurrentRemoteRates, "CurrentRemoteRates", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentUsedRates, "CurrentUsedRates", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentSystemScale, "CurrentSystemScale", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentChannel, "CurrentChannel", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kCurrentPowerState, "CurrentPowerState", 2, 2, A::kReadOnly, S::kLive, C::kWord, false},
    {rec::kTallies, "Tallies", 57, 57, A::kReadOnly, S::kLive, C::kOther, false},
    // The driver's own records.
    {rec::kMailbox, "Mailbox", 1, 1, A::kReadOnly, S::kMailbox, C::kOther, false},
    {rec::kRadioStatus, "RadioStatus", 15, 15, A::kReadOnly, S::kLive, C::kOther, false},
    {rec::kDriverIdentity, "DRVIdentity", 5, 5, A::kReadOnly, S::kStored, C::kIdentity, false},
    {rec::kDriverSupRange, "DRVSupRange", 3, 63, A::kReadOnly, S::kStored, C::kRange, false},
};

// Returns a sorted copy because kRecords is constant and cannot be reordered in place. The array
// size is taken from kRecords, so adding or removing a row needs no count changed by hand. In the
// result the mailbox (0x0820) comes first and FileName (0xFFFF) last, whatever their place in the
// source.
constexpr auto sorted_records() {
  std::array<RecordRow, std::size(kRecords)> rows{};
  std::copy(std::begin(kRecords), std::end(kRecords), rows.begin());
  // std::sort does not keep the order of equal keys, so two rows of one type would end up in no
  // promised order; the uniqueness check below rules that case out.
  std::sort(rows.begin(), rows.end(),
            [](const RecordRow& a, const RecordRow& b) { return a.type < b.type; });
  return rows;
}

// As a constexpr object this is computed by the compiler and needs no start-up code, so lookups
// work even from the initialisers of globals in other files. Its rows never move or change, which
// lets find_record() hand out pointers that stay valid for the whole run.
constexpr auto kSorted = sorted_records();

// Relies on kSorted being in order: equal types then stand side by side, so comparing each row
// with the one before it finds every duplicate. On the unsorted kRecords the same loop would miss
// two equal types with another row between them.
constexpr bool types_unique() {
  // Starts at 1 because each step looks back at row i - 1.
  for (std::size_t i = 1; i < kSorted.size(); ++i) {
    if (kSorted[i - 1].type == kSorted[i].type) return false;
  }
  return true;
}
// Without this check a second row for a type would compile, and find_record() would return just
// one of the two, leaving the other's bounds and access without effect. Names are not compared
// here, yet they must differ by more than case: parse_record_type() takes the first row whose name
// matches.
static_assert(types_unique(), "each record type has one row");

}  // namespace

// Binary search over kSorted. For 0xFD40 it stops at the PortStatus row and returns it. For
// 0x0822, which has no row, it stops at the next higher type, RadioStatus (0x0825), and the
// comparison below turns that into null.
const RecordRow* find_record(std::uint16_t type) {
  // The comparison takes a row and a bare type, in the order lower_bound passes them. It must
  // follow the same key and direction as the sort in sorted_records(), or the search would miss
  // rows that exist.
  const auto it = std::lower_bound(kSorted.begin(), kSorted.end(), type,
                                   [](const RecordRow& r, std::uint16_t t) { return r.type < t; });
  // lower_bound gives the first row not below the type, which need not be a match, so the type is
  // compared again. The end test has to come first, as the end iterator must not be dereferenced;
  // while FileName holds 0xFFFF no 16-bit type gets that far, but the search should not depend on
  // that row.
  return it != kSorted.end() && it->type == type ? &*it : nullptr;
}

// The span covers the sorted copy, so callers see rows by rising type and not in the groups of
// kRecords.
std::span<const RecordRow> all_records() { return kSorted; }

}  // namespace rz::emu
