// rzctl linktest [PARTNER]: the monitor's link test from the terminal.
// Test frames go to the partner (the access point in use unless one is
// named) and to everyone, counted by the link test's shared rules; every
// answer of the partner is one line (levels and rate at both ends), and a
// summary ends the run: frames sent, received and lost, the rates at both
// ends, and every station that answered.

#include <cstdio>
#include <map>
#include <thread>

#include "api/link_test_count.h"
#include "api/signal_level.h"
#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/iso_time.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/stop_signal.h"
#include "tools/rzctl/test_answers.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

using rz::api::LinkTestCounters;

constexpr std::uint32_t kDefaultCount = 20;
constexpr std::uint32_t kDefaultIntervalMs = 250;
constexpr std::uint32_t kMinIntervalMs = 10;
constexpr std::uint32_t kMaxIntervalMs = 60000;
constexpr auto kPoll = std::chrono::milliseconds(5);
// Answers may trail the last frame a little.
constexpr auto kLastAnswerWait = std::chrono::milliseconds(200);
constexpr const char* kRateNames[rz::api::kRateClasses] = {"1", "2", "5.5", "11"};
constexpr const char* kCsvHeader =
    "kind,time,from,name,local_signal_dbm,local_noise_dbm,local_snr_db,local_rate_mbit,"
    "partner_signal_dbm,partner_noise_dbm,partner_snr_db,partner_rate_mbit,sent,received,lost";

enum class Mode { kText, kJson, kCsv };

// What one end of the link measured for one answer. An answer holds two of these, the card's own
// and the partner's.
struct End {
  int signal_dbm;
  int noise_dbm;
  const char* rate;  // Mbit/s, nullptr for a rate that is not counted

  // A signal of -60 dBm over noise of -90 dBm gives 30 dB.
  int snr_db() const { return signal_dbm - noise_dbm; }
};

End end_of(std::uint8_t signal, std::uint8_t noise, std::uint8_t rate_code) {
  const int rate = rz::api::rate_class(rate_code);
  return {rz::api::level_to_dbm(signal), rz::api::level_to_dbm(noise),
          rate >= 0 ? kRateNames[rate] : nullptr};
}

Json end_json(const End& e) {
  // The rate goes out as a number, so "5.5" becomes 5.5 and not a string.
  return {{"signal_dbm", e.signal_dbm},
          {"noise_dbm", e.noise_dbm},
          {"snr_db", e.snr_db()},
          {"rate_mbit", e.rate ? Json(std::stod(e.rate)) : Json(nullptr)}};
}

std::string end_text(const End& e) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d dBm / %d dBm (SNR %d dB) at %s Mbit/s", e.signal_dbm,
                e.noise_dbm, e.snr_db(), e.rate ? e.rate : "?");
  return buf;
}

// Yields exactly four columns without a comma at the end; an unknown rate leaves the fourth empty
// but present.
std::string csv_end(const End& e) {
  return std::to_string(e.signal_dbm) + "," + std::to_string(e.noise_dbm) + "," +
         std::to_string(e.snr_db()) + "," + (e.rate ? e.rate : "");
}

class LinkTest {
 public:
  LinkTest(Mode mode, const Mac& partner) : mode_(mode), partner_(partner) {}

  // JSON mode prints nothing here, as a heading would not be a JSON document.
  void begin() const {
    if (mode_ == Mode::kCsv) std::printf("%s\n", kCsvHeader);
    if (mode_ == Mode::kText) {
      std::printf("Link test with %s (Ctrl-C stops)\n", mac_text(partner_.data()).c_str());
    }
  }

  // One frame, by the shared rule for whom it goes to.
  void send(const Mac& own) {
    const Mac& to = rz::api::partner_frame_next(counters_) ? partner_ : kBroadcastAddress;
    const bool to_partner = &to == &partner_;
    if (!run_.send(to, own)) return;
    ++counters_.sent;
    if (to_partner && rz::api::answers_missing(counters_)) report_missing();
  }

  // One record from the mailbox, counted when it answers a frame of this run.
  MailboxRead take_one() {
    TestAnswer a;
    const MailboxRead got = run_.read(&a);
    if (got == MailboxRead::kAnswer) take(a);
    return got;
  }

