// Addresses, record types and the loss pattern, as every boundary reads them.
#include <gtest/gtest.h>

#include "emulator/link_test_frame.h"
#include "emulator/mac_address.h"
#include "emulator/record_name.h"

namespace rz::emu {
namespace {

// Checks three text and number conversions through tables of cases: station addresses, record type
// names and the choice of lost frames. Bad text has to come back as an empty optional, and each
// accepted spelling has to lead to one canonical value.
TEST(ParsingTest, StationAddresses) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Colons, dashes or no separator are accepted, but not a mixture, a trailing separator, five
  // bytes or a non-hex digit.
  constexpr Case kCases[] = {{"02:52:5a:10:00:01", true},
                             {"02-52-5A-10-00-01", true},
                             {"02525a100001", true},
                             {"02:52-5a:10:00:01", false},
                             {"02:52:5a:10:00", false},
                             {"02:52:5a:10:00:0g", false},
                             {"", false},
                             {"02:52:5a:10:00:01:", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto mac = parse_mac(c.text);
    EXPECT_EQ(mac.has_value(), c.ok);
    if (mac) {
      EXPECT_EQ(format_mac(*mac), "02-52-5a-10-00-01");
    }
  }
}

TEST(ParsingTest, RecordTypes) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> type;
  };
  // Hex works with or without 0x, and names match in either case. 0x12345 is refused because it
  // does not fit in 16 bits.
  const Case cases[] = {{"0xFD21", 0xFD21},
                        {"fd21", 0xFD21},
                        {"STASupRange", 0xFD21},
                        {"stasuprange", 0xFD21},
                        {"CIS", 0xFD13},
                        {"0x12345", std::nullopt},
                        {"NoSuchRecord", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_record_type(c.text), c.type);
  }
  EXPECT_EQ(describe_record_type(0xFD40), "0xFD40 PortStatus");
  EXPECT_EQ(describe_record_type(0x1234), "0x1234");
}

TEST(ParsingTest, LossIsSpreadEvenly) {
  struct Case {
    std::uint32_t percent;
    const char* pattern;  // frames 1..10, x = lost
  };
  // Each pattern marks frame k as lost when k * percent / 100 reaches a new whole number. At 30
  // percent, frames 4, 7 and 10 give 1.2, 2.1 and 3.0, so those three are lost.
  constexpr Case kCases[] = {{0, ".........."},
                             {10, ".........x"},
                             {30, "...x..x..x"},
                             {50, ".x.x.x.x.x"},
                             {100, "xxxxxxxxxx"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.percent);
    std::string got;
    for (std::uint32_t k = 1; k <= 10; ++k) got += loses_frame(k, c.percent) ? 'x' : '.';
    EXPECT_EQ(got, c.pattern);
  }
}

}  // namespace
}  // namespace rz::emu
