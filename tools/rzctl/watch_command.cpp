// rzctl watch: the link, sampled at an interval. On a terminal a view that
// refreshes in place with a small graph of the signal history; otherwise
// (or with --csv/--json) one line per sample. A line is written when the
// link comes up, drops or roams. Ends on Ctrl-C or after --count samples.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <thread>

#include "tools/rzctl/commands.h"
#include "tools/rzctl/iso_time.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_events.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/signal_graph.h"
#include "tools/rzctl/station_names.h"
#include "tools/rzctl/stop_signal.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kDefaultIntervalMs = 2000;  // 60 samples: the last two minutes
// At the default interval 60 samples of 2 seconds cover 120 seconds; another interval changes the
// time span, not the number of samples.
constexpr std::size_t kHistory = 60;
constexpr std::size_t kEventLines = 5;
constexpr auto kNameWait = std::chrono::milliseconds(300);
constexpr const char* kCsvHeader =
    "t_ms,time,kind,event,port_status,port,network,bssid,channel,encryption,quality,signal_dbm,"
    "noise_dbm,level";


enum class Mode { kLive, kLines, kCsv, kJson };

// One turn of the watch loop. The state is derived from the link, and the name is asked for only
// when that state is linked, so run_watch fills the members in that order.
struct Sample {
  std::uint64_t t_ms = 0;  // since the watch began
  std::string time;        // ISO 8601, UTC
  LinkReading link;
  LinkState state;
  std::optional<std::string> ap_name;  // as the access point named itself

  // Guards the uses of state.bssid, ssid and quality as current values: without a link they are
  // not shown as the present connection.
  bool linked() const { return has_link(state.port_status); }
};

// "2026-12-18T20:25:01.123Z +12.345s": absolute and since the start.
std::string clock_text(const Sample& s) {
  // Large enough for any t_ms: the seconds of a 64-bit count have at most 17 digits, which makes
  // 25 characters with the signs, the milliseconds and the final zero. The padding turns 5 ms into
  // "+0.005s".
  char relative[32];
  std::snprintf(relative, sizeof relative, " +%llu.%03llus",
                static_cast<unsigned long long>(s.t_ms / 1000),
                static_cast<unsigned long long>(s.t_ms % 1000));
  return s.time + relative;
}

// A drop has to be described from the state before it, as the new sample no longer has an access
// point; coming up uses the new state, and roaming uses both.
std::string event_text(LinkEvent e, const LinkState& before, const Sample& s) {
  switch (e) {
    case LinkEvent::kUp:
      return "link up: " + mac_text(s.state.bssid.data()) +
             (s.link.ssid ? " (" + terminal_text(*s.link.ssid) + ")" : "");
    case LinkEvent::kDropped:
      return "link dropped (was " + mac_text(before.bssid.data()) + ")";
    case LinkEvent::kRoamed:
      return "roamed from " + mac_text(before.bssid.data()) + " to " +
             mac_text(s.state.bssid.data());
    case LinkEvent::kNone:
      break;
  }
  return {};
}

// A missing value becomes an empty cell rather than a 0, which could be read as a measurement.
template <typename T>
std::string cell(const std::optional<T>& v) {
  return v ? std::to_string(*v) : std::string();
}

// Writes the 14 columns of kCsvHeader in their order, for samples and events alike; a change to
// one needs the same change to the other. Columns without a value stay empty, so the number of
// commas is the same whether or not there is a link.
std::string csv_line(const Sample& s, const char* kind, const char* event) {
  const LinkReading& l = s.link;
  const bool linked = s.linked();
  std::string line = std::to_string(s.t_ms) + "," + s.time + "," + kind + "," + event + ",";
  line += cell(l.port_status) + ",";
  // Network name and port words go through csv_field because their text could hold a comma; the
  // numbers and addresses cannot.
  line += (l.port_status ? csv_field(port_words(*l.port_status)) : "") + ",";
  line += (linked && l.ssid ? csv_field(terminal_text(*l.ssid)) : "") + ",";
  line += (linked ? mac_text(s.state.bssid.data()) : "") + ",";
  line += cell(l.channel) + ",";
  line += (l.encryption ? (*l.encryption ? "1" : "0") : std::string()) + ",";
  if (linked && l.quality) {
    line += std::to_string(l.quality->quality) + "," + std::to_string(l.quality->signal_dbm) + "," +
            std::to_string(l.quality->noise_dbm) + "," + std::to_string(l.quality->level);
  } else {
    // Three commas separate four empty cells: quality, signal, noise and level.
    line += ",,,";
  }
  return line;
}

