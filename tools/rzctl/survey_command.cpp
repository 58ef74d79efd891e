// rzctl survey: a timed site survey. It scans again and again for --seconds,
// keeps every access point's signal, noise and channel at each scan (with
// its name where it answers the name request), prints a summary per access
// point, and writes the samples (--out FILE.csv or FILE.json) and a plot of
// the signal per access point over time (--plot FILE.png).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/iso_time.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/scan_entries.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/station_names.h"
#include "tools/rzctl/stop_signal.h"
#include "tools/rzctl/survey_plot.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

namespace fs = std::filesystem;

// Used when --seconds is not given. With the default interval of 1000 ms that makes at most 30
// scans.
constexpr std::uint32_t kDefaultSeconds = 30;
constexpr std::uint32_t kMaxSeconds = 24 * 3600;
constexpr std::uint32_t kDefaultIntervalMs = 1000;
constexpr auto kNameWait = std::chrono::milliseconds(300);
constexpr const char* kCsvHeader = "t_ms,time,bssid,ssid,name,channel,signal_dbm,noise_dbm,snr_db";

// One station heard in one scan. All samples of a scan share t_ms and time, and print_summary
// relies on the shared t_ms to count scans.
struct Sample {
  std::uint64_t t_ms;
  std::string time;
  ScanEntry entry;
};

struct AccessPoint {
  std::string ssid;
  std::optional<std::string> name;
  std::uint32_t channel = 0;
  // Points into Survey::samples, so it is valid only while that vector is neither changed nor
  // destroyed.
  std::vector<const Sample*> samples;
};

struct Survey {
  std::string started;
  std::uint64_t duration_ms = 0;
  std::uint64_t interval_ms = 0;  // asked for
  std::uint64_t scans = 0;
  std::uint64_t last_scan_ms = 0;  // when the last scan began

  // The time from one scan to the next as it was: a scan that takes longer
  // than the interval sets the pace. 0 with fewer than two scans.
  std::uint64_t pace_ms() const { return scans < 2 ? 0 : last_scan_ms / (scans - 1); }
  std::vector<Sample> samples;
  // Kept by address apart from the samples, so a name learnt in a late scan also applies to the
  // earlier samples. An empty value marks a station that was asked and has not answered.
  std::map<Mac, std::optional<std::string>> names;

  // Groups the samples by BSSID in the order they were taken. The network name and channel are
  // overwritten by each sample, so the latest ones stand. Call it after the scans are done: adding
  // samples can move the vector its pointers refer to.
  std::map<Mac, AccessPoint> access_points() const {
    std::map<Mac, AccessPoint> out;
    for (const Sample& s : samples) {
      AccessPoint& ap = out[s.entry.bssid];
      ap.ssid = s.entry.ssid;
      ap.channel = s.entry.channel;
      ap.samples.push_back(&s);
      if (const auto it = names.find(s.entry.bssid); it != names.end()) ap.name = it->second;
    }
    return out;
  }
};

enum class OutForm { kNone, kCsv, kJson };

// The ending is compared case by case: "a.csv" is accepted, "a.CSV" gives kNone, which run_survey
// turns into a usage error.
OutForm out_form(const std::string& file) {
  if (file.ends_with(".csv")) return OutForm::kCsv;
  if (file.ends_with(".json")) return OutForm::kJson;
  return OutForm::kNone;
}