  // Not even a frame to everyone found an answer: a driver that sends no
  // test frames (a host interface behind rzcardd --wifi or --replay) looks
  // just so.
  bool nobody_answered() const { return counters_.received == 0 && names_.empty(); }

  void summary() const {
    Json send_rates = Json::object(), receive_rates = Json::object();
    for (std::size_t r = 0; r < rz::api::kRateClasses; ++r) {
      send_rates[kRateNames[r]] = counters_.local_rate[r];
      receive_rates[kRateNames[r]] = counters_.partner_rate[r];
    }
    Json partners = Json::array();
    for (const auto& [mac, name] : names_) {
      partners.push_back({{"address", mac_text(mac.data())}, {"name", air_json_text(name)}});
    }
    const auto it = names_.find(partner_);
    switch (mode_) {
      case Mode::kJson:
        print_json(Json{
            {"kind", "summary"},
            {"time", iso_time_text(std::chrono::system_clock::now())},
            {"partner", mac_text(partner_.data())},
            {"partner_name", it == names_.end() ? Json(nullptr) : Json(air_json_text(it->second))},
            {"sent", counters_.sent},
            {"received", counters_.received},
            {"lost", rz::api::lost_frames(counters_)},
            {"send_rates", send_rates},
            {"receive_rates", receive_rates},
            {"partners", partners},
            {"schema_version", kSchemaVersion}});
        break;
      case Mode::kCsv:
        std::printf("summary,%s,%s,,,,,,,,,,%u,%u,%u\n",
                    iso_time_text(std::chrono::system_clock::now()).c_str(),
                    mac_text(partner_.data()).c_str(), counters_.sent, counters_.received,
                    rz::api::lost_frames(counters_));
        break;
      case Mode::kText:
        print_text_summary(it == names_.end() ? nullptr : &it->second);
        break;
    }
    std::fflush(stdout);
  }

 private:
  void take(const TestAnswer& a) {
    names_[a.from] = a.name;
    if (a.from != partner_ || !a.has_levels) return;
    rz::api::count_partner_answer(&counters_, a.local_rate, a.partner_rate);
    report_answer(a);
  }

  void report_answer(const TestAnswer& a) {
    const End here = end_of(a.local_signal, a.local_noise, a.local_rate);
    const End there = end_of(a.partner_signal, a.partner_noise, a.partner_rate);
    const std::string time = iso_time_text(std::chrono::system_clock::now());
    switch (mode_) {
      case Mode::kJson:
        print_json(Json{{"kind", "answer"},
                        {"time", time},
                        {"from", mac_text(a.from.data())},
                        {"name", air_json_text(a.name)},
                        {"local", end_json(here)},
                        {"partner", end_json(there)},
                        {"sent", counters_.sent},
                        {"received", counters_.received},
                        {"lost", rz::api::lost_frames(counters_)}});
        break;
      case Mode::kCsv:
        std::printf("answer,%s,%s,%s,%s,%s,%u,%u,%u\n", time.c_str(),
                    mac_text(a.from.data()).c_str(), csv_field(terminal_text(a.name)).c_str(),
                    csv_end(here).c_str(), csv_end(there).c_str(), counters_.sent,
                    counters_.received, rz::api::lost_frames(counters_));
        break;
      case Mode::kText:
        std::printf("%s %u/%u  here %s, there %s\n", time.c_str(), counters_.received,
                    counters_.sent, end_text(here).c_str(), end_text(there).c_str());
        break;
    }
    std::fflush(stdout);
  }

  void report_missing() const {
    const std::string time = iso_time_text(std::chrono::system_clock::now());
    switch (mode_) {
      case Mode::kJson:
        print_json(Json{{"kind", "missing"},
                        {"time", time},
                        {"from", mac_text(partner_.data())},
                        {"sent", counters_.sent},
                        {"received", counters_.received},
                        {"lost", rz::api::lost_frames(counters_)}});
        break;
      case Mode::kCsv:
        std::printf("missing,%s,%s,,,,,,,,,,%u,%u,%u\n", time.c_str(),
                    mac_text(partner_.data()).c_str(), counters_.sent, counters_.received,
                    rz::api::lost_frames(counters_));
        break;
      case Mode::kText:
        std::printf("%s answers from the partner are missing (%u of %u sent answered)\n",
                    time.c_str(), counters_.received, counters_.sent);
        break;
    }
    std::fflush(stdout);
  }