std::string text_line(const Sample& s) {
  const LinkReading& l = s.link;
  std::string line = clock_text(s) + " ";
  // Without a port status there is nothing more to tell, but the line is still written, so the gap
  // shows in the log with its time.
  if (!l.port_status) return line + "driver not available";
  line += port_words(*l.port_status);
  if (s.linked()) {
    line += " " + (l.ssid ? terminal_text(*l.ssid) : std::string("-")) + " " +
            mac_text(s.state.bssid.data());
  }
  if (l.channel) line += " channel " + std::to_string(*l.channel);
  if (s.linked() && l.quality) {
    line += " quality " + std::to_string(l.quality->quality) + " signal " +
            std::to_string(l.quality->signal_dbm) + " dBm noise " +
            std::to_string(l.quality->noise_dbm) + " dBm";
  }
  return line;
}

// The access point's own name, asked once per access point: the request
// waits for an answer, which a sample every interval cannot afford.
class ApNames {
 public:
  // Returns the remembered answer, or asks and waits up to kNameWait. An access point that did not
  // answer is remembered as nullopt and is not asked again during this watch, so it costs one wait
  // and not one per sample.
  std::optional<std::string> of(const Mac& ap) {
    if (const auto it = known_.find(ap); it != known_.end()) return it->second;
    const Mac stations[] = {ap};
    const auto names = ask_station_names(stations, kNameWait);
    const auto it = names.find(ap);
    return known_[ap] = it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
  }

 private:
  std::map<Mac, std::optional<std::string>> known_;
};

// Turns samples into output in the chosen mode and keeps what must last from one sample to the
// next: the previous state, the signal history and the recent events. Call begin once, then take
// for each sample; the destructor gives the terminal back. It cannot be copied, since a second
// destructor would write the closing sequence again.
class Watch {
 public:
  explicit Watch(Mode mode) : mode_(mode), unicode_(locale_is_utf8()) {}
  ~Watch() {
    if (mode_ == Mode::kLive) std::printf("\x1b[?25h\n");  // the cursor back
    std::fflush(stdout);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  void begin() {
    if (mode_ == Mode::kCsv) std::printf("%s\n", kCsvHeader);
    // Hides the cursor, which would otherwise jump about with each redraw.
    if (mode_ == Mode::kLive) std::printf("\x1b[?25l");
  }

  // The order matters: the event is found and reported while before_ still holds the earlier
  // state, and the history is extended before show so that the graph includes this sample. An
  // event line therefore comes just before the sample line with the same time.
  void take(const Sample& s) {
    const LinkEvent e = link_event(before_, s.state);
    if (e != LinkEvent::kNone) report(e, s);
    before_ = next_before(before_, s.state);
    // A sample without a link or a quality reading is stored as an empty entry, so the graph keeps
    // its place in time.
    history_.push_back(s.linked() && s.link.quality ? std::optional<int>(s.link.quality->signal_dbm)
                                                    : std::nullopt);
    if (history_.size() > kHistory) history_.pop_front();
    show(s);
    // Output to a pipe or file is buffered in blocks; without the flush a reader would get samples
    // long after they were taken.
    std::fflush(stdout);
  }

 private:
  // Reads before_ without testing it, so it must be called only when there is an earlier state,
  // which means link_event has to give kNone for the first sample.
  void report(LinkEvent e, const Sample& s) {
    switch (mode_) {
      case Mode::kJson: {
        Json j = {{"kind", "event"},
                  {"t_ms", s.t_ms},
                  {"time", s.time},
                  {"event", link_event_name(e)}};
        // A side without a link is null: coming up has no "from" and a drop has no "to".
        j["from"] = has_link(before_->port_status) ? Json(mac_text(before_->bssid.data())) : Json(nullptr);
        j["to"] = s.linked() ? Json(mac_text(s.state.bssid.data())) : Json(nullptr);
        j[kSchemaKey] = kSchemaVersion;
        print_json(j);
        break;
      }
      case Mode::kCsv:
        std::printf("%s\n", csv_line(s, "event", link_event_name(e)).c_str());
        break;
      case Mode::kLines:
        std::printf("%s %s\n", clock_text(s).c_str(), event_text(e, *before_, s).c_str());
        break;
      case Mode::kLive:
        // The live view is cleared at each redraw, so the event is kept as text for draw to
        // repeat. The oldest goes once there are more than kEventLines.
        events_.push_back(clock_text(s) + " " + event_text(e, *before_, s));
        if (events_.size() > kEventLines) events_.pop_front();
        break;
    }
  }

  void show(const Sample& s) {
    switch (mode_) {
      case Mode::kJson: {
        Json j = {{"kind", "sample"}, {"t_ms", s.t_ms}, {"time", s.time}};
        const Json link = link_json(s.link);
        // The link's members are put at the top level beside kind and time, not in an object of
        // their own.
        for (const auto& [key, value] : link.items()) j[key] = value;
        j["ap_name"] = s.ap_name ? Json(air_json_text(*s.ap_name)) : Json(nullptr);
        j[kSchemaKey] = kSchemaVersion;
        print_json(j);
        break;
      }
      case Mode::kCsv:
        std::printf("%s\n", csv_line(s, "sample", "").c_str());
        break;
      case Mode::kLines:
        std::printf("%s\n", text_line(s).c_str());
        break;
      case Mode::kLive:
        draw(s);
        break;
    }
  }

  // Repaints the whole screen from the sample and the stored history and events: the cursor goes
  // to the top left, then the screen is cleared. Missing values show as "-", so the rows keep
  // their places.
  void draw(const Sample& s) {
    const LinkReading& l = s.link;
    std::printf("\x1b[H\x1b[2J");
    std::printf("rzctl watch  %s  (Ctrl-C stops)\n\n", clock_text(s).c_str());
    std::printf("%-14s %s\n", "Port:",
                l.port_status ? port_words(*l.port_status) : "driver not available");
    std::printf("%-14s %s\n", "Network:",
                s.linked() && l.ssid ? terminal_text(*l.ssid).c_str() : "-");
    std::string ap = s.linked() ? mac_text(s.state.bssid.data()) : "-";
    if (s.linked() && s.ap_name) ap += " (" + terminal_text(*s.ap_name) + ")";
    std::printf("%-14s %s\n", "Access point:", ap.c_str());
    std::printf("%-14s %s\n", "Channel:", l.channel ? std::to_string(*l.channel).c_str() : "-");
    if (s.linked() && l.quality) {
      std::printf("%-14s %u %s, signal %d dBm, noise %d dBm\n", "Quality:", l.quality->quality,
                  quality_grade(l.quality->quality), l.quality->signal_dbm, l.quality->noise_dbm);
    } else {
      std::printf("%-14s -\n", "Quality:");
    }
    const std::vector<std::optional<int>> samples(history_.begin(), history_.end());
    std::printf("\nSignal, last %zu samples (%d to %d dBm):\n|%s|\n", history_.size(), kGraphLowDbm,
                kGraphHighDbm, signal_graph(samples, unicode_).c_str());
    if (!events_.empty()) std::printf("\nEvents:\n");
    for (const std::string& e : events_) std::printf("  %s\n", e.c_str());
  }

  Mode mode_;
  bool unicode_;
  // Empty until the first sample has been taken.
  std::optional<LinkState> before_;
  std::deque<std::optional<int>> history_;
  std::deque<std::string> events_;
};


}  // namespace

