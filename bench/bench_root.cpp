/*
 * Sets up a uniquely named temporary folder as the device root, and on destruction drops the
 * override before deleting the folder.
 */
#include "bench/bench_root.h"

#include <cstdlib>
#include <string>

#include "platform/os/device_root.h"

namespace rz::bench {

BenchRoot::BenchRoot() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "rzbench-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  // mkdtemp has by now written the real name over the X's in tmpl.
  path_ = tmpl;
  ::setenv("RZ_ROOT", path_.c_str(), 1);
  rz::os::set_device_root_override(path_);
  std::filesystem::create_directories(path_ / "dev");
}

BenchRoot::~BenchRoot() {
  rz::os::set_device_root_override({});
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

BenchRoot& process_root() {
  static BenchRoot root;
  return root;
}

}  // namespace rz::bench
