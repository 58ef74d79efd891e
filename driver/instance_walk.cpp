#include "driver/instance_walk.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/change_stamp.h"
#include "platform/registry/registry.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"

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

namespace {

// Instance `number` as the registry shows it now; false when not installed.
bool read_instance(std::int32_t number, const char16_t* oem_code, InstanceWalk* out) {
  char16_t key[kInstanceKeyUnits];
  format_service_key(key, kInstanceKeyUnits, oem_code, number);
  if (!key_opens(key)) return false;
  format_parameter_key(key, kInstanceKeyUnits, oem_code, number);
  bool found = has_parameter_key(key);
  if (!found) {
    format_service_key(key, kInstanceKeyUnits, oem_code, number);
    found = has_service_key(key);
  }
  if (!found) return false;
  out->number = number;
  rz::text::wcopy(out->key, kInstanceKeyUnits, key);
  format_instance_name(out->name, kInstanceNameUnits, oem_code, number);
  return true;
}

// The last walk, kept while the registry has not changed: a temporary
// connection walks on every call, and nothing it finds changes unless the
// registry does.
struct LastWalk {
  std::mutex mu;
  bool kept = false;
  rz::reg::ChangeStamp stamp;
  std::u16string oem_code;
  std::vector<InstanceWalk> found;
};

LastWalk& last_walk() {
  static LastWalk w;
  return w;
}

// The installed instances in rising number.
std::vector<InstanceWalk> installed_instances(const char16_t* oem_code) {
  const std::u16string oem = oem_or_empty(oem_code);
  rz::reg::ChangeStamp stamp;
  const bool known = rz::reg::change_stamp(&stamp);  // before the reads it vouches for
  LastWalk& last = last_walk();
  std::lock_guard lock(last.mu);
  if (known && last.kept && last.stamp == stamp && last.oem_code == oem) return last.found;
  std::vector<InstanceWalk> found;
  for (std::int32_t number = 1; number <= kLastInstanceNumber; ++number) {
    InstanceWalk instance;
    if (read_instance(number, oem.c_str(), &instance)) found.push_back(instance);
  }
  last.kept = known;
  last.stamp = stamp;
  last.oem_code = oem;
  last.found = found;
  return found;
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
  for (const InstanceWalk& found : installed_instances(oem_code)) {
    if (found.number > walk.number) {
      walk = found;
      return true;
    }
  }
  walk.number = kLastInstanceNumber + 1;
  return false;
}

std::int32_t walk_instances(InstanceCallback callback, const char16_t* oem_code, void* user) {
  if (callback == nullptr) return 0;
  std::int32_t accepted = 0;
  for (const InstanceWalk& instance : installed_instances(oem_code)) {
    if (callback(instance.key, instance.name, user) == 0) break;
    ++accepted;
  }
  return accepted;
}

}  // namespace rz::driver
