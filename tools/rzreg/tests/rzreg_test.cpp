// rzreg end to end: the built program on the registry of a temporary device
// root, checked through its output and through the registry itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace {

using Result = rz::testing::RunResult;

// Each call of rzreg starts a new process, so one step can pass something to the next only through
// the registry below root_.
class Rzreg : public ::testing::Test {
 protected:
  // Runs rzreg with args, standard input from in.
  Result rzreg(std::vector<std::string> args, const std::string& in = "") {
    // The program path goes in front, so the tests write just the arguments a user would type.
    args.insert(args.begin(), rz::testing::built_program("rzreg"));
    return rz::testing::run_program(args, std::chrono::seconds(10), {}, in);
  }

  rz::testing::TempDeviceRoot root_;
};

TEST_F(Rzreg, CommandsWorkOnTheDeviceRegistry) {
  constexpr const char* kParms = "HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms";
  struct Step {
    std::vector<std::string> args;
    int code;
    const char* out;  // exact standard output
  };
  // The steps build on each other and their order matters. The first creates the key, the
  // lowercase query must still print the stored spelling "BusType", and the default value 0x10
  // (shown as 00000010) is deleted before the export that must not contain it. The refusals
  // follow, code 1 before code 2; 4294967296 is the first number that does not fit 32 bits.
  const Step kSteps[] = {
      {{"set", "HKLM\\Comm\\RZZEB521\\Parms", "BusType", "dword", "8"}, 0, ""},
      {{"set", kParms, "DisplayName", "sz", "Wireless \"card\""}, 0, ""},
      {{"set", kParms, "@", "dword", "0x10"}, 0, ""},
      {{"query", "hklm\\comm\\rzzeb521\\parms", "bustype"}, 0, "\"BusType\"=dword:00000008\n"},
      {{"query", kParms, "@"}, 0, "@=dword:00000010\n"},
      {{"query", kParms},
       0,
       "[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\n@=dword:00000010\n\"BusType\"=dword:00000008\n"
       "\"DisplayName\"=\"Wireless \\\"card\\\"\"\n\n"},
      {{"delete", kParms, "@"}, 0, ""},
      {{"export", "HKLM\\Comm"},
       0,
       "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Comm]\n\n[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521]\n\n"
       "[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\n\"BusType\"=dword:00000008\n"
       "\"DisplayName\"=\"Wireless \\\"card\\\"\"\n\n"},
      {{"delete", kParms, "Missing"}, 1, ""},
      {{"query", kParms, "Missing"}, 1, ""},
      {{"query", "HKLM\\Nope"}, 1, ""},
      {{"export", "HKLM\\Nope"}, 1, ""},
      {{"delete", "HKLM\\Nope"}, 1, ""},
      {{"delete", "HKLM"}, 1, ""},
      {{"set", kParms, "X", "dword", "abc"}, 2, ""},
      {{"set", kParms, "X", "dword", "4294967296"}, 2, ""},
      {{"set", kParms, "X", "qword", "1"}, 2, ""},
      {{"set", kParms, "X", "sz", "\xff"}, 2, ""},
      {{"set", "HKCU\\X", "X", "dword", "1"}, 2, ""},
      {{"query"}, 2, ""},
      {{"frob"}, 2, ""},
      {{}, 2, ""},
  };
  for (const auto& s : kSteps) {
    std::string shown;
    for (const auto& a : s.args) shown += a + " ";
    // Puts the arguments of the running step into the failure message, since the steps share the
    // same checks.
    SCOPED_TRACE(shown);
    const Result r = rzreg(s.args);
    EXPECT_EQ(r.code, s.code) << r.err;
    EXPECT_EQ(r.out, s.out);
    if (s.code == 0) {
      EXPECT_EQ(r.err, "");
    } else {  // one clear line
      EXPECT_TRUE(r.err.starts_with("rzreg: ")) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }

  // The same registry as the platform calls see.
  rz::reg::HKey k = 0;
  ASSERT_EQ(
      rz::reg::open_key(rz::reg::kLocalMachine, u"Comm\\RZZEB521\\Parms", rz::reg::kQueryValue, &k),
      rz::reg::kSuccess);
  std::uint8_t text[64];
  std::uint32_t size = sizeof text, type = 0;
  ASSERT_EQ(rz::reg::query_value(k, u"DisplayName", &type, text, &size), rz::reg::kSuccess);
  EXPECT_EQ(type, rz::reg::kSz);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"Wireless \"card\"");
  // Wireless "card" has 15 characters; with the terminator that makes 16 units of two bytes, 32
  // bytes in all.
  EXPECT_EQ(size, 2u * 16);
  rz::reg::close_key(k);

  // Deleting the top key takes its subkeys along. The root holds no values and so gets no section,
  // which leaves just the header in the export.
  EXPECT_EQ(rzreg({"delete", "HKLM\\Comm"}).code, 0);
  EXPECT_EQ(rzreg({"export"}).out, "REGEDIT4\n\n");
}

TEST_F(Rzreg, ImportsAFileOrStandardInputAllOrNothing) {
  const std::string good =
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\n\"BusType\"=dword:00000008\n";
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before rzreg opens it.
  std::ofstream(root_ / "good.reg") << good;
  const std::string file = (root_ / "good.reg").string();
  Result r = rzreg({"import", file});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(rzreg({"export"}).out,
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Comm]\n\n[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521]\n\n"
            "[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\n\"BusType\"=dword:00000008\n\n");

  // Checks looser input: no blank line after the header, the short root name and a one-digit
  // number, which the query shows filled up to eight digits.
  r = rzreg({"import", "-"}, "REGEDIT4\n[HKLM\\Comm\\RZZEB521\\Parms]\n\"BusType\"=dword:9\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(rzreg({"query", "HKLM\\Comm\\RZZEB521\\Parms", "BusType"}).out,
            "\"BusType\"=dword:00000009\n");

  const std::string before = rzreg({"export"}).out;
  std::ofstream(root_ / "bad.reg") << "REGEDIT4\n[-HKLM\\Comm]\n[HKLM\\New]\n\"x\"=dword:zz\n";
  r = rzreg({"import", (root_ / "bad.reg").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "rzreg: " + (root_ / "bad.reg").string() + ":4: dword needs 1 to 8 hex digits\n");
  EXPECT_EQ(rzreg({"export"}).out, before);

  r = rzreg({"import", "-"}, "not a registry file\n");
  EXPECT_EQ(r.code, 1);
  // Standard input has no file name, so the error line carries <stdin> in its place.
  EXPECT_TRUE(r.err.starts_with("rzreg: <stdin>:1: ")) << r.err;

  r = rzreg({"import", (root_ / "missing.reg").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
  EXPECT_EQ(rzreg({"import"}).code, 2);
}

TEST_F(Rzreg, HelpListsTheCommands) {
  const Result r = rzreg({"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* word : {"import", "export", "query", "set", "delete", "HKLM"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
