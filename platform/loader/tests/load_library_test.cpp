/*
 * Checks loading, entry point lookup and release with real shared libraries. The fixture holds a
 * temporary device root, and its put() copies a test library there under a chosen name. The number
 * returned by rz_test_which tells the program folder's library (1) from the alternative one placed
 * in the device root (2). Failures are judged by the last-error code and the message as well as by
 * the null result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/loader/loader.h"
#include "platform/os/last_error.h"
#include "platform/text/wide_string.h"
#include "tests/support/temp_device_root.h"

namespace rz::loader {
namespace {

namespace fs = std::filesystem;

using WhichFn = int (*)();
using AddFn = int (*)(int, int);

// Calls rz_test_which of a loaded test library: 1 for the main one, 2 for alt.
int which(Module m) {
  // The -1 keeps a missing export apart from the 0 that load_which gives for a failed load.
  auto fn = reinterpret_cast<WhichFn>(get_proc(m, "rz_test_which"));
  return fn ? fn() : -1;
}

// Loads name, reports which test library it was, and frees it again.
int load_which(std::u16string_view name) {
  Module m = load_library(name);
  // Neither test library returns 0, so it can stand for a failed load.
  if (m == nullptr) return 0;
  const int w = which(m);
  EXPECT_TRUE(free_library(m));
  return w;
}

class LoaderLoad : public ::testing::Test {
 protected:
  // rel is relative to the device root; missing parent folders are created and an existing file is
  // replaced.
  void put(const char* src, const std::string& rel) {
    fs::create_directories((root_ / rel).parent_path());
    fs::copy_file(src, root_ / rel, fs::copy_options::overwrite_existing);
  }
  rz::testing::TempDeviceRoot root_;
};

// Nothing is put into the device root here, so the library can only come from the program folder.
TEST_F(LoaderLoad, BareNameFoundInProgramFolderIgnoringCase) {
  Module m = load_library(u"rzloadertest.DLL");
  ASSERT_NE(m, nullptr) << last_load_error();
  EXPECT_EQ(which(m), 1);
  auto add = reinterpret_cast<AddFn>(get_proc(m, "rz_test_add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_TRUE(free_library(m));
}

TEST_F(LoaderLoad, ProgramFolderComesBeforeDeviceWindowsFolder) {
  // The same name now exists in both folders, and the result 1 shows which copy won.
  put(RZ_LOADER_TESTLIB_ALT, "Windows/RzLoaderTest.dll");
  EXPECT_EQ(load_which(u"RzLoaderTest.dll"), 1);
}

TEST_F(LoaderLoad, BareNameFoundInDeviceWindowsFolderOfAnySpelling) {
  struct Case {
    const char* host;  // where the file lies below the device root
    std::u16string_view name;
  };
  static constexpr Case kCases[] = {
      {"Windows/Alt.dll", u"ALT.DLL"},
      {"WINDOWS/alt.dll", u"Alt.dll"},
      {"windows/RPZEB52.CPL", u"rpzeb52.cpl"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.host);
    // Each case starts from an empty root. Otherwise Windows, WINDOWS and windows would stand side
    // by side on a case-sensitive host, and a match could come from an earlier case.
    fs::remove_all(root_.path());
    fs::create_directories(root_.path());
    put(RZ_LOADER_TESTLIB_ALT, c.host);
    EXPECT_EQ(load_which(c.name), 2) << last_load_error();
  }
}

TEST_F(LoaderLoad, RootedPathMapsIntoTheDeviceRoot) {
  put(RZ_LOADER_TESTLIB_ALT, "Windows/RPZEB52.CPL");
  put(RZ_LOADER_TESTLIB_ALT, "Programs/Tools/x.dll");
  EXPECT_EQ(load_which(u"\\Windows\\RPZEB52.CPL"), 2);
  EXPECT_EQ(load_which(u"\\windows\\rpzeb52.cpl"), 2);
  EXPECT_EQ(load_which(u"\\Programs\\TOOLS\\X.DLL"), 2);
  EXPECT_EQ(load_which(u"\\..\\..\\Windows\\RPZEB52.CPL"), 2);  // ".." stays in the device
  // A library of this name lies in the program folder but not in the device's Windows folder, so
  // only a fallback search could find it.
  EXPECT_EQ(load_which(u"\\Windows\\RzLoaderTest.dll"), 0);     // a path is not searched
  EXPECT_EQ(os::get_last_error(), 126u);
}

TEST_F(LoaderLoad, NeverSearchesCurrentFolderOrDeviceTop) {
  const fs::path cwd = root_ / "host-cwd";
  put(RZ_LOADER_TESTLIB_ALT, "host-cwd/CwdOnly.dll");
  put(RZ_LOADER_TESTLIB_ALT, "TopOnly.dll");
  // The current folder belongs to the whole process, so it is put back before the checks. The
  // message and the code are copied right after the load, before later calls can change them.
  const fs::path old = fs::current_path();
  fs::current_path(cwd);
  const Module from_cwd = load_library(u"CwdOnly.dll");
  const std::string error = last_load_error();
  const std::uint32_t code = os::get_last_error();
  fs::current_path(old);
  EXPECT_EQ(from_cwd, nullptr);
  EXPECT_EQ(code, 126u);
  EXPECT_NE(error.find("CwdOnly.dll"), std::string::npos) << error;
  // The message also has to name the device folder that was searched.
  EXPECT_NE(error.find((root_ / "Windows").string()), std::string::npos) << error;
  EXPECT_EQ(load_library(u"TopOnly.dll"), nullptr);
}

TEST_F(LoaderLoad, HostPathsAreRefused) {
  put(RZ_LOADER_TESTLIB_ALT, "Windows/Alt.dll");
  const std::u16string absolute = text::from_utf8(RZ_LOADER_TESTLIB);  // a real file
  // Several of these would lead to an existing library if they were mapped or opened directly. The
  // expected code is therefore 87, a refused name, and not 126, a name that was searched without
  // success.
  const std::u16string_view kNames[] = {
      absolute, u"./RzLoaderTest.dll", u"Windows/Alt.dll", u"\\Windows/Alt.dll", u"",
  };
  for (std::u16string_view name : kNames) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(name)));
    // A marker value, so that the 87 left by the previous name cannot pass for the result of this
    // one.
    os::set_last_error(0xdeadbeef);
    EXPECT_EQ(load_library(name), nullptr);
    EXPECT_EQ(os::get_last_error(), 87u);
    EXPECT_FALSE(last_load_error().empty());
  }
}

TEST_F(LoaderLoad, FileThatIsNotALibraryFailsWithItsPath) {
  fs::create_directories(root_ / "Windows");
  std::ofstream(root_ / "Windows/Bad.dll") << "not a library";
  fs::create_directories(root_ / "Windows/Folder.dll");
  EXPECT_EQ(load_library(u"bad.dll"), nullptr);
  // The search found the file in spite of the different case and dlopen rejected it, hence 193.
  // The folder below does not count as a match at all, hence 126.
  EXPECT_EQ(os::get_last_error(), 193u);
  EXPECT_NE(last_load_error().find((root_ / "Windows/Bad.dll").string()), std::string::npos)
      << last_load_error();
  EXPECT_EQ(load_library(u"Folder.dll"), nullptr);  // a folder is no library
  EXPECT_EQ(os::get_last_error(), 126u);
}

TEST_F(LoaderLoad, MissingEntryPointAndNullArguments) {
  Module m = load_library(u"RzLoaderTest.dll");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(get_proc(m, "no_such_export"), nullptr);
  EXPECT_EQ(os::get_last_error(), 127u);
  EXPECT_NE(last_load_error().find("no_such_export"), std::string::npos);
  // The null checks come before any use of the library, so m stays loaded and still has to be
  // freed at the end.
  EXPECT_EQ(get_proc(m, nullptr), nullptr);
  EXPECT_EQ(get_proc(nullptr, "rz_test_which"), nullptr);
  EXPECT_EQ(get_proc_by_ordinal(nullptr, 1), nullptr);
  EXPECT_FALSE(free_library(nullptr));
  EXPECT_TRUE(free_library(m));
}

}  // namespace
}  // namespace rz::loader
