/*
 * Turns a station's JSON into a Station, checking values as they are read. read_station passes the
 * signal and noise fields to read_level, which builds a LevelCurve from either a plain number or a
 * list of timed points. Each value travels with its path in the document, so a refusal can name
 * the place.
 */
#include "emulator/station_reader.h"

namespace rz::emu {
namespace {

constexpr std::int64_t kMaxLevel = 255;
// 2^40 ms is about 34.8 years.
constexpr std::int64_t kMaxTime = std::int64_t{1} << 40;

std::uint8_t read_rate(const JsonReader& r, const nlohmann::json& v, const std::string& ptr) {
  const auto code = rate_code_for_mbit(r.number(v, ptr));
  // fail() must not return: the next line would otherwise dereference an empty optional. read_kind
  // relies on the same and has no return after its last call.
  if (!code) r.fail(ptr, v.dump() + " is not a rate of the card (1, 2, 5.5 or 11 Mbit/s)");
  return *code;
}

StationKind read_kind(const JsonReader& r, const nlohmann::json& v, const std::string& ptr) {
  const std::string k = r.string(v, ptr, 16);
  if (k == "ap") return StationKind::kAccessPoint;
  if (k == "peer") return StationKind::kPeer;
  r.fail(ptr, "\"" + k + "\" is not a kind of station (\"ap\" or \"peer\")");
}

}  // namespace

LevelCurve read_level(const JsonReader& r, const nlohmann::json& v, const std::string& ptr) {
  // A bare number, such as "signal": 90, is a level without points. Any other value that is not an
  // object also goes this way and is left to integer() to refuse.
  if (!v.is_object()) return LevelCurve(static_cast<int>(r.integer(v, ptr, 0, kMaxLevel)));
  r.only_keys(v, ptr, {"points", "period_ms", "jitter"});
  const auto* pts = r.member(v, "points");
  if (!pts) r.fail(ptr, "a changing level needs \"points\": [[ms, level], ...]");
  const std::string pptr = JsonReader::child(ptr, "points");
  r.array(*pts, pptr);
  // Must hold before the period check below, which reads points.back().
  if (pts->empty()) r.fail(pptr, "needs at least one [ms, level] point");
  std::vector<LevelCurve::Point> points;
  for (std::size_t i = 0; i < pts->size(); ++i) {
    const std::string ip = JsonReader::child(pptr, i);
    const auto& p = r.array((*pts)[i], ip);
    if (p.size() != 2) r.fail(ip, "a point is [ms, level]");
    const auto at =
        static_cast<std::uint64_t>(r.integer(p[0], JsonReader::child(ip, 0), 0, kMaxTime));
    // Equal times pass, so [[1000, 90], [1000, 60]] is accepted; only a step back in time is
    // refused.
    if (!points.empty() && at < points.back().at_ms) r.fail(ip, "points must be in time order");
    points.push_back(
        {at, static_cast<int>(r.integer(p[1], JsonReader::child(ip, 1), 0, kMaxLevel))});
  }
  std::uint64_t period = 0;
  if (const auto* p = r.member(v, "period_ms")) {
    const std::string pp = JsonReader::child(ptr, "period_ms");
    period = static_cast<std::uint64_t>(r.integer(*p, pp, 0, kMaxTime));
    // Zero is the same as leaving the key out. With the last point at 3000, periods of 3000 and
    // 6000 pass and 2999 is refused.
    if (period != 0 && period < points.back().at_ms) {
      r.fail(pp, "the period must not end before the last point");
    }
  }
  int jitter = 0;
  if (const auto* j = r.member(v, "jitter")) {
    jitter = static_cast<int>(r.integer(*j, JsonReader::child(ptr, "jitter"), 0, 50));
  }
  return LevelCurve(std::move(points), period, jitter);
}

Station read_station(const JsonReader& r, const nlohmann::json& v, const std::string& ptr) {
  r.object(v, ptr);
  // A key read below has to be listed here too, or a station using it is refused before the key is
  // read.
  r.only_keys(v, ptr,
              {"address", "kind", "ssid", "channel", "name", "capability", "beacon_interval",
               "encryption", "signal", "noise", "remote_signal", "remote_noise", "rate",
               "remote_rate", "answers_link_test", "loss_percent", "answer_delay_ms"});
  // Fields whose key is absent keep the defaults of Station; only the address is required.
  Station s;
  const auto at = [&](const char* key) { return JsonReader::child(ptr, key); };
  const auto* address = r.member(v, "address");
  if (!address) r.fail(ptr, "a station needs an \"address\"");
  s.address = r.mac(*address, at("address"));
  if (const auto* m = r.member(v, "kind")) s.kind = read_kind(r, *m, at("kind"));
  // 32 is also the longest SSID that 802.11 allows.
  if (const auto* m = r.member(v, "ssid")) s.ssid = r.string(*m, at("ssid"), 32);
  if (const auto* m = r.member(v, "channel")) {
    // The range given to integer() is what lets the narrowing casts here and below keep the value:
    // 14 and 0xFFFF both fit in 16 bits.
    s.channel = static_cast<std::uint16_t>(r.integer(*m, at("channel"), 1, 14));
  }
  if (const auto* m = r.member(v, "name")) s.name = r.string(*m, at("name"), 32);
  if (const auto* m = r.member(v, "capability")) {
    s.capability = static_cast<std::uint16_t>(r.integer(*m, at("capability"), 0, 0xFFFF));
  }
  if (const auto* m = r.member(v, "beacon_interval")) {
    s.beacon_interval = static_cast<std::uint16_t>(r.integer(*m, at("beacon_interval"), 1, 0xFFFF));
  }
  if (const auto* m = r.member(v, "encryption")) s.encryption = r.boolean(*m, at("encryption"));
  if (const auto* m = r.member(v, "signal")) s.signal = read_level(r, *m, at("signal"));
  if (const auto* m = r.member(v, "noise")) s.noise = read_level(r, *m, at("noise"));
  if (const auto* m = r.member(v, "remote_signal")) {
    s.remote_signal = read_level(r, *m, at("remote_signal"));
  }
  if (const auto* m = r.member(v, "remote_noise")) {
    s.remote_noise = read_level(r, *m, at("remote_noise"));
  }
  // Kept as the card's code, not in Mbit/s.
  if (const auto* m = r.member(v, "rate")) s.rate_code = read_rate(r, *m, at("rate"));
  if (const auto* m = r.member(v, "remote_rate")) {
    s.remote_rate_code = read_rate(r, *m, at("remote_rate"));
  }
  if (const auto* m = r.member(v, "answers_link_test")) {
    s.answers_link_test = r.boolean(*m, at("answers_link_test"));
  }
  if (const auto* m = r.member(v, "loss_percent")) {
    s.loss_percent = static_cast<std::uint32_t>(r.integer(*m, at("loss_percent"), 0, 100));
  }
  if (const auto* m = r.member(v, "answer_delay_ms")) {
    s.answer_delay_ms = static_cast<std::uint32_t>(r.integer(*m, at("answer_delay_ms"), 0, 10000));
  }
  return s;
}

}  // namespace rz::emu
