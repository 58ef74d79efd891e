#pragma once
// The fields of the library's current profile record by readable name, for
// "profile set", "profile show", export and import: each maps to its
// RZCurrentProfile...Get/Set pair. Keys are not fields: they go in and never
// come out (see profile_keys.cpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "rzapi.h"
#include "tools/rzctl/json_output.h"

namespace rzctl {

struct ProfileField {
  const char* name;
  RZRESULT (*get_text)(RZCHAR*, std::uint32_t*);
  RZRESULT (*set_text)(const RZCHAR*, std::uint32_t);
  RZRESULT (*get_number)(std::int32_t*);
  RZRESULT (*set_number)(std::int32_t);
  const char* about;
  bool not_blank = false;   // a text that may not be empty or all blanks
  bool key_number = false;  // a key number: 1 to 4 here, 0 to 3 in the record
  bool in_key_record = false;  // kept in the key record with the keys
  // The driver's setting, shown with the profile: the library's store of a
  // profile leaves it out, so a change of it alone would be lost.
  bool driver_scope = false;

  bool is_text() const { return get_text != nullptr; }
};

// Key numbers as the profile editor shows them.
inline constexpr std::int32_t kFirstKeyNumber = 1;
inline constexpr std::int32_t kLastKeyNumber = 4;

std::span<const ProfileField> profile_fields();
// A field by its name; the older spelling with '-' for '_' ("desired-ssid")
// is still taken.
const ProfileField* find_profile_field(std::string_view name);
// name with '-' for '_': the spelling of the fields since JSON members are
// snake_case everywhere.
std::string field_spelling(std::string_view name);

// The field of the current record: a number, or text (8-bit) as JSON text.
RZRESULT read_field(const ProfileField& f, Json* value);
// Every field of the loaded profile; listed_name stands in for a name the
// store never wrote (a fresh store lists "Default" without storing it).
// *failed names the field whose read failed.
RZRESULT read_fields(const std::string& listed_name, Json* fields, const ProfileField** failed);
// Whether a command-line value has the field's form, or why not.
rz::Status valid_value(const ProfileField& f, const std::string& text);
// Whether an imported value (JSON text for text fields, a number otherwise)
// has the field's form, or why not.
rz::Status valid_value(const ProfileField& f, const Json& value);
// The field of the current record from a value valid_value accepts; a
// value it refuses answers RZ_INVALID_PARAMETER, the library untouched.
RZRESULT write_field(const ProfileField& f, const std::string& text);
RZRESULT write_field(const ProfileField& f, const Json& value);
// Why "profile set" does not take f; nullopt when it does.
std::optional<std::string> unsettable(const ProfileField& f);
// "FIELD is one of: a, b, ..." for a name that is no field.
std::string valid_field_names();

// The field as shown on the terminal.
std::string field_text(const ProfileField& f, const Json& value);

}  // namespace rzctl
