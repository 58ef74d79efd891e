// rzctl scan: networks and access points in range, in a stable order
// (network name, then signal, then address, or as --sort asks), the
// current access point marked; --names asks each for its own name; --watch
// keeps scanning with a table refreshed in place.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/color_choice.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/iso_time.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_events.h"
#include "tools/rzctl/radio_status.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/stop_signal.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/scan_entries.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/station_names.h"

namespace rzctl {
namespace {

constexpr auto kNameWait = std::chrono::milliseconds(300);
constexpr std::uint32_t kDefaultIntervalMs = 2000;
constexpr std::uint32_t kMinIntervalMs = 100;
constexpr std::uint32_t kMaxIntervalMs = 3600000;
constexpr const char* kRadioOffHint =
    "The radio is off, so the card hears nothing: \"rzctl set radio-status 1\" switches it on.";
constexpr const char* kFullNote = "32 entries: the card reports at most 32 per scan";
constexpr std::uint32_t kFirstChannel = 1;
constexpr std::uint32_t kLastChannel = 14;
// The card reports levels from -150 dBm (nothing heard) up to 0 dBm.
constexpr std::int32_t kWeakestDbm = -150;
constexpr std::int32_t kStrongestDbm = 0;

using Entry = ScanEntry;

// A filter that was not given passes everything, and those that were given must all hold. The
// network name is compared byte for byte with the scan's 8-bit text, so case matters.
struct Filters {
  std::optional<std::string> ssid;
  std::optional<std::uint32_t> channel;
  std::optional<std::int32_t> min_signal;