// Checks all options before anything is set up, so a usage error leaves the terminal untouched.
// Then it samples until the count is reached or a stop is requested. A missing driver does not end
// the watch: it is reported as a sample and looked for again.
int run_watch(const Invocation& call) {
  if (call.flag("--csv") && call.flag("--json")) return usage_error(call, "give one of --csv and --json");
  // An empty count means no limit, while the interval starts with its default.
  std::optional<std::uint32_t> count, interval = kDefaultIntervalMs;
  if (const std::string* v = call.value("--count")) {
    count = parse_count(*v, 1, UINT32_MAX);
    if (!count) return usage_error(call, "--count needs a number of samples: " + *v);
  }
  if (const std::string* v = call.value("--interval")) {
    interval = parse_count(*v, 10, 3600 * 1000);
    if (!interval) return usage_error(call, "--interval needs milliseconds (10 or more): " + *v);
  }
  // The options come before the terminal test, so --json and --csv give lines on a terminal too.
  Mode mode = call.flag("--json") ? Mode::kJson
              : call.flag("--csv") ? Mode::kCsv
              : ::isatty(STDOUT_FILENO) ? Mode::kLive
                                      : Mode::kLines;
  // Must come before the live view hides the cursor: a caught signal lets the loop end and the
  // destructor of watch run, where a signal that killed the process would leave the cursor hidden.
  catch_stop_signals();
  Session session;
  ApNames names;
  Watch watch(mode);
  watch.begin();
  const auto start = std::chrono::steady_clock::now();
  for (std::uint32_t n = 0; !stop_requested();) {
    // A driver that went away and came back needs a new connection.
    if (!session.connected()) session.reconnect();
    Sample s;
    // Elapsed time comes from the steady clock, so it never runs backwards when the system clock
    // is set; the date and time next to it come from the system clock.
    s.t_ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
    s.time = iso_time_text(std::chrono::system_clock::now());
    if (session.connected()) s.link = read_link();
    // Being connected and still getting no port status is taken as a dead connection. This sample
    // is reported without a driver, and the new connection serves the next one.
    if (!s.link.port_status && session.connected()) session.reconnect();
    s.state = link_state(s.link);
    if (s.linked()) s.ap_name = names.of(s.state.bssid);
    watch.take(s);
    // Tested before the pause, so the last sample is not followed by an idle interval: --count 1
    // returns at once.
    if (count && ++n >= *count) break;
    // The pause comes on top of the time the sample took, so samples are somewhat further apart
    // than the interval. A stop request during the pause ends the loop.
    if (!pause_unless_stopped(std::chrono::milliseconds(*interval))) break;
  }
  return kExitOk;
}

}  // namespace rzctl
