#include "emulator/hostwifi/network_plan.h"

#include <algorithm>
#include <optional>

#include "emulator/record_types.h"
#include "emulator/record_words.h"

namespace rz::emu::hostwifi {
namespace {

constexpr std::size_t kKeySlotWords = 8;  // length word and 14 key bytes
constexpr std::size_t kKeySlotBytes = 14;
constexpr std::size_t kMaxSsidBytes = 32;
constexpr std::uint16_t kInfrastructure = 1;
constexpr std::uint16_t kAdHoc = 3;

// What a value must look like before it goes to the supplicant.
enum class Form : std::uint8_t {
  kQuoted,  // "text"
  kSsid,    // hex digits of 1 to 32 bytes: SSIDs are bytes, never sent as text
  kWepKey,  // hex digits of 5 or 13 bytes (the supplicant takes any length)
  kNumber,  // decimal, low..high (the supplicant does not range-check them all)
  kWord,    // an upper-case keyword
};

// A row's value for some settings: not sent, sent, or the problem.
struct Value {
  std::optional<std::string> text;
  std::string problem;
};

Value skip() { return {}; }
Value send(std::string text) { return {std::move(text), {}}; }
Value problem(std::string why) { return {std::nullopt, std::move(why)}; }

std::string hex_of(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    s += kHex[b >> 4];
    s += kHex[b & 15];
  }
  return s;
}

bool ad_hoc(const CardSettings& s) { return s.port_type == kAdHoc; }
bool encrypted(const CardSettings& s) { return s.encryption != 0; }

// In ad-hoc mode the card names the network it joins or starts by its desired
// SSID, else by its own.
const std::string& network_name(const CardSettings& s) {
  return ad_hoc(s) && s.desired_ssid.empty() ? s.own_ssid : s.desired_ssid;
}

Value owner(const CardSettings&) { return send('"' + std::string(kOwnerMark) + '"'); }

// No name in infrastructure mode: any network, as the card's empty desired
// SSID means; a block without an ssid matches every network.
Value ssid(const CardSettings& s) {
  const std::string& name = network_name(s);
  if (!name.empty()) return send(hex_of(name));
  if (ad_hoc(s)) return problem("an ad-hoc network needs a name (a desired or own SSID)");
  return skip();
}

// The card probes for its network by name, which is how it finds one whose
// access point hides its SSID.
Value scan_ssid(const CardSettings& s) { return network_name(s).empty() ? skip() : send("1"); }

Value mode(const CardSettings& s) {
  if (s.port_type == kInfrastructure) return send("0");
  if (s.port_type == kAdHoc) return send("1");
  return problem("port type " + std::to_string(s.port_type) +
                 " is neither infrastructure (1) nor ad-hoc (3)");
}

// The channel matters only to a network this station may start itself.
Value frequency(const CardSettings& s) {
  if (!ad_hoc(s)) return skip();
  const std::uint16_t c = s.own_channel;
  if (c < 1 || c > 14) return problem("channel " + std::to_string(c) + " is not 1 to 14");
  return send(std::to_string(c == 14 ? 2484 : 2407 + 5 * c));
}

Value key_mgmt(const CardSettings&) { return send("NONE"); }

Value auth_alg(const CardSettings& s) {
  if (!encrypted(s)) return skip();
  if (s.authentication == 1) return send("OPEN");
  if (s.authentication == 2) return send("SHARED");
  return problem("authentication " + std::to_string(s.authentication) +
                 " is neither open system (1) nor shared key (2)");
}

template <std::size_t K>
Value wep_key(const CardSettings& s) {
  if (!encrypted(s) || s.keys[K].empty()) return skip();
  return send(hex_of(s.keys[K]));
}

Value tx_key(const CardSettings& s) {
  if (!encrypted(s)) return skip();
  if (s.tx_key < s.keys.size() && s.keys[s.tx_key].empty()) {
    return problem("encryption is on but the transmit key wep_key" + std::to_string(s.tx_key) +
                   " is empty");
  }
  return send(std::to_string(s.tx_key));
}

struct FieldRow {
  const char* variable;
  Form form;
  std::uint32_t low, high;  // kNumber
  bool secret;
  Value (*value)(const CardSettings&);
};

// The mark comes first, so that a block left half-made by a supplicant that
// stopped answering is still known as this driver's.
constexpr FieldRow kFields[] = {
    {"id_str", Form::kQuoted, 0, 0, false, owner},
    {"ssid", Form::kSsid, 0, 0, false, ssid},
    {"scan_ssid", Form::kNumber, 0, 1, false, scan_ssid},
    {"mode", Form::kNumber, 0, 1, false, mode},
    {"frequency", Form::kNumber, 2412, 2484, false, frequency},
    {"key_mgmt", Form::kWord, 0, 0, false, key_mgmt},
    {"auth_alg", Form::kWord, 0, 0, false, auth_alg},
    {"wep_key0", Form::kWepKey, 0, 0, true, wep_key<0>},
    {"wep_key1", Form::kWepKey, 0, 0, true, wep_key<1>},
    {"wep_key2", Form::kWepKey, 0, 0, true, wep_key<2>},
    {"wep_key3", Form::kWepKey, 0, 0, true, wep_key<3>},
    {"wep_tx_keyidx", Form::kNumber, 0, 3, false, tx_key},
};

bool all_of_chars(std::string_view s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(),
                     [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

// The problem with a value of that form, or empty.
std::string form_problem(const FieldRow& row, const std::string& v) {
  const std::string name = row.variable;
  switch (row.form) {
    case Form::kQuoted:
      return v.size() >= 2 && v.front() == '"' && v.back() == '"' &&
                     std::count(v.begin(), v.end(), '"') == 2
                 ? ""
                 : name + " is not a quoted text";
    case Form::kSsid:
      if (v.empty() || v.size() % 2 || !all_of_chars(v, ::isxdigit)) return name + " is not hex";
      return v.size() / 2 <= kMaxSsidBytes ? ""
                                           : "the network name is " + std::to_string(v.size() / 2) +
                                                 " bytes; wpa_supplicant takes at most 32";
    case Form::kWepKey:
      if ((v.size() == 10 || v.size() == 26) && all_of_chars(v, ::isxdigit)) return "";
      return name + " would be " + std::to_string(v.size() / 2) +
             " bytes; a WEP key is 5 or 13 bytes (10 or 26 hex digits)";
    case Form::kNumber: {
      const bool digits = !v.empty() && v.size() <= 9 && all_of_chars(v, ::isdigit);
      const unsigned long n = digits ? std::stoul(v) : 0;
      if (digits && n >= row.low && n <= row.high) return "";
      return name + " " + v + " is not " + std::to_string(row.low) + " to " +
             std::to_string(row.high);
    }
    case Form::kWord:
      return !v.empty() && all_of_chars(v, ::isupper) ? "" : name + " is not a keyword";
  }
  return name + " has no form";
}

std::string key_bytes(const Words& keys, std::size_t slot) {
  const std::size_t at = slot * kKeySlotWords;
  if (at >= keys.size()) return {};
  const auto bytes = bytes_from_words(std::span<const std::uint16_t>(keys).subspan(
      at + 1, std::min(kKeySlotWords, keys.size() - at) - 1));
  const std::size_t n = std::min<std::size_t>({keys[at], kKeySlotBytes, bytes.size()});
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string text_of(const Card& card, std::uint16_t type) {
  const Words* w = card.stored(type);
  return w ? text_from_words(*w) : std::string();
}

}  // namespace

CardSettings card_settings(const Card& card) {
  CardSettings s;
  s.desired_ssid = text_of(card, rec::kDesiredSsid);
  s.own_ssid = text_of(card, rec::kOwnSsid);
  s.port_type = card.word(rec::kPortType, 1);
  s.own_channel = card.word(rec::kOwnChannel, 10);
  s.encryption = card.word(rec::kEncryptionEnabled, 0);
  s.authentication = card.word(rec::kAuthentication, 1);
  s.tx_key = card.word(rec::kTxKeyId, 0);
  if (const Words* keys = card.stored(rec::kDefaultKeys)) {
    for (std::size_t k = 0; k < s.keys.size(); ++k) s.keys[k] = key_bytes(*keys, k);
  }
  s.power_management = card.word(rec::kPmEnabled, 0);
  s.radio = card.word(rec::kRadioEnable, 1);
  return s;
}

Result<NetworkPlan> plan_network(const CardSettings& settings) {
  NetworkPlan plan;
  plan.radio_on = settings.radio != 0;
  plan.name = network_name(settings);
  for (const FieldRow& row : kFields) {
    Value v = row.value(settings);
    if (!v.problem.empty()) return Error{v.problem};
    if (!v.text) continue;
    if (std::string why = form_problem(row, *v.text); !why.empty()) return Error{why};
    plan.fields.push_back({row.variable, std::move(*v.text), row.secret});
  }
  return plan;
}

std::string shown_field(const NetworkField& field) {
  return field.variable + " " + (field.secret ? "[REMOVED]" : field.value);
}

bool power_save_on(const CardSettings& settings) { return settings.power_management != 0; }

}  // namespace rz::emu::hostwifi
