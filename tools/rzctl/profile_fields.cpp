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
#define NAME(name, fn, about) \
  {name, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, nullptr, nullptr, about, true}
#define KEY_RECORD(name, fn, about) \
  {name, nullptr, nullptr, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, about, false, false, true}
#define KEY_NUMBER(name, fn, about) \
  {name, nullptr, nullptr, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, about, false, true, true}
#define DRIVER_NUMBER(name, fn, about) \
  {name, nullptr, nullptr, RZCurrentProfile##fn##Get, RZCurrentProfile##fn##Set, about, false, false, false, true}

constexpr ProfileField kFields[] = {
    NAME("name", Name, "the profile's name (not empty)"),
    TEXT("desired_ssid", DesiredSSID, "the network to join (empty or ANY: any network)"),
    TEXT("own_ssid", SSID, "the network this station starts itself"),
    TEXT("own_name", OwnName, "the station's own name"),
    NUMBER("port_type", PortType, "port type, 1 to 3"),
    NUMBER("channel", Channel, "channel of the station's own network, 1 to 14"),
    NUMBER("pm_enabled", PMEnabled, "power management, 0 to 2"),
    DRIVER_NUMBER("radio", RadioStatus, "radio on (1) or off (0): the driver's, shown only"),
    NUMBER("create_ibss", CreateIBSS, "may start its own network, 0 or 1"),
    NUMBER("network_type", NetworkType, "network type, 0 to 7"),
    NUMBER("tcpip_behavior", TCPIPBehavior, "address renewal behaviour, 0 or 1"),
    KEY_RECORD("encryption", EncryptionEnabled, "encryption on (1) or off (0)"),
    KEY_NUMBER("active_key", EncryptionActiveKey, "the key used for sending, 1 to 4"),
};

#undef TEXT
#undef NUMBER
#undef NAME
#undef KEY_NUMBER
#undef KEY_RECORD
#undef DRIVER_NUMBER

constexpr const char* kBlankName = "a profile name may not be empty or only blanks";
constexpr const char* kBadKeyNumber = "a key number is 1 to 4";

// An empty text counts as blank too, since the search finds nothing in it.
bool blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The form check of a value, before the library sees it.
rz::Status valid_text(const ProfileField& f, std::string_view utf8) {
  // The library's texts end at a NUL: the rest would be lost unseen.
  if (utf8.find('\0') != std::string_view::npos) {
    return rz::Error{std::string(f.name) + " holds a NUL character"};
  }
  if (!device_text(utf8)) return rz::Error{"the text has characters outside 8-bit text"};
  if (f.not_blank && blank(utf8)) return rz::Error{kBlankName};
  return {};
}

rz::Status valid_number(const ProfileField& f, std::int64_t n) {
  if (f.key_number && (n < kFirstKeyNumber || n > kLastKeyNumber)) return rz::Error{kBadKeyNumber};
  if (n < INT32_MIN || n > INT32_MAX) return rz::Error{std::string(f.name) + " is out of range"};
  return {};
}

// Expects a number that passed valid_number. Key 4 is handed over as 3, other numbers go
// unchanged.
RZRESULT set_number(const ProfileField& f, std::int64_t n) {
  return f.set_number(static_cast<std::int32_t>(f.key_number ? n - kFirstKeyNumber : n));
}

RZRESULT write_text(const ProfileField& f, std::string_view utf8) {
  const auto text = device_text(utf8);
  return f.set_text(text->c_str(), static_cast<std::uint32_t>(text->size()));
}

}  // namespace

std::span<const ProfileField> profile_fields() { return kFields; }

std::string field_spelling(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '-') c = '_';
  }
  return out;
}

const ProfileField* find_profile_field(std::string_view name) {
  const std::string spelled = field_spelling(name);
  for (const ProfileField& f : kFields) {
    if (spelled == f.name) return &f;
  }
  return nullptr;
}