  bool pass(const Entry& e) const {
    return (!ssid || e.ssid == *ssid) && (!channel || e.channel == *channel) &&
           (!min_signal || e.signal_dbm >= *min_signal);
  }
};

// Network name, then signal, then address: a stable order for reading.
bool by_name(const Entry& a, const Entry& b) {
  if (a.ssid != b.ssid) return a.ssid < b.ssid;
  // Levels are negative, so the greater one is the stronger: -40 dBm comes before -70 dBm.
  if (a.signal_dbm != b.signal_dbm) return a.signal_dbm > b.signal_dbm;
  return a.bssid < b.bssid;
}

// On equal signal by_name decides; its own signal test is then a tie, which leaves the name and
// after it the address.
bool by_signal(const Entry& a, const Entry& b) {
  if (a.signal_dbm != b.signal_dbm) return a.signal_dbm > b.signal_dbm;
  return by_name(a, b);
}

// Within one channel the strongest entry comes first.
bool by_channel(const Entry& a, const Entry& b) {
  if (a.channel != b.channel) return a.channel < b.channel;
  return by_signal(a, b);
}

struct SortKey {
  const char* name;
  bool (*before)(const Entry&, const Entry&);
};

// The first key is the default: run_scan starts from kSortKeys[0] when --sort is not given.
constexpr SortKey kSortKeys[] = {{"name", by_name}, {"signal", by_signal}, {"channel", by_channel}};

// Null for an unknown name, which run_scan turns into a usage error.
const SortKey* find_sort_key(std::string_view name) {
  for (const SortKey& k : kSortKeys) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

// Asks all the listed stations in one go, so the wait is shared and not paid for each entry. A
// station that does not answer keeps an empty name, shown as "-" in the table and null in JSON.
void add_names(std::vector<Entry>& entries) {
  std::vector<Mac> stations;
  for (const Entry& e : entries) stations.push_back(e.bssid);
  const auto names = ask_station_names(stations, kNameWait);
  for (Entry& e : entries) {
    if (const auto it = names.find(e.bssid); it != names.end()) e.name = it->second;
  }
}

// The text in "ssid" may be a conversion of the bytes, so "ssid_hex" carries them unchanged for
// scripts that must match exactly. The ratio is a plain difference of levels: -60 dBm over a noise
// of -95 dBm gives 35 dB.
Json entry_json(const Entry& e, bool names) {
  const std::span<const std::uint8_t> ssid_bytes(reinterpret_cast<const std::uint8_t*>(e.ssid.data()),
                                                e.ssid.size());
  Json j = {{"ssid", air_json_text(e.ssid)},
            {"ssid_hex", hex_text(ssid_bytes)},
            {"bssid", mac_text(e.bssid.data())},
            {"channel", e.channel},
            {"signal_dbm", e.signal_dbm},
            {"noise_dbm", e.noise_dbm},
            {"snr_db", e.signal_dbm - e.noise_dbm},
            {"type", type_of(e.capability)},
            {"encryption", (e.capability & kCapPrivacy) != 0},
            {"capability", e.capability},
            {"beacon_interval", e.beacon_interval},
            {"current", e.current}};
  // Asked for with --names only; null otherwise and for those that did not answer.
  j["name"] = names && e.name ? Json(air_json_text(*e.name)) : Json(nullptr);
  return j;
}

// Padded to columns, not bytes: a UTF-8 name takes fewer columns than bytes.
constexpr std::size_t kTypeWidth = 17;  // "access point, WEP"


// The TYPE column is padded for a NAME after it; a line ends without blanks.
std::string type_cell(std::string type, bool more) {
  if (more && type.size() < kTypeWidth) type.append(kTypeWidth - type.size(), ' ');
  return type;
}

void print_table(const std::vector<Entry>& entries, bool names, bool dim_gone = false) {
  std::size_t width = 7;
  for (const Entry& e : entries) width = std::max(width, text_columns(terminal_text(e.ssid)));
  const int w = static_cast<int>(width);
  std::printf("  %-*s  %-17s  %3s  %7s  %7s  %5s  %s%s\n", w, "NETWORK", "BSSID", "CH", "SIGNAL",
              "NOISE", "SNR", type_cell("TYPE", names).c_str(), names ? "  NAME" : "");
  for (const Entry& e : entries) {
    std::string type = type_of(e.capability);
    if (e.capability & kCapPrivacy) type += ", WEP";
    std::string name;
    if (names) name = "  " + (e.name ? terminal_text(*e.name) : std::string("-"));
    if (e.gone) name += "  (gone)";
    const char* dim = dim_gone && e.gone ? "\x1b[2m" : "";
    const char* undim = dim_gone && e.gone ? "\x1b[0m" : "";
    std::printf("%s%c %s  %s  %3u  %3d dBm  %3d dBm  %2d dB  %s%s%s\n", dim, e.current ? '*' : ' ',
                padded_text(terminal_text(e.ssid), width).c_str(), mac_text(e.bssid.data()).c_str(), e.channel,
                e.signal_dbm, e.noise_dbm, e.signal_dbm - e.noise_dbm,
                type_cell(type, !name.empty()).c_str(), name.c_str(), undim);
  }
}

// Returns kExitOk or the code of the first usage error, so the caller must not use the filters
// after any other result.
int parse_filters(const Invocation& call, Filters* f) {
  if (const std::string* s = call.value("--ssid")) {
    const auto text = device_text(*s);
    if (!text) return usage_error(call, "--ssid: the name has characters outside 8-bit text");
    // The name is brought down to 8-bit text because ScanEntry holds its ssid that way.
    f->ssid = narrow(text->data(), text->size());
  }
  if (const std::string* s = call.value("--channel")) {
    f->channel = parse_count(*s, kFirstChannel, kLastChannel);
    if (!f->channel) return usage_error(call, "--channel: a channel is 1 to 14: " + terminal_text(*s));
  }
  if (const std::string* s = call.value("--min-signal")) {
    f->min_signal = parse_int32(*s);
    // The emptiness test comes first so that the range tests only read a value that was parsed.
    // Both limits are accepted themselves.
    if (!f->min_signal || *f->min_signal < kWeakestDbm || *f->min_signal > kStrongestDbm) {
      return usage_error(call, "--min-signal: a level is -150 to 0 dBm: " + terminal_text(*s));
    }
  }
  return kExitOk;
}

// *full: the card's result was full (before the filters).
int scan_once(const Invocation& call, const Filters& filters, const SortKey& sort,
              std::vector<Entry>* out, bool* full) {
  if (const RZRESULT rc = read_scan(out, full); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZScanNetworkGet", rc, "the scan"));
  }
  std::erase_if(*out, [&](const Entry& e) { return !filters.pass(e); });
  if (call.flag("--names")) add_names(*out);
  std::sort(out->begin(), out->end(), sort.before);
  return kExitOk;
}

// The live table: every entry ever seen in this watch, with its newest
// values; one that the latest scan did not find is marked "gone" (dimmed
// on a terminal).
int watch_scans(const Invocation& call, const Filters& filters, const SortKey& sort,
                std::chrono::milliseconds interval, std::optional<std::uint32_t> count) {
  catch_stop_signals();
  const bool terminal = ::isatty(STDOUT_FILENO);
  std::map<Mac, Entry> seen;
  for (std::uint32_t n = 0; !stop_requested();) {
    std::vector<Entry> latest;
    bool full = false;
    if (const int rc = scan_once(call, filters, sort, &latest, &full); rc != kExitOk) return rc;
    for (auto& [bssid, e] : seen) e.gone = true;
    for (const Entry& e : latest) seen[e.bssid] = e;
    std::vector<Entry> shown;
    for (const auto& [bssid, e] : seen) shown.push_back(e);
    std::stable_sort(shown.begin(), shown.end(), sort.before);
    if (terminal) std::printf("\x1b[H\x1b[2J");
    std::printf("rzctl scan --watch  %s  (Ctrl-C stops)\n\n",
                iso_time_text(std::chrono::system_clock::now()).c_str());
    print_table(shown, call.flag("--names"), use_color(call));
    if (full) std::printf("%s\n", kFullNote);
    if (!terminal) std::printf("\n");
    std::fflush(stdout);
    if (count && ++n >= *count) break;
    if (!pause_unless_stopped(interval)) break;
  }
  return kExitOk;
}

}  // namespace

int run_scan(const Invocation& call) {
  Filters filters;
  if (const int rc = parse_filters(call, &filters); rc != kExitOk) return rc;
  const SortKey* sort = &kSortKeys[0];
  if (const std::string* key = call.value("--sort")) {
    sort = find_sort_key(*key);
    if (!sort) return usage_error(call, "--sort: signal, channel or name: " + terminal_text(*key));
  }
  const bool watch = call.flag("--watch");
  std::optional<std::uint32_t> interval = kDefaultIntervalMs, count;
  if (const std::string* v = call.value("--interval")) {
    interval = parse_count(*v, kMinIntervalMs, kMaxIntervalMs);
    if (!interval) return usage_error(call, "--interval: 100 to 3600000 ms: " + terminal_text(*v));
  }
  if (const std::string* v = call.value("--count")) {
    count = parse_count(*v, 1, UINT32_MAX);
    if (!count) return usage_error(call, "--count: at least 1: " + terminal_text(*v));
  }
  if (!watch && (call.value("--interval") || count)) {
    return usage_error(call, "--interval and --count go with --watch");
  }
  if (watch && (call.flag("--json") || call.flag("--terse") || call.value("--fields"))) {
    return usage_error(call, "--watch draws a table; give --json, --terse or --fields without it");
  }
  Session session;
  if (!session.connected()) return no_driver(call, session.why());
  if (watch) return watch_scans(call, filters, *sort, std::chrono::milliseconds(*interval), count);

  std::vector<Entry> entries;
  bool full = false;
  if (const int rc = scan_once(call, filters, *sort, &entries, &full); rc != kExitOk) return rc;
  const std::optional<RadioStatus> radio = read_radio_status();
  Json list = Json::array();
  for (const Entry& e : entries) list.push_back(entry_json(e, call.flag("--names")));
  const Json doc = {{"radio_on", radio ? Json(radio->radio_on()) : Json(nullptr)},
                    {"truncated", full},
                    {"entries", list}};
  if (const auto printed = print_reading(call, doc, "entries", "ssid,bssid,channel,signal_dbm,current")) {
    return *printed;
  }
  print_table(entries, call.flag("--names"));
  if (full) std::printf("%s\n", kFullNote);
  if (radio && !radio->radio_on()) std::printf("%s\n", kRadioOffHint);
  return kExitOk;
}

}  // namespace rzctl
