#include "driver/instance_walk.h"

#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"
#include "platform/registry/registry.h"
#include "profiles/regaccess/reg_access.h"

namespace rz::driver {
namespace {

constexpr char16_t kDriverKeyRoot[] = u"Comm";
constexpr char16_t kInstanceNameFormat[] = u"RZ%s52%d";
constexpr char16_t kParameterKeyFormat[] = u"%s\\RZ%s52%d\\Parms";
constexpr char16_t kServiceKeyFormat[] = u"%s\\RZ%s52%d";

// Values of the service key that mark an installed instance, in the order
// they are tried.
constexpr const char16_t* kServiceValues[] = {u"DisplayName", u"Group", u"ImagePath"};
constexpr std::uint32_t kServiceValueUnits = 260;

const char16_t* oem_or_empty(const char16_t* oem_code) { return oem_code ? oem_code : u""; }

bool has_parameter_key(const char16_t* key) {
  // Only the value's presence counts.
  std::uint32_t bus_type = 0;
  return rz::regaccess::reg_read_number(rz::reg::kLocalMachine, key, u"BusType", &bus_type) != 0;
}

// Both keys of an instance lie below "Comm": the parameter key is a subkey
// of the service key. When the service key does not open, none of the four
// values can be read, so one open answers for all of them (the walk looks at
// nine instances and most are not there).
bool key_opens(const char16_t* key) {
  rz::reg::HKey k = 0;
  if (rz::reg::open_key(rz::reg::kLocalMachine, key, rz::reg::kQueryValue, &k) != rz::reg::kSuccess) {
    return false;
  }
  rz::reg::close_key(k);
  return true;
}

bool has_service_key(const char16_t* key) {
  for (const char16_t* value : kServiceValues) {
    char16_t text[kServiceValueUnits];
    if (rz::regaccess::reg_read_text(rz::reg::kLocalMachine, key, value, text,
                                     kServiceValueUnits)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void format_instance_name(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                          std::int32_t number) {
  rz::text::wformat(out, units, kInstanceNameFormat, oem_or_empty(oem_code), number);
}

void format_parameter_key(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                          std::int32_t number) {
  rz::text::wformat(out, units, kParameterKeyFormat, kDriverKeyRoot, oem_or_empty(oem_code),
                    number);
}

void format_service_key(char16_t* out, std::uint32_t units, const char16_t* oem_code,
                        std::int32_t number) {
  rz::text::wformat(out, units, kServiceKeyFormat, kDriverKeyRoot, oem_or_empty(oem_code),
                    number);
}

bool find_next_instance(InstanceWalk& walk, const char16_t* oem_code) {
  for (++walk.number; walk.number <= kLastInstanceNumber; ++walk.number) {
    char16_t key[kInstanceKeyUnits];
    format_service_key(key, kInstanceKeyUnits, oem_code, walk.number);
    if (!key_opens(key)) continue;
    format_parameter_key(key, kInstanceKeyUnits, oem_code, walk.number);
    bool found = has_parameter_key(key);
    if (!found) {
      format_service_key(key, kInstanceKeyUnits, oem_code, walk.number);
      found = has_service_key(key);
    }
    if (found) {
      rz::text::wcopy(walk.key, kInstanceKeyUnits, key);
      format_instance_name(walk.name, kInstanceNameUnits, oem_code, walk.number);
      return true;
    }
  }
  return false;
}

std::int32_t walk_instances(InstanceCallback callback, const char16_t* oem_code, void* user) {
  if (callback == nullptr) return 0;
  InstanceWalk walk;
  std::int32_t accepted = 0;
  while (find_next_instance(walk, oem_code)) {
    if (callback(walk.key, walk.name, user) == 0) break;
    ++accepted;
  }
  return accepted;
}

}  // namespace rz::driver