RZRESULT read_field(const ProfileField& f, Json* value) {
  if (f.is_text()) {
    RZCHAR text[kTextCapacity + 1] = {};
    // Goes in as the room available and comes back as the length used. The buffer has one zeroed
    // unit more than is announced here.
    std::uint32_t size = kTextCapacity;
    const RZRESULT rc = f.get_text(text, &size);
    if (rc == RZ_SUCCESS) *value = json_text(narrow(text, size));
    return rc;
  }
  std::int32_t n = 0;
  const RZRESULT rc = f.get_number(&n);
  // The reverse of the shift in set_number: a stored 0 is shown as key 1.
  if (rc == RZ_SUCCESS) *value = f.key_number ? n + kFirstKeyNumber : n;
  return rc;
}

// Stops at the first failing read, leaving *fields with just the entries read before it.
RZRESULT read_fields(const std::string& listed_name, Json* fields, const ProfileField** failed) {
  *fields = Json::object();
  for (const ProfileField& f : kFields) {
    Json v;
    if (const RZRESULT rc = read_field(f, &v); rc != RZ_SUCCESS) {
      *failed = &f;
      return rc;
    }
    (*fields)[f.name] = v;
  }
  // An empty listed_name leaves the name empty, which active_profile_number uses to compare stored
  // values as they are.
  if ((*fields)["name"] == "") (*fields)["name"] = json_text(listed_name);
  return RZ_SUCCESS;
}

rz::Status valid_value(const ProfileField& f, const std::string& text) {
  if (f.is_text()) return valid_text(f, text);
  const auto n = parse_int32(text);
  if (!n) return rz::Error{"not a number: " + terminal_text(text)};
  return valid_number(f, *n);
}

rz::Status valid_value(const ProfileField& f, const Json& value) {
  if (f.is_text()) {
    if (!value.is_string()) return rz::Error{std::string(f.name) + " is not a text"};
    return valid_text(f, value.get<std::string>());
  }
  if (!value.is_number_integer()) return rz::Error{std::string(f.name) + " is not a whole number"};
  return valid_number(f, value.get<std::int64_t>());
}

// A value without the field's form never reaches the library.
RZRESULT write_field(const ProfileField& f, const std::string& text) {
  if (!valid_value(f, text)) return RZ_INVALID_PARAMETER;
  if (f.is_text()) return write_text(f, text);
  return set_number(f, *parse_int32(text));
}

RZRESULT write_field(const ProfileField& f, const Json& value) {
  if (!valid_value(f, value)) return RZ_INVALID_PARAMETER;
  if (f.is_text()) return write_text(f, value.get<std::string>());
  return set_number(f, value.get<std::int64_t>());
}

std::optional<std::string> unsettable(const ProfileField& f) {
  if (!f.driver_scope) return std::nullopt;
  return std::string(f.name) +
         " is the driver's setting, not the profile's: storing a profile leaves it out; switch the "
         "radio with \"rzctl set radio-status 0\" (or 1)";
}

std::string valid_field_names() {
  std::string out = "FIELD is one of:";
  for (const ProfileField& f : kFields) {
    if (f.driver_scope) continue;
    out += std::string(out.back() == ':' ? " " : ", ") + f.name;
  }
  return out;
}

std::string field_text(const ProfileField& f, const Json& value) {
  if (!f.is_text()) return std::to_string(value.get<std::int64_t>());
  // Stored as UTF-8 of 8-bit text: back to its bytes for the terminal.
  const std::u16string units = rz::text::from_utf8(value.get<std::string>());
  return device_terminal_text(rz::text::narrow(units));
}

std::string profile_fields_help() {
  std::string out = "FIELD is one of:\n";
  for (const ProfileField& f : kFields) {
    std::string line = std::string("  ") + f.name;
    // Pads name and indent to a common column. The longest name, "tcpip-behavior", takes 16 of the
    // 18 places; a name of 16 characters would touch its description.
    if (line.size() < 18) line.resize(18, ' ');
    out += line + f.about + "\n";
  }
  return out;
}

}  // namespace rzctl
