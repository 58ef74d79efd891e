#include "tools/rzctl/link_wait.h"

#include <cstdio>
#include <thread>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/progress_line.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/scan_entries.h"
#include "tools/rzctl/station_names.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr auto kNameWait = std::chrono::milliseconds(300);
// The usage message in wait_option spells this limit out as text, so both must change together.
constexpr std::uint32_t kMaxWaitSeconds = 3600;
constexpr std::uint32_t kSsidBytes = 32;
constexpr const char* kAnyNetwork = "ANY";

// What a port status means to a waiting user.
enum class Verdict { kWaiting, kJoined, kNoLink };

struct PortMeaning {
  int status;
  Verdict verdict;
  const char* why;  // for a port that cannot connect, or still waiting at the end
};

constexpr PortMeaning kPortMeanings[] = {
    {0, Verdict::kNoLink, "the driver is not running"},
    {1, Verdict::kNoLink, "the card is disabled (its radio is off)"},
    {2, Verdict::kWaiting, "still searching"},
    {3, Verdict::kJoined, ""},
    {4, Verdict::kJoined, ""},
    {5, Verdict::kWaiting, "out of range of every access point of the network"},
    {6, Verdict::kJoined, ""},
};

// An unlisted status gets the first row, whose verdict ends the wait. wait_for_link passes 0 for
// an unreadable status, which leads to the same row.
const PortMeaning& meaning(int status) {
  for (const PortMeaning& m : kPortMeanings) {
    if (m.status == status) return m;
  }
  return kPortMeanings[0];
}

std::optional<std::string> read_text(RZRESULT (*get)(RZCHAR*, std::uint32_t*)) {
  // The array is zeroed and one longer than the size offered. size goes in as the capacity and
  // comes back as the length that narrow() uses.
  RZCHAR text[kSsidBytes + 1] = {};
  std::uint32_t size = kSsidBytes;
  if (get(text, &size) != RZ_SUCCESS) return std::nullopt;
  return narrow(text, size);
}

bool on_network(const LinkReading& l, const std::string& network) {
  return network.empty() || (l.ssid && *l.ssid == network);
}

// Dereferences port_status untested: the caller must have found a kJoined verdict, which a missing
// status can't give.
std::string joined_text(const LinkReading& l) {
  const std::string name = terminal_text(l.ssid.value_or(""));
  const std::string channel = l.channel ? "channel " + std::to_string(*l.channel) : "channel ?";
  if (*l.port_status == kPortPeerToPeer) {
    return "connected to " + name + " (peer-to-peer, " + channel + ")";
  }
  std::string ap = l.bssid ? mac_text(l.bssid->data()) : "?";
  if (l.bssid) {
    const Mac stations[] = {*l.bssid};
    // The MAC text set above stays in place when no name comes back for this access point.
    const auto names = ask_station_names(stations, kNameWait);
    if (const auto it = names.find(*l.bssid); it != names.end()) ap = terminal_text(it->second);
  }
  return "connected to " + name + " (" + ap + ", " + channel + ")";
}

}  // namespace

// A nullopt result has two meanings, told apart by *rc, which is written only on bad usage. The
// caller must set it to kExitOk first and test it before the result.
std::optional<std::chrono::seconds> wait_option(const Invocation& call, int* rc) {
  const std::string* v = call.value("--wait");
  if (!v) return std::nullopt;
  const auto n = parse_count(*v, 0, kMaxWaitSeconds);
  if (!n) {
    *rc = usage_error(call, "--wait: the seconds are 0 to 3600: " + terminal_text(*v));
    return std::nullopt;
  }
  return std::chrono::seconds(*n);
}

std::string configured_network() {
  std::int32_t port_type = 0;
  const bool own = RZPortTypeGet(&port_type) == RZ_SUCCESS && port_type == kPortPeerToPeer;
  // A failed read counts as an empty name, so it too means any network.
  std::string name = read_text(own ? RZSSIDGet : RZDesiredSSIDGet).value_or("");
  return name == kAnyNetwork ? std::string() : name;
}

namespace {

// Why a search may never end, from a scan now: the network wants encryption
// that the card has off. Empty when nothing says so.
std::string encryption_hint(const std::string& network, const LinkReading& l) {
  if (network.empty() || !l.encryption || *l.encryption) return {};
  std::vector<ScanEntry> heard;
  if (read_scan(&heard) != RZ_SUCCESS) return {};
  for (const ScanEntry& e : heard) {
    if (e.ssid == network && (e.capability & kCapPrivacy) != 0) {
      return "; " + terminal_text(network) +
             " is encrypted and the card's encryption is off (a profile for it with encryption 1 "
             "and its key: rzctl profile set N encryption 1, rzctl profile key N 1)";
    }
  }
  return {};
}

}  // namespace

int wait_for_link(const Invocation& call, std::chrono::seconds limit, const std::string& network) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string wanted = network.empty() ? "any network" : terminal_text(network);
  const auto started = std::chrono::steady_clock::now();
  ProgressLine progress;
  for (;;) {
    const LinkReading l = read_link();
    const PortMeaning& m = meaning(l.port_status.value_or(0));
    if (m.verdict == Verdict::kJoined && on_network(l, network)) {
      progress.clear();
      std::printf("%s\n", joined_text(l).c_str());
      return kExitOk;
    }
    if (m.verdict == Verdict::kNoLink) {
      progress.clear();
      refused(call, "not connected to " + wanted + ": " + m.why);
      return kExitNoLink;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      progress.clear();
      const std::string why =
          m.verdict == Verdict::kJoined
              ? std::string("joined ") + terminal_text(l.ssid.value_or("")) + " instead"
              : m.why + encryption_hint(network, l);
      refused(call, "not connected to " + wanted + " after " + std::to_string(limit.count()) +
                        " s: " + why);
      return kExitTimedOut;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
    progress.show("waiting for " + wanted + ": " + port_words(l.port_status.value_or(0)) + ", " +
                  std::to_string(waited) + " of " + std::to_string(limit.count()) + " s");
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace rzctl
