#pragma once
// Base of the profile function tests: the library's test base (fresh device
// root, test clock, library state reset), the device's OS detected, and a
// look at the exit line of the last call.

#include <gtest/gtest.h>

#include <string>

#include "api/message_strings.h"
#include "api/tests/api_fixture.h"
#include "platform/text/wide_string.h"
#include "api/profiles/tests/os_type_fixture.h"
#include "api/profiles/tests/registry_probe.h"
#include "rzapi.h"

namespace rz::profiles::testing {

inline constexpr char16_t kDriverKey[] = u"Comm\\RZZEB521\\Parms";
inline constexpr char16_t kBaseKey[] = u"Software\\Wireless LAN\\Driver";
inline std::u16string profile_key(int n) {
  const std::u16string digits = rz::text::widen(std::to_string(n));
  return std::u16string(kBaseKey) + u"\\Config" + (n < 10 ? u"0" : u"") + digits;
}

class ProfileApiTest : public rz::api::testing::ApiTest {
 protected:
  // The exit line of the last traced call: function, check text and code.
  static std::string last_exit() { return rz::api::return_string(); }
  static std::string last_check() {
    const std::string line = last_exit();
    const auto start = line.find("returned [");
    const auto end = line.rfind("] (");
    if (start == std::string::npos || end == std::string::npos) return line;
    return line.substr(start + 10, end - start - 10);
  }
  static std::string last_function() {
    const std::string line = last_exit();
    const auto start = line.find("function <");
    const auto end = line.find("> returned");
    if (start == std::string::npos || end == std::string::npos) return line;
    return line.substr(start + 10, end - start - 10);
  }

  static std::u16string config_name(std::uint32_t handle) {
    RZCHAR name[256];
    std::uint32_t size = 256;
    if (RZConfigNameGet(handle, name, &size) != RZ_SUCCESS) return u"<failed>";
    return std::u16string(name, size);
  }

  static std::u16string profile_name() {
    RZCHAR name[256];
    std::uint32_t size = 256;
    if (RZCurrentProfileNameGet(name, &size) != RZ_SUCCESS) return u"<failed>";
    return std::u16string(name, size);
  }

  static void set_name(const std::u16string& name) {
    ASSERT_EQ(RZCurrentProfileNameSet(name.c_str(), static_cast<std::uint32_t>(name.size())),
              RZ_SUCCESS);
  }

  OsTypeFixture os_;
};

}  // namespace rz::profiles::testing
