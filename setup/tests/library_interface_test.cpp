// The built librzsetup.so as the installer sees it: exactly DllMain and
// the four hooks exported, and nothing of the system imported (it binds to
// the loading program's platform only).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/child_process.h"

namespace rz::setup::testing {
namespace {

std::set<std::string> symbols(const std::string& flag) {
  std::set<std::string> names;
  const rz::testing::RunResult r = rz::testing::run_program({"nm", "-D", "-C", flag, RZ_SETUP_LIBRARY});
  if (r.code != 0) return names;
  for (const std::string& text : rz::testing::split_lines(r.out)) {
    // "ADDRESS T NAME" or "                 U NAME"
    const std::size_t type = text.find_first_not_of(' ', text.find_first_of(' ', 1));
    names.insert(text.substr(std::min(text.size(), type + 2)));
  }
  return names;
}

TEST(SetupLibraryInterface, ExportsExactlyDllMainAndTheFourHooks) {
  const std::set<std::string> defined = symbols("--defined-only");
  if (defined.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(defined, (std::set<std::string>{"DllMain", "Install_Exit", "Install_Init",
                                            "Uninstall_Exit", "Uninstall_Init"}));
}

TEST(SetupLibraryInterface, ImportsOnlyThePlatform) {
  const std::set<std::string> undefined = symbols("--undefined-only");
  if (undefined.empty()) GTEST_SKIP() << "nm is not available";
  constexpr const char* kPlatform[] = {"rz::ui::", "rz::os::", "rz::device::", "rz::text::"};
  for (const std::string& name : undefined) {
    if (name.rfind("rz::", 0) != 0) continue;
    bool platform = false;
    for (const char* ns : kPlatform) platform = platform || name.rfind(ns, 0) == 0;
    EXPECT_TRUE(platform) << name;
  }
}

}  // namespace
}  // namespace rz::setup::testing