// Asks the stations not named yet; only those on the card's channel can answer.
void ask_names(Survey& survey, const std::vector<ScanEntry>& heard) {
  std::vector<Mac> unnamed;
  for (const ScanEntry& e : heard) {
    // contains() comes first so that the lookup with [] does not insert an entry. A silent station
    // is asked again after each scan that hears it, which can cost up to kNameWait per round; with
    // nobody left to ask, the call returns at once.
    if (!survey.names.contains(e.bssid) || !survey.names[e.bssid]) unnamed.push_back(e.bssid);
  }
  const auto names = ask_station_names(unnamed, kNameWait);
  for (const Mac& m : unnamed) {
    const auto it = names.find(m);
    survey.names[m] = it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
}

bool write_csv(const Survey& s, const fs::path& file) {
  std::ofstream out(file);
  out << kCsvHeader << "\n";
  for (const Sample& x : s.samples) {
    const auto name = s.names.find(x.entry.bssid);
    // Both tests are needed, as a station may be in the map with an empty name. Its CSV field is
    // then left empty.
    const bool named = name != s.names.end() && name->second;
    out << x.t_ms << "," << x.time << "," << mac_text(x.entry.bssid.data()) << ","
        << csv_field(terminal_text(x.entry.ssid)) << "," << (named ? csv_field(terminal_text(*name->second)) : "") << ","
        << x.entry.channel << "," << x.entry.signal_dbm << "," << x.entry.noise_dbm << ","
        << x.entry.signal_dbm - x.entry.noise_dbm << "\n";
  }
  // A file that could not be opened leaves the stream failed and the writes above without effect,
  // so this test covers that case too.
  return static_cast<bool>(out);
}

Json survey_json(const Survey& s) {
  Json aps = Json::array();
  for (const auto& [mac, ap] : s.access_points()) {
    aps.push_back({{"bssid", mac_text(mac.data())},
                   {"ssid", air_json_text(ap.ssid)},
                   {"name", ap.name ? Json(air_json_text(*ap.name)) : Json(nullptr)},
                   {"channel", ap.channel},
                   {"samples", ap.samples.size()}});
  }
  // Samples refer to their access point by bssid and do not repeat its names. Their channel is the
  // one at that scan, while the access point's is the latest. A signal of -60 with noise at -95
  // gives an snr_db of 35.
  Json samples = Json::array();
  for (const Sample& x : s.samples) {
    samples.push_back({{"t_ms", x.t_ms},
                       {"time", x.time},
                       {"bssid", mac_text(x.entry.bssid.data())},
                       {"channel", x.entry.channel},
                       {"signal_dbm", x.entry.signal_dbm},
                       {"noise_dbm", x.entry.noise_dbm},
                       {"snr_db", x.entry.signal_dbm - x.entry.noise_dbm}});
  }
  return {{"schema_version", kSchemaVersion},
          {"started", s.started},
          {"duration_ms", s.duration_ms},
          {"interval_ms", s.interval_ms},
          {"scans", s.scans},
          {"pace_ms", s.pace_ms()},
          {"access_points", aps},
          {"samples", samples}};
}

// A name from the air as the legend's text: its UTF-8 when valid, control
// characters as "?".
std::string legend_text(const std::string& bytes) {
  std::string out = air_json_text(bytes);
  for (char& c : out) {
    // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
    // negative, compare below 0x20 and be replaced.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

std::string label_of(const Mac& mac, const AccessPoint& ap) {
  // Network "Cafe" with station name "ap1" on channel 6 gives "Cafe / ap1  ch 6  " and then the
  // address, which keeps access points of one network apart.
  std::string label = ap.ssid.empty() ? std::string("(no name)") : legend_text(ap.ssid);
  if (ap.name) label += " / " + legend_text(*ap.name);
  return label + "  ch " + std::to_string(ap.channel) + "  " + mac_text(mac.data());
}

rz::Status write_plot(const Survey& s, const fs::path& file) {
  std::vector<SurveyTrack> tracks;
  for (const auto& [mac, ap] : s.access_points()) {
    SurveyTrack t;
    t.label = label_of(mac, ap);
    // The plot's time axis is in seconds: a t_ms of 2500 becomes 2.5.
    for (const Sample* x : ap.samples) t.points.emplace_back(static_cast<double>(x->t_ms) / 1000.0, x->entry.signal_dbm);
    tracks.push_back(std::move(t));
  }
  return plot_survey(tracks, static_cast<double>(s.duration_ms) / 1000.0, "Signal per access point, " + s.started,
                     file);
}

void print_summary(const Survey& s) {
  std::printf("%-17s  %-16s  %-12s  %3s  %7s  %7s  %7s  %s\n", "BSSID", "NETWORK", "NAME", "CH",
              "MIN", "AVG", "MAX", "SEEN");
  // Counts the scans that heard at least one station, by their distinct t_ms: 0, 0, 1000 gives 2.
  // The sort is needed because unique drops only neighbouring duplicates.
  const std::size_t rounds = [&] {
    std::vector<std::uint64_t> times;
    for (const Sample& x : s.samples) times.push_back(x.t_ms);
    std::sort(times.begin(), times.end());
    return static_cast<std::size_t>(std::unique(times.begin(), times.end()) - times.begin());
  }();
  for (const auto& [mac, ap] : s.access_points()) {
    // Starting values that the first sample replaces for signals between -200 and 0 dBm. An access
    // point exists only through a sample, so the average below never divides by zero.
    int low = 0, high = -200;
    double sum = 0;
    for (const Sample* x : ap.samples) {
      low = std::min(low, x->entry.signal_dbm);
      high = std::max(high, x->entry.signal_dbm);
      sum += x->entry.signal_dbm;
    }
    // Padded by terminal columns: "Café" is four columns but five bytes.
    std::printf("%-17s  %s  %s  %3u  %3d dBm  %3.0f dBm  %3d dBm  %zu of %zu\n",
                mac_text(mac.data()).c_str(), padded_text(terminal_text(ap.ssid), 16).c_str(),
                padded_text(ap.name ? terminal_text(*ap.name) : "-", 12).c_str(), ap.channel, low,
                sum / static_cast<double>(ap.samples.size()), high, ap.samples.size(), rounds);
  }
}

}  // namespace

// Checks every option before it opens the session, so a usage error comes without touching the
// driver. Then it scans until the time is up or a stop signal comes, and writes the files before
// it prints the summary or JSON.
int run_survey(const Invocation& call) {
  std::optional<std::uint32_t> seconds = kDefaultSeconds, interval = kDefaultIntervalMs;
  if (const std::string* v = call.value("--seconds")) {
    seconds = parse_count(*v, 1, kMaxSeconds);
    if (!seconds) return usage_error(call, "--seconds: 1 to 86400: " + terminal_text(*v));
  }
  if (const std::string* v = call.value("--interval")) {
    interval = parse_count(*v, 100, 600000);
    if (!interval) return usage_error(call, "--interval: 100 to 600000 ms: " + terminal_text(*v));
  }
  const std::string* out = call.value("--out");
  if (out && out_form(*out) == OutForm::kNone) {
    return usage_error(call, "--out: a FILE.csv or FILE.json: " + terminal_text(*out));
  }
  const std::string* plot = call.value("--plot");
  if (plot && !plot->ends_with(".png")) {
    return usage_error(call, "--plot: a FILE.png: " + terminal_text(*plot));
  }
  Session session;
  if (!session.connected()) return no_driver(call, session.why());

  catch_stop_signals();
  Survey survey;
  survey.started = iso_time_text(std::chrono::system_clock::now());
  survey.interval_ms = *interval;
  // The steady clock times the survey, so a change of the system clock moves only the printed
  // times, not t_ms or the end.
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(*seconds);
  // A stop signal ends the loop, not the command: what was sampled so far is still written and
  // printed.
  while (!stop_requested() && std::chrono::steady_clock::now() < end) {
    const auto round = std::chrono::steady_clock::now();
    std::vector<ScanEntry> heard;
    // A failed scan ends the command here, before any output is written.
    if (const RZRESULT rc = read_scan(&heard); rc != RZ_SUCCESS) {
      return refused(call, failed_call("RZScanNetworkGet", rc, "the scan"));
    }
    const auto t_ms = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(round - start).count());
    const std::string time = iso_time_text(std::chrono::system_clock::now());
    for (const ScanEntry& e : heard) survey.samples.push_back({t_ms, time, e});
    ++survey.scans;
    survey.last_scan_ms = t_ms;
    ask_names(survey, heard);
    // The interval runs from the start of one scan to the start of the next, so scanning and
    // asking for names use up part of it. When the next scan would start at or after the end, the
    // survey stops without waiting.
    const auto next = round + std::chrono::milliseconds(*interval);
    if (next >= end) break;
    if (!pause_unless_stopped(std::chrono::duration_cast<std::chrono::milliseconds>(
            next - std::chrono::steady_clock::now()))) {
      break;
    }
  }
  // The time that really passed, including the last scan and its name requests, so it can differ
  // from --seconds. It also goes to the plot.
  survey.duration_ms =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
  if (out) {
    const bool ok =
        out_form(*out) == OutForm::kCsv
            ? write_csv(survey, *out)
            : static_cast<bool>(std::ofstream(*out) << json_line(survey_json(survey), 2) << "\n");
    if (!ok) return refused(call, "cannot write " + terminal_text(*out));
  }
  if (plot) {
    if (const rz::Status drawn = write_plot(survey, *plot); !drawn) {
      return refused(call, terminal_text(drawn.message()));
    }
  }
  if (call.flag("--json")) {
    print_json(survey_json(survey));
  } else {
    print_summary(survey);
  }
  // Flushed so that the summary comes out before the note on stderr when both go to one terminal.
  std::fflush(stdout);
  // A scan that takes longer than the interval sets the pace: say so rather
  // than let the samples pass for what was asked.
  if (survey.pace_ms() > survey.interval_ms + survey.interval_ms / 10) {
    std::fprintf(stderr, "%s: a scan took longer than --interval %llu ms: sampled every %.1f s\n",
                 call.path.c_str(), static_cast<unsigned long long>(survey.interval_ms),
                 static_cast<double>(survey.pace_ms()) / 1000.0);
  }
  return kExitOk;
}

}  // namespace rzctl
