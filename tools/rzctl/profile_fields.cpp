#include "tools/rzctl/profile_fields.h"

#include <cstdio>

#include "platform/text/wide_string.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kTextCapacity = 256;  // every text field of the record

#define TEXT(name, fn, about) \
  {name, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, nullptr, nullptr, about}
#define NUMBER(name, fn, about) \
  {name, nullptr, nullptr, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, about}

constexpr ProfileField kFields[] = {
    TEXT("name", Name, "the profile's name"),
    TEXT("desired-ssid", DesiredSSID, "the network to join (empty or ANY: any network)"),
    TEXT("own-ssid", SSID, "the network this station starts itself"),
    TEXT("own-name", OwnName, "the station's own name"),
    NUMBER("port-type", PortType, "port type, 1 to 3"),
    NUMBER("channel", Channel, "channel of the station's own network, 1 to 14"),
    NUMBER("pm-enabled", PMEnabled, "power management, 0 to 2"),
    NUMBER("radio", RadioStatus, "radio on (1) or off (0)"),
    NUMBER("create-ibss", CreateIBSS, "may start its own network, 0 or 1"),
    NUMBER("network-type", NetworkType, "network type, 0 to 7"),
    NUMBER("tcpip-behavior", TCPIPBehavior, "address renewal behaviour, 0 or 1"),
    NUMBER("encryption", EncryptionEnabled, "encryption on (1) or off (0)"),
    NUMBER("active-key", EncryptionActiveKey, "the key used for sending, 0 to 3"),
};

#undef TEXT
#undef NUMBER

RZRESULT write_text(const ProfileField& f, std::string_view utf8, std::string* bad) {
  const auto text = device_text(utf8);
  if (!text) return *bad = "the text has characters outside 8-bit text", RZ_SUCCESS;
  return f.set_text(text->c_str(), static_cast<std::uint32_t>(text->size()));
}

}  // namespace

std::span<const ProfileField> profile_fields() { return kFields; }

const ProfileField* find_profile_field(std::string_view name) {
  for (const ProfileField& f : kFields) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

RZRESULT read_field(const ProfileField& f, Json* value) {
  if (f.is_text()) {
    RZCHAR text[kTextCapacity + 1] = {};
    std::uint32_t size = kTextCapacity;
    const RZRESULT rc = f.get_text(text, &size);
    if (rc == RZ_SUCCESS) *value = json_text(narrow(text, size));
    return rc;
  }
  std::int32_t n = 0;
  const RZRESULT rc = f.get_number(&n);
  if (rc == RZ_SUCCESS) *value = n;
  return rc;
}

bool valid_value(const ProfileField& f, const std::string& text, std::string* bad) {
  if (f.is_text() ? !device_text(text) : !parse_int32(text)) {
    *bad = f.is_text() ? "the text has characters outside 8-bit text"
                       : "not a number: " + terminal_text(text);
    return false;
  }
  return true;
}

RZRESULT write_field(const ProfileField& f, const std::string& text, std::string* bad) {
  if (f.is_text()) return write_text(f, text, bad);
  const auto n = parse_int32(text);
  if (!n) return *bad = "not a number: " + terminal_text(text), RZ_SUCCESS;
  return f.set_number(*n);
}

RZRESULT write_field(const ProfileField& f, const Json& value, std::string* bad) {
  if (f.is_text()) {
    if (!value.is_string()) return *bad = std::string(f.name) + " is a text", RZ_SUCCESS;
    return write_text(f, value.get<std::string>(), bad);
  }
  if (!value.is_number_integer()) return *bad = std::string(f.name) + " is a number", RZ_SUCCESS;
  const auto n = value.get<std::int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) return *bad = std::string(f.name) + " is out of range", RZ_SUCCESS;
  return f.set_number(static_cast<std::int32_t>(n));
}

std::string field_text(const ProfileField& f, const Json& value) {
  if (!f.is_text()) return std::to_string(value.get<std::int64_t>());
  // Stored as UTF-8 of 8-bit text: back to its bytes for the terminal.
  const std::u16string units = rz::text::from_utf8(value.get<std::string>());
  return terminal_text(rz::text::narrow(units));
}

std::string profile_fields_help() {
  std::string out = "FIELD is one of:\n";
  for (const ProfileField& f : kFields) {
    std::string line = std::string("  ") + f.name;
    if (line.size() < 18) line.resize(18, ' ');
    out += line + f.about + "\n";
  }
  return out;
}

}  // namespace rzctl
