/*
 * Keeps four constant tables, one for each shape of value, and finds a record in them by name.
 * find_record returns a RecordRef that points at the matching entry, and callers branch on which
 * of its pointers is set. The entries also tell a caller how large a buffer to offer, how to show
 * a value and whether it can be written. Spans and pointers refer to static tables, so they stay
 * valid while the program runs.
 */
#include "tools/rzctl/record_table.h"

namespace rzctl {
namespace {

// RW("channel", Channel) becomes {"channel", RZChannelGet, RZChannelSet, "RZChannel"}. The values
// follow the member order of the record structs, so reordering those members breaks the rows.
#define RW(name, fn) {name, RZ##fn##Get, RZ##fn##Set, "RZ" #fn}
// The null setter is what marks a record as read only, both for writable() and for the help list.
#define RO(name, fn) {name, RZ##fn##Get, nullptr, "RZ" #fn}
// Takes the bare name of a Unit member; rows made with the other two macros keep the default,
// kNumber.
#define RO_IN(name, fn, unit) {name, RZ##fn##Get, nullptr, "RZ" #fn, Unit::unit}

constexpr NumberRecord kNumbers[] = {
    RW("port-type", PortType),
    RW("channel", Channel),
    RW("atim-window", ATIMWindow),
    RW("system-scale", SystemScale),
    RW("max-data-length", MaxDataLength),
    RW("pm-enabled", PMEnabled),
    RW("pm-eps", PMEPS),
    RW("multicast-receive", MulticastReceive),
    RW("max-sleep-duration", MaxSleepDuration),
    RW("pm-holdover-duration", PMHoldoverDuration),
    RW("encryption-enabled", EncryptionEnabled),
    RW("authentication", Authentication),
    RW("multicast-rate", MulticastRate),
    RW("microwave-robustness", MicrowaveRobustness),
    RW("load-balancing", LoadBalancing),
    RW("medium-distribution", MediumDistribution),
    RW("create-ibss", CreateIBSS),
    RW("rts-threshold", RTSThreshold),
    RW("tx-rate-control", TXRateControl),
    RW("promiscuous-mode", PromiscuousMode),
    RW("wake-on-lan", WakeOnLAN),
    RW("tx-key-id", TXKeyId),
    RW("tick-time", TickTime),
    RW("ap-mode", APMode),
    RW("radio-status", RadioStatus),
    RW("ack-timeout", AckTO),
    RW("beacon-interval", BcnInt),
    RO("max-load-time", MaxLoadTime),
    RO_IN("channel-list", ChannelList, kChannelMask),
    RO("temp-type", TempType),
    RO("port-status", PortStatus),
    RO_IN("current-tx-rate", CurrentTXRate, kRateBits),
    RO("current-beacon-interval", CurrentBeaconInterval),
    RO("protocol-rsp-time", ProtocolRspTime),
    RO("current-short-retry-limit", CurrentShortRetryLimit),
    RO("current-long-retry-limit", CurrentLongRetryLimit),
    RO("max-transmit-lifetime", MaxTransmitLifetime),
    RO("max-receive-lifetime", MaxReceiveLifetime),
    RO("cf-pollable", CFPollable),
    RO("privacy-option-implemented", PrivacyOptionImplemented),
    RO_IN("current-remote-rates", CurrentRemoteRates, kRateBits),
    RO_IN("current-used-rates", CurrentUsedRates, kRateBits),
    RO("current-system-scale", CurrentSystemScale),
    RO("phy-type", PHYType),
    RO("current-channel", CurrentChannel),
    RO("current-power-state", CurrentPowerState),
    RO("cca-mode", CCAMode),
    RO("clock-control", ClkCtl),
    RO("memory-control", MemCtl),
};

constexpr AddressRecord kAddresses[] = {
    RW("own-mac", OwnMACAddress),
    RW("wds-address", WDSAddress),
    RO("current-bssid", CurrentBSSID),
    RW("own-mac-adr", OwnMACAdr),
};

#undef RW
#undef RO
#undef RO_IN
// These forms add a capacity and a flag. The flag's meaning depends on the table: true in kTexts
// means shown as hexadecimal bytes, true in kBytes means readable text.
#define RW(name, fn, cap, hex) {name, RZ##fn##Get, RZ##fn##Set, "RZ" #fn, cap, hex}
#define RO(name, fn, cap, hex) {name, RZ##fn##Get, nullptr, "RZ" #fn, cap, hex}

constexpr TextRecord kTexts[] = {
    RW("ssid", SSID, 32, false),
    RW("own-name", OwnName, 32, false),
    RW("desired-ssid", DesiredSSID, 32, false),
    RW("scan-ssid", ScanSSID, 32, false),
    RO("regulatory-domains", RegulatoryDomains, 32, true),
    RO("current-ssid", CurrentSSID, 32, false),
};

// Capacities count bytes here, but characters in kTexts. group-addresses is written out in full
// because the macros do not pass unit and unit_rule; its 192 bytes have room for 32 addresses of 6
// bytes.
constexpr ByteRecord kBytes[] = {
    RO("serial-number", NICSerialNumber, 12, true),
    RO("cis", CIS, 480, false),
    RO("read-sp", ReadSP, 512, false),
    RO("file-name", FileName, 30, true),
    {"group-addresses", RZGroupAddressesGet, RZGroupAddressesSet, "RZGroupAddresses", 192, false,
     6, "the group address list may hold whole 6-byte addresses only"},
};

#undef RW
#undef RO

template <typename T>
const T* find_in(std::span<const T> table, std::string_view name) {
  // The comparison is by characters and exact, so case and dashes matter.
  for (const T& r : table) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

}  // namespace

std::span<const NumberRecord> number_records() { return kNumbers; }
std::span<const AddressRecord> address_records() { return kAddresses; }
std::span<const TextRecord> text_records() { return kTexts; }
std::span<const ByteRecord> byte_records() { return kBytes; }

// A RecordRef that found nothing has four null pointers and so counts as not writable.
bool RecordRef::writable() const {
  return (number && number->set) || (address && address->set) || (text && text->set) ||
         (bytes && bytes->set);
}

RecordRef find_record(std::string_view name) {
  // The four searches are independent. A name listed in two tables would set two pointers, and
  // callers that test number first would ignore the other, so a new name must be unique across all
  // tables.
  RecordRef r;
  r.number = find_in(number_records(), name);
  r.address = find_in(address_records(), name);
  r.text = find_in(text_records(), name);
  r.bytes = find_in(byte_records(), name);
  return r;
}

}  // namespace rzctl
