/*
 * Checks which source decides the device root, going from the strongest to the weakest: the
 * override, RZ_ROOT, a folder under HOME, and last a folder in /tmp named after the user id. These
 * settings belong to the whole process, so guards put the variables back and the test clears the
 * override itself.
 */
#include "platform/os/device_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace rz::os {
namespace {

// Saves an environment variable and puts it back at the end of the scope.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // The text is copied because a later setenv can invalidate getenv's pointer; an unset variable
    // leaves old_ empty, so the destructor unsets it again.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void set(const char* value) {
    if (value) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(OsDeviceRoot, ResolutionOrder) {
  EnvGuard root("RZ_ROOT");
  EnvGuard home("HOME");
  set_device_root_override({});
  const std::string tmp_default = "/tmp/rzdevice-" + std::to_string(::getuid());
  struct Case {
    const char* override_root;
    const char* rz_root;
    const char* home;
    std::string expected;
  };
  const Case kCases[] = {
      {"/o", "/r", "/h", "/o"},
      {nullptr, "/r", "/h", "/r"},
      {nullptr, "", "/h", "/h/.rzdevice"},  // an empty setting counts as unset
      {nullptr, nullptr, "/h", "/h/.rzdevice"},
      {nullptr, nullptr, "", tmp_default},
      {nullptr, nullptr, nullptr, tmp_default},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    // An empty override counts as none, which lets the later rows reach the environment.
    set_device_root_override(c.override_root ? c.override_root : "");
    root.set(c.rz_root);
    home.set(c.home);
    EXPECT_EQ(device_root(), std::filesystem::path(c.expected));
  }
  set_device_root_override({});
}

}  // namespace
}  // namespace rz::os
