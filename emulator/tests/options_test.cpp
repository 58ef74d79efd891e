// rzcardd's command line, parsed by the rows of its option table.
#include <gtest/gtest.h>

#include "emulator/options.h"

namespace rz::emu {
namespace {

TEST(OptionsTest, ValuesFlagsAndRefusals) {
  const Result<Options> both = parse_options({"--scenario", "a.json", "--quiet", "-h", "--daemon"});
  ASSERT_TRUE(both) << both.message();
  EXPECT_EQ(both->scenario, "a.json");
  EXPECT_TRUE(both->quiet && both->help && both->daemon);
  EXPECT_FALSE(both->virtual_time);
  const Result<Options> joined = parse_options({"--wifi=wlan0", "--record=r.jsonl"});
  ASSERT_TRUE(joined) << joined.message();
  EXPECT_EQ(joined->wifi, "wlan0");
  EXPECT_EQ(joined->record, "r.jsonl");
  const Result<Options> supplicant =
      parse_options({"--wifi", "wlan0", "--supplicant", "/tmp/w", "--supplicant-save"});
  ASSERT_TRUE(supplicant) << supplicant.message();
  EXPECT_EQ(supplicant->supplicant, "/tmp/w");
  EXPECT_TRUE(supplicant->supplicant_save);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case kRefused[] = {
      {{"--scenario"}, "--scenario needs a file"},
      {{"--wifi"}, "--wifi needs an interface"},
      {{"--wifi", ""}, "--wifi needs an interface"},
      {{"--wifi="}, "--wifi needs an interface"},
      {{"--wifi", "../etc"}, "--wifi needs an interface name (at most 15 characters, no '/', ':' or blanks)"},
      {{"--wifi", "wlan0", "--supplicant", ""}, "--supplicant needs a folder"},
      {{"--supplicant-save"}, "--supplicant and --supplicant-save need --wifi"},
      {{"--daemon=1"}, "unknown option --daemon=1"},
      {{"--quiet", "--version"}, "unknown option --version"},
      {{"scenario.json"}, "unknown option scenario.json"},
      {{"--record", "r.jsonl"}, "--record needs --wifi"},
      {{"--replay", "r.jsonl", "--virtual-time"},
       "--virtual-time is for the emulated card, not with --wifi or --replay"},
  };
  for (const Case& c : kRefused) {
    SCOPED_TRACE(c.message);
    const Result<Options> o = parse_options(c.args);
    ASSERT_FALSE(o);
    EXPECT_EQ(o.message(), c.message);
  }
}

}  // namespace
}  // namespace rz::emu
