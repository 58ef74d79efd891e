#include "api/profiles/registry_layout.h"

#include "platform/text/wide_format.h"

namespace rz::profiles {

void profile_value_name(std::uint32_t n, char16_t (&out)[kValueNameUnits]) {
  rz::text::wformat(out, kValueNameUnits, u"Config%02d", static_cast<int>(n));
}

void profile_key(const char16_t* base_key, std::uint32_t n, char16_t (&out)[kKeyPathUnits]) {
  rz::text::wformat(out, kKeyPathUnits, u"%s\\Config%02d", base_key, static_cast<int>(n));
}

}  // namespace rz::profiles
