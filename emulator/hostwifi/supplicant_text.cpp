#include "emulator/hostwifi/supplicant_text.h"

#include <charconv>

#include "emulator/hostwifi/network_plan.h"

namespace rz::emu::hostwifi {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <class F>
void for_each_line(std::string_view text, F f) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    f(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::uint32_t number_of(std::string_view v) {
  std::uint32_t n = 0;
  std::from_chars(v.data(), v.data() + v.size(), n);
  return n;
}

struct Kind {
  std::string_view prefix;
  EventKind kind;
};

constexpr Kind kKinds[] = {
    {"CTRL-EVENT-CONNECTED", EventKind::kConnected},
    {"CTRL-EVENT-DISCONNECTED", EventKind::kDisconnected},
    {"CTRL-EVENT-SSID-TEMP-DISABLED", EventKind::kTemporarilyDisabled},
    {"CTRL-EVENT-TERMINATING", EventKind::kTerminating},
};

}  // namespace

std::string unescaped(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\\' || i + 1 == t.size()) {
      out += t[i];
      continue;
    }
    const char c = t[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'e':
        out += '\033';
        break;
      case 'x': {
        const int hi = i + 1 < t.size() ? hex_digit(t[i + 1]) : -1;
        const int lo = i + 2 < t.size() ? hex_digit(t[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          out += 'x';
          break;
        }
        out += static_cast<char>(hi << 4 | lo);
        i += 2;
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int v = c - '0';
          for (int n = 0; n < 2 && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '7'; ++n)
            v = v * 8 + (t[++i] - '0');
          out += static_cast<char>(v);
        } else {
          out += c;  // \\ and \" stand for themselves
        }
    }
  }
  return out;
}

SupplicantView parse_status(std::string_view text) {
  SupplicantView v;
  for_each_line(text, [&v](std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "wpa_state") v.wpa_state = value;
    if (key == "ssid") v.ssid = unescaped(value);
    if (key == "bssid") v.bssid = parse_mac(value);
    if (key == "freq") v.frequency = number_of(value);
    if (key == "mode") v.ibss = value == "IBSS";
    if (key == "id_str") v.ours = value == kOwnerMark;
  });
  return v;
}

std::vector<ListedNetwork> parse_network_list(std::string_view text) {
  std::vector<ListedNetwork> out;
  bool header = true;
  for_each_line(text, [&](std::string_view line) {
    if (header) {
      header = false;
      return;
    }
    int id = -1;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
    if (ec != std::errc() || end == line.data() + line.size() || *end != '\t') return;
    const std::size_t flags = line.rfind('\t');
    out.push_back({id, line.substr(flags).find("[DISABLED]") != std::string_view::npos});
  });
  return out;
}

std::string_view event_text(std::string_view e) {
  if (!e.empty() && e.front() == '<') {
    const std::size_t close = e.find('>');
    if (close != std::string_view::npos) e.remove_prefix(close + 1);
  }
  while (!e.empty() && (e.back() == '\n' || e.back() == '\r')) e.remove_suffix(1);
  return e;
}

EventKind event_kind(std::string_view event) {
  const std::string_view t = event_text(event);
  for (const Kind& k : kKinds) {
    if (t.rfind(k.prefix, 0) == 0) return k.kind;
  }
  return EventKind::kOther;
}

std::string event_value(std::string_view event, std::string_view name) {
  const std::string_view t = event_text(event);
  const std::string key = " " + std::string(name) + "=";
  const std::size_t at = t.find(key);
  if (at == std::string_view::npos) return {};
  std::string_view v = t.substr(at + key.size());
  if (!v.empty() && v.front() == '"') {
    const std::size_t close = v.find('"', 1);
    return std::string(v.substr(1, close == std::string_view::npos ? v.npos : close - 1));
  }
  return std::string(v.substr(0, v.find(' ')));
}

}  // namespace rz::emu::hostwifi