  void print_text_summary(const std::string* partner_name) const {
    std::string partner = mac_text(partner_.data());
    if (partner_name) partner += " (" + terminal_text(*partner_name) + ")";
    std::printf("\nPartner   %s\n", partner.c_str());
    std::printf("Frames    sent %u, received %u, lost %u\n", counters_.sent, counters_.received,
                rz::api::lost_frames(counters_));
    std::printf("Rates     %6s %6s %6s %6s  Mbit/s\n", kRateNames[0], kRateNames[1], kRateNames[2],
                kRateNames[3]);
    const auto row = [](const char* label, const std::uint32_t(&counts)[rz::api::kRateClasses]) {
      std::printf("  %-7s %6u %6u %6u %6u\n", label, counts[0], counts[1], counts[2], counts[3]);
    };
    row("Send", counters_.local_rate);
    row("Receive", counters_.partner_rate);
    std::string others;
    for (const auto& [mac, name] : names_) {
      others += (others.empty() ? "" : ", ") + mac_text(mac.data()) +
                (name.empty() ? "" : " (" + terminal_text(name) + ")");
    }
    std::printf("Answered  %s\n", others.empty() ? "nobody" : others.c_str());
  }

  Mode mode_;
  Mac partner_;
  TestRun run_;
  LinkTestCounters counters_;
  // Station address to the name in its latest answer; an empty name is possible and is then left
  // out of the text list.
  std::map<Mac, std::string> names_;
};

// Takes every answer of this run that comes until the deadline.
void collect(LinkTest& test, std::chrono::steady_clock::time_point until) {
  while (!stop_requested() && std::chrono::steady_clock::now() < until) {
    if (test.take_one() == MailboxRead::kEmpty) std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

int run_linktest(const Invocation& call) {
  if (call.flag("--json") && call.flag("--csv")) return usage_error(call, "give one of --csv and --json");
  std::optional<std::uint32_t> count = kDefaultCount, interval = kDefaultIntervalMs;
  if (const std::string* v = call.value("--count")) {
    count = parse_count(*v, 1, UINT32_MAX);
    if (!count) return usage_error(call, "--count: at least 1: " + terminal_text(*v));
  }
  if (const std::string* v = call.value("--interval")) {
    interval = parse_count(*v, kMinIntervalMs, kMaxIntervalMs);
    if (!interval) return usage_error(call, "--interval: 10 to 60000 ms: " + terminal_text(*v));
  }
  std::optional<Mac> partner;
  if (!call.operands.empty()) {
    partner = parse_mac(call.operands[0]);
    if (!partner) {
      return usage_error(
          call, "PARTNER is an address (02-52-5a-10-00-01): " + terminal_text(call.operands[0]));
    }
  }
  Session session;
  if (!session.connected()) return no_driver(call, session.why());
  const LinkReading link = read_link();
  if (!link.port_status || !has_link(*link.port_status)) {
    return refused(call, "the card has no link: test frames go out only while it is connected");
  }
  if (!partner) {
    if (*link.port_status == kPortPeerToPeer || !link.bssid) {
      return refused(call, "peer-to-peer: name the PARTNER station to test with");
    }
    partner = *link.bssid;
  }
  const std::optional<Mac> own = own_address();
  if (!own) return refused(call, "the card's own address cannot be read");

  const Mode mode = call.flag("--json") ? Mode::kJson : call.flag("--csv") ? Mode::kCsv : Mode::kText;
  catch_stop_signals();
  LinkTest test(mode, *partner);
  test.begin();
  for (std::uint32_t n = 0; n < *count && !stop_requested(); ++n) {
    test.send(*own);
    collect(test, std::chrono::steady_clock::now() + std::chrono::milliseconds(*interval));
  }
  collect(test, std::chrono::steady_clock::now() + kLastAnswerWait);
  test.summary();
  if (test.nobody_answered() && !stop_requested()) {
    return refused(call, "no station answered any of the " + std::to_string(*count) +
                             " test frames: this card's driver does not answer test frames (a "
                             "host interface served by rzcardd --wifi or --replay sends none), or "
                             "no station is in reach");
  }
  return kExitOk;
}

}  // namespace rzctl
