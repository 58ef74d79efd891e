#include "emulator/hostwifi/recording.h"

#include <linux/netlink.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "emulator/hostwifi/nl80211_decode.h"

namespace rz::emu::hostwifi {
namespace {

constexpr char kFormat[] = "rzcardd-wifi-recording";
constexpr char kHex[] = "0123456789abcdef";

std::string hex_of(std::span<const std::uint8_t> bytes) {
  std::string s;
  s.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    s += kHex[b >> 4];
    s += kHex[b & 15];
  }
  return s;
}

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::vector<std::uint8_t>> bytes_of_hex(const std::string& s) {
  if (s.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out(s.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return out;
}

using Json = nlohmann::json;

bool flag(const Json& link, const char* name) {
  const auto it = link.find(name);
  return it != link.end() && it->is_boolean() && it->get<bool>();
}

// One line into the recording, or why it does not fit.
Status take_line(const Json& j, Recording& r) {
  if (j.contains("format")) {
    if (j["format"] != kFormat) return Error{"not a recording of this driver"};
    if (j.contains("interface") && j["interface"].is_string()) r.interface = j["interface"];
    return {};
  }
  if (!j.contains("at_ms") || !j["at_ms"].is_number_unsigned()) {
    return Error{"at_ms missing or not a number"};
  }
  const std::uint64_t at = j["at_ms"];
  if (!r.polls.empty() && at < r.polls.back().at_ms) return Error{"at_ms goes back"};
  if (j.contains("link") && j["link"].is_object()) {
    const Json& l = j["link"];
    r.polls.push_back({at, {flag(l, "present"), flag(l, "up"), flag(l, "blocked")}, {}});
    return {};
  }
  if (j.contains("nl80211") && j["nl80211"].is_string()) {
    if (r.polls.empty()) return Error{"an nl80211 reply before the first link line"};
    auto bytes = bytes_of_hex(j["nl80211"]);
    if (!bytes) return Error{"nl80211 is not hex"};
    r.polls.back().replies.push_back(std::move(*bytes));
    return {};
  }
  if (j.contains("supplicant") && j["supplicant"].is_string()) return {};
  return Error{"neither a link line nor an nl80211 reply"};
}

}  // namespace

RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
}

Status RecordingWriter::open(const std::filesystem::path& path, const std::string& interface) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return Error{"cannot write " + path.string()};
  line(Json{{"format", kFormat}, {"version", 1}, {"interface", interface}}.dump());
  return {};
}

void RecordingWriter::line(const std::string& text) {
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);  // a recording cut short by a signal keeps what it saw
}

void RecordingWriter::poll(std::uint64_t at, const LinkFlags& f) {
  line(Json{{"at_ms", at}, {"link", {{"present", f.present}, {"up", f.up}, {"blocked", f.blocked}}}}
           .dump());
}

void RecordingWriter::reply(std::uint64_t at, std::span<const std::uint8_t> message) {
  line(Json{{"at_ms", at}, {"nl80211", hex_of(message)}}.dump());
}

void RecordingWriter::supplicant(std::uint64_t at, const std::string& text) {
  line(Json{{"at_ms", at}, {"supplicant", text}}.dump(-1, ' ', false,
                                                      Json::error_handler_t::replace));
}

Result<Recording> read_recording(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return Error{"cannot read " + path.string()};
  Recording r;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const Json j = Json::parse(text, nullptr, false);
    const Status taken = j.is_object() ? take_line(j, r) : Error{"not a JSON object"};
    if (!taken) return Error{path.string() + ":" + std::to_string(number) + ": " + taken.message()};
  }
  if (r.polls.empty()) return Error{path.string() + ": no link line"};
  return r;
}

HostLink link_of(const RecordedPoll& poll) {
  HostLink link;
  link.flags = poll.flags;
  for (const auto& reply : poll.replies) decode_nl80211_bytes(reply, link);
  return link;
}

std::span<const std::uint8_t> message_bytes(const nlmsghdr* m) {
  return {reinterpret_cast<const std::uint8_t*>(m), m->nlmsg_len};
}

}  // namespace rz::emu::hostwifi
