// `cmake --install` of this build tree into a fresh prefix: the layout, a C
// program built against the installed library with pkg-config, and the
// installed rzinstall putting the installed package into a device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rzinstall::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using rz::testing::run_program;
using rz::testing::RunResult;

// A fresh directory under the system's temporary folder, removed with all its contents at the end
// of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "rzprefix-XXXXXX").string();
    // mkdtemp() fills in the XXXXXX inside tmpl itself, so the path is taken from tmpl after the
    // call; on failure path_ stays empty.
    path_ = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Single quotes keep blanks and $ literal for /bin/sh. The path must not hold a single quote
// itself.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class InstallLayout : public ::testing::Test {
 protected:
  // Every test gets its own installation. The fatal assertion keeps the test body from running
  // when the install step failed.
  void SetUp() override {
    ::setenv("RZ_HEADLESS", "1", 1);
    const RunResult r = run_program(
        {RZ_CMAKE_COMMAND, "--install", RZ_BUILD_DIR, "--prefix", prefix_.path().string()}, 60s);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
  }

  rz::testing::TempDeviceRoot root_;
  TempFolder prefix_;
};

TEST_F(InstallLayout, EveryPartIsWhereItBelongs) {
  constexpr const char* kFiles[] = {
      "bin/rzmon",
      "bin/rzcardd",
      "bin/rzctl",
      "bin/rzreg",
      "bin/rzui",
      "bin/rzinstall",
      "lib/librzapi.so",
      "lib/rz/librzsetup.so",
      "include/rzapi.h",
      "lib/pkgconfig/rzapi.pc",
      "share/rz/device/Windows/aygshell.dll",
      "share/rz/device/Windows/RPZEB52.CPL",
      "share/rz/scenarios/default.json",
  };
  for (const char* f : kFiles) EXPECT_TRUE(fs::is_regular_file(prefix_.path() / f)) << f;
  for (const char* f : {"bin/rzmon", "bin/rzinstall"}) {
    EXPECT_NE(fs::status(prefix_.path() / f).permissions() & fs::perms::owner_exec, fs::perms::none)
        << f;
  }
}

TEST_F(InstallLayout, ACProgramBuildsAgainstTheInstalledLibraryWithPkgConfig) {
  const fs::path program = prefix_.path() / "installed_program";
  const fs::path lib = prefix_.path() / "lib";
  // PKG_CONFIG_PATH leads pkg-config to the rzapi.pc of the prefix, and the rpath lets the program
  // find the shared library there at run time. With -Werror, a warning that the installed header
  // causes in strict C11 fails the test.
  const std::string command =
      "export PKG_CONFIG_PATH=" + quoted(lib / "pkgconfig") +
      "; cc -std=c11 -Wall -Wextra -Werror -pedantic " RZ_SANITIZE_FLAGS " " +
      quoted(fs::path(RZ_SOURCE_DIR) / "tools/rzinstall/tests/installed_program.c") +
      " $(pkg-config --cflags --libs rzapi) -Wl,-rpath," + quoted(lib) + " -o " + quoted(program);
  const RunResult built = run_program({"/bin/sh", "-c", command}, 60s);
  ASSERT_EQ(built.code, 0) << command << "\n" << built.out << built.err;
  const RunResult ran = run_program({program.string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  // The handle and the name of the first profile, in the form installed_program.c prints them.
  EXPECT_EQ(ran.out, "1 Default\n");
}

TEST_F(InstallLayout, TheInstalledInstallerFindsTheInstalledPackage) {
  const fs::path installed = prefix_.path() / "share/rz/device/Windows/RPZEB52.CPL";
  // No --prefix is passed, so the installed program has to find the package of its own prefix by
  // itself.
  const RunResult r = run_program({(prefix_.path() / "bin/rzinstall").string(), "install"}, 20s);
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* f :
       {"Windows/rzmon", "Windows/librzapi.so.1", "Windows/RPZEB52.CPL", "Windows/aygshell.dll"}) {
    EXPECT_TRUE(fs::is_regular_file(root_.path() / f)) << f;
  }
  // Comparing the sizes catches a cut-off copy, which the check for existence would let pass.
  EXPECT_EQ(fs::file_size(root_.path() / "Windows/RPZEB52.CPL"), fs::file_size(installed));
}

}  // namespace
}  // namespace rzinstall::testing
