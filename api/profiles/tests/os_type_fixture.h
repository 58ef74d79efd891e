#pragma once
// Makes driver detection find the device's OS (or an unknown one) for the
// duration of a test, and puts the platform version back afterwards.

#include <optional>
#include <string>

#include "driver/os_type.h"
#include "platform/os/version.h"

namespace rz::profiles::testing {

class OsTypeFixture {
 public:
  OsTypeFixture() { set_device_os(true); }
  ~OsTypeFixture() {
    rz::os::set_version_override(std::nullopt);
    rz::driver::GetOSType(nullptr);
  }
  OsTypeFixture(const OsTypeFixture&) = delete;
  OsTypeFixture& operator=(const OsTypeFixture&) = delete;

  void set_device_os(bool device_os) {
    rz::os::set_version_override(device_os ? std::optional<std::string>("3.0")
                                           : std::optional<std::string>("fail"));
    rz::driver::GetOSType(nullptr);
  }
};

}  // namespace rz::profiles::testing
