/*
 * Gives the process a temporary device root, resetting the registry after the switch and again
 * before the folder is deleted.
 */
#include "fuzz/support/fuzz_root.h"

#include <cstdlib>
#include <string>

#include "platform/os/device_root.h"
#include "platform/registry/registry.h"

namespace rz::fuzz {
namespace {

class Root {
 public:
  Root() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rzfuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    if (const char* made = ::mkdtemp(tmpl.data())) path_ = made;
    ::setenv("RZ_ROOT", path_.c_str(), 1);
    rz::os::set_device_root_override(path_);
    rz::reg::reset();
  }
  ~Root() {
    rz::reg::reset();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& fuzz_root() {
  // Later calls return the same folder.
  static Root root;
  return root.path();
}

}  // namespace rz::fuzz
