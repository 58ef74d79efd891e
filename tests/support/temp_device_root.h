#pragma once
// A fresh device root for one test: a private temporary folder installed as
// RZ_ROOT for this process (and exported to children it starts), removed
// again at the end of the scope.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/device_root.h"
#include "platform/registry/registry.h"

namespace rz::testing {

class TempDeviceRoot {
 public:
  TempDeviceRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rzroot-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::path();
    ::setenv("RZ_ROOT", path_.c_str(), 1);
    rz::os::set_device_root_override(path_);
    rz::reg::reset();
  }
  ~TempDeviceRoot() {
    rz::reg::reset();
    rz::os::set_device_root_override({});
    ::unsetenv("RZ_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDeviceRoot(const TempDeviceRoot&) = delete;
  TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
};

}  // namespace rz::testing
