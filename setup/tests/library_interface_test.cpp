// The built librzsetup.so as the installer sees it: exactly DllMain and
// the four hooks exported, and nothing of the system imported (it binds to
// the loading program's platform only).

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace rz::setup::testing {
namespace {

std::set<std::string> symbols(const std::string& flags) {
  std::set<std::string> names;
  const std::string command =
      "nm -D -C " + flags + " '" + std::string(RZ_SETUP_LIBRARY) + "' 2>/dev/null";
  std::FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // "ADDRESS T NAME" or "                 U NAME"
    const std::size_t type = text.find_first_not_of(' ', text.find_first_of(' ', 1));
    names.insert(text.substr(std::min(text.size(), type + 2)));
  }
  ::pclose(out);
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
