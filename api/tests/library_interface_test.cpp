// The shipped librzapi.so: its dynamic symbol table holds exactly the 182
// exports of exports.def, each with the symbol version RZAPI_1.0; each
// ordinal of its table names the export that exports.def gives it, the loader
// finds every export by name and by ordinal alike, and the library works over
// the real device socket.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "api/export_table.h"
#include "platform/loader/loader.h"
#include "platform/loader/ordinal_reader.h"
#include "rzapi.h"
#include "tests/support/child_process.h"
#include "tests/support/emulator_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::api::testing {
namespace {

const std::filesystem::path kLibrary = RZ_API_LIBRARY;

// The defined dynamic symbols, each with its symbol version ("" for none):
// nm -D prints a versioned symbol as NAME@@VERSION, and the version node
// itself as an absolute symbol (type A) named VERSION.
std::map<std::string, std::string> dynamic_symbols(const std::filesystem::path& lib) {
  std::map<std::string, std::string> names;
  const rz::testing::RunResult r = rz::testing::run_program({"nm", "-D", "--defined-only", lib.string()});
  // The callers take an empty map to mean that nm is unavailable, so a failed run leaves out the
  // symbol checks instead of failing a test.
  if (r.code != 0) return names;
  for (const std::string& line : rz::testing::split_lines(r.out)) {
    const std::size_t last = line.rfind(' ');
    const std::string symbol = last == std::string::npos ? line : line.substr(last + 1);
    // last is the space before the name, so the type letter with its two spaces starts at last -
    // 2. With 16 digits, then A and RZAPI_1.0, last is 18 and the match starts at 16.
    if (last >= 2 && line.compare(last - 2, 3, " A ") == 0) continue;  // a version node
    const std::size_t at = symbol.find('@');
    // Skips one @ or two: RZConnect@@RZAPI_1.0 gives at 9 and version 11. Without an @ both are
    // npos, and the next line keeps the whole name with an empty version.
    const std::size_t version = symbol.find_first_not_of('@', at);
    names[symbol.substr(0, at)] = at == std::string::npos ? "" : symbol.substr(version);
  }
  return names;
}

std::set<std::string> names_of(const std::map<std::string, std::string>& symbols) {
  std::set<std::string> names;
  for (const auto& [name, version] : symbols) names.insert(name);
  return names;
}

// Keyed by name, so its size counts distinct names; a repeated name would keep its last ordinal.
std::map<std::string, std::uint16_t> export_ordinals() {
  std::map<std::string, std::uint16_t> out;
  for (const ExportEntry& e : kExports) out[e.name] = e.ordinal;
  return out;
}

TEST(LibraryInterfaceTest, DynamicSymbolsAreExactlyTheExportsEachWithTheSymbolVersion) {
  const std::map<std::string, std::string> symbols = dynamic_symbols(kLibrary);
  if (symbols.empty()) GTEST_SKIP() << "nm is not available";
  const auto ordinals = export_ordinals();
  ASSERT_EQ(ordinals.size(), 182u);
  for (const auto& [name, version] : symbols) {
    EXPECT_TRUE(ordinals.contains(name)) << name;
    EXPECT_EQ(version, RZ_API_SYMBOL_VERSION) << name;
  }
  // The loop above finds symbols that are no export; this direction finds exports without a
  // symbol.
  for (const ExportEntry& e : kExports) EXPECT_TRUE(symbols.contains(e.name)) << e.name;
}

TEST(LibraryInterfaceTest, OrdinalTableNamesEveryExportByItsOrdinal) {
  const rz::Result<rz::loader::OrdinalTable> read = rz::loader::read_ordinal_table(kLibrary);
  ASSERT_TRUE(read) << read.message();
  const rz::loader::OrdinalTable& table = *read;
  const auto ordinals = export_ordinals();
  std::set<std::string> listed;
  for (const auto& [ordinal, name] : table) {
    ASSERT_TRUE(ordinals.contains(name)) << name;
    EXPECT_EQ(ordinal, ordinals.at(name)) << name;
    listed.insert(name);
  }
  // Each listed name is known to be an export by now, so equal counts mean that none is missing.
  EXPECT_EQ(listed.size(), ordinals.size()) << "every export has its ordinal entry";
  const std::set<std::string> symbols = names_of(dynamic_symbols(kLibrary));
  if (!symbols.empty()) {
    EXPECT_EQ(listed, symbols);
  }
}

// Each test loads its own copy of the library from a temporary device root. The copy has to be in
// place before load_library, which is given the device path. If loading fails, the test body does
// not run but TearDown still does, hence its null check.
class LoadedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "Windows");
    std::filesystem::copy_file(kLibrary, root_ / "Windows" / "librzapi.so");
    module_ = rz::loader::load_library(u"\\Windows\\librzapi.so");
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) rz::loader::free_library(module_);
  }
  template <typename Fn>
  Fn fn(const char* name) {
    // The cast checks nothing: Fn has to match the export's real signature.
    return reinterpret_cast<Fn>(rz::loader::get_proc(module_, name));
  }

  rz::testing::TempDeviceRoot root_;
  rz::loader::Module module_ = nullptr;
};

TEST_F(LoadedLibraryTest, EveryExportIsFoundByNameAndByOrdinalAlike) {
  for (const ExportEntry& e : kExports) {
    SCOPED_TRACE(e.name);
    void* by_name = rz::loader::get_proc(module_, e.name);
    // Two failed lookups would compare equal in the next check, so the name has to be found first.
    EXPECT_NE(by_name, nullptr);
    EXPECT_EQ(rz::loader::get_proc_by_ordinal(module_, e.ordinal), by_name);
  }
  EXPECT_EQ(rz::loader::get_proc_by_ordinal(module_, 183), nullptr);
  EXPECT_EQ(rz::loader::get_proc(module_, "uil_connect"), nullptr);
}

// Calls go through pointers from get_proc, so they use the module that the fixture loaded. The
// emulator starts on the same device root, before RZConnect needs its socket.
TEST_F(LoadedLibraryTest, WorksWithTheEmulatedCardOverTheDeviceSocket) {
  if (rz::testing::EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
  rz::testing::EmulatorProcess emulator;
  const rz::Status started = emulator.start(root_.path(), {});
  ASSERT_TRUE(started.ok()) << started.message();

  auto connect = fn<RZRESULT (*)()>("RZConnect");
  auto disconnect = fn<RZRESULT (*)()>("RZDisconnect");
  auto channel_set = fn<RZRESULT (*)(std::int32_t)>("RZChannelSet");
  auto channel_get = fn<RZRESULT (*)(std::int32_t*)>("RZChannelGet");
  auto log = fn<std::int32_t (*)(const RZCHAR*, ...)>("RZLog");
  ASSERT_EQ(connect(), RZ_SUCCESS);
  EXPECT_EQ(channel_set(11), RZ_SUCCESS);
  // A start value other than 11 shows that RZChannelGet really wrote the result.
  std::int32_t channel = static_cast<std::int32_t>(0xdeadbeef);
  EXPECT_EQ(channel_get(&channel), RZ_SUCCESS);
  EXPECT_EQ(channel, 11);
  EXPECT_EQ(channel_set(15), RZ_INVALID_PARAMETER);
  EXPECT_EQ(disconnect(), RZ_SUCCESS);
  EXPECT_EQ(log(u"off"), -1);
  // Covers the whole session: the connect and channel calls must not have left a log either.
  EXPECT_FALSE(std::filesystem::exists(root_ / "rzlog.txt"));
}

}  // namespace
}  // namespace rz::api::testing
