// Code names, the channel result mapping and the two message strings.

#include <cstdint>
#include <string>

#include "api/channel_result.h"
#include "api/codes.h"
#include "api/tests/api_fixture.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

using CodesTest = ApiTest;

struct NameCase {
  std::int32_t code;
  const char* name;
};

// The table mixes library results with codes of the channel and the driver. The last three rows
// have no name and share one fallback text, including a negative code; 256 is known although it
// does not fit in a byte.
constexpr NameCase kNames[] = {
    {0, "RZ_SUCCESS"},          {9001, "RZ_INVALID_PARAMETER"},
    {9011, "RZ_COMPATIBILITY_UNCHECKED"},
    {4, "UIL_ERR_TIME_OUT"},    {8, "UIL_ERR_LEN"},
    {66, "UIL_ERR_NO_DRV"},     {255, "UIL_FAILURE"},
    {9, "DVF_ERR_INCOMP_PRI"},  {136, "DVF_ERR_DEFUNCT_FREEZE"},
    {256, "DVF_ERR_CMD"},       {1, "unrecognized error"},
    {300, "unrecognized error"}, {-1, "unrecognized error"},
};

TEST(CodeNameTest, NamesEveryKnownCodeInLookupOrder) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(code_name(c.code), c.name);
  }
}

// An unknown code has an empty meaning, whereas its name is a fallback text. Neither lookup gives
// null, so the results can be used as strings directly.
TEST(CodeNameTest, MeaningComesFromTheSameRowAsTheName) {
  struct Case {
    std::int32_t code;
    const char* meaning;
  };
  static constexpr Case kCases[] = {
      {RZ_INPUT_BUFFER_INSUFFICIENT, "the caller's buffer is too small"},
      {0, "the call did what was asked"},  // the result row comes first
      {68, "another client holds the driver"},
      {10, "station firmware incompatible"},
      {300, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(code_meaning(c.code), c.meaning);
  }
}

struct MappingCase {
  std::int32_t channel;
  RZRESULT mapped;
  const char* general_error;  // null: unchanged
};

// Only 65 among these becomes RZ_INCOMPATIBLE; 9 is a general error despite the INCOMP in its
// name. The text keeps the original number in hex and decimal, so 1000 can still be recognized
// although it has no name.
constexpr MappingCase kMappings[] = {
    {66, RZ_GENERAL_ERROR, "low level error code [UIL_ERR_NO_DRV] (0x42, 66)"},
    {65, RZ_INCOMPATIBLE, "low level error code [UIL_ERR_INCOMP_DRV] (0x41, 65)"},
    {9, RZ_GENERAL_ERROR, "low level error code [DVF_ERR_INCOMP_PRI] (0x9, 9)"},
    {1000, RZ_GENERAL_ERROR, "low level error code [unrecognized error] (0x3e8, 1000)"},
};

// The size goes in as the capacity and comes back as the text's length without its terminator,
// which is why it can bound the view. This is a library call itself, so it replaces the return
// string but not the string it reads.
std::string general_error() {
  RZCHAR text[256] = {};
  std::uint32_t size = 256;
  EXPECT_EQ(RZGeneralErrorStringGet(text, &size), RZ_SUCCESS);
  return rz::text::narrow(std::u16string_view(text, size));
}

TEST_F(CodesTest, ChannelFailureIsMappedAndKeptInTheGeneralErrorString) {
  for (const MappingCase& c : kMappings) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(map_channel_result("uil_get_info", c.channel), c.mapped);
    EXPECT_EQ(general_error(), c.general_error);
  }
  // Success leaves the last failure in place.
  EXPECT_EQ(map_channel_result("uil_get_info", 0), RZ_SUCCESS);
  // Index 3 is the row the loop mapped last; a row added to the table moves this index.
  EXPECT_EQ(general_error(), kMappings[3].general_error);
}

// Success writes one line and leaves out the error text; a failure writes two. No entry or exit
// lines appear, because the mapping is called directly and not through a library function.
TEST_F(CodesTest, MappingTracesTheResultAndTheFailureText) {
  enable_trace();
  map_channel_result("uil_action", 0);
  map_channel_result("uil_connect", 5);
  EXPECT_EQ(trace_lines(),
            (std::vector<std::string>{
                "RZ 00000: uil <uil_action> returned (0x0, 0)",
                "RZ 00000: uil <uil_connect> returned (0x5, 5)",
                "RZ 00000: GeneralErrorString <low level error code [UIL_ERR_NO_NIC] (0x5, 5)>"}));
}

// This relies on the reset in SetUp, as an earlier test in the same process may have left a
// failure text. A capacity of 1 is just enough for the terminator of an empty text, and the
// character after it must stay untouched.
TEST_F(CodesTest, GeneralErrorStringStartsEmpty) {
  RZCHAR text[4] = {u'x', u'x', u'x', u'x'};
  std::uint32_t size = 1;
  EXPECT_EQ(RZGeneralErrorStringGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(text[1], u'x');
}

// Both getters follow the same rules for missing arguments and capacity. The order of calls
// matters, because each getter call replaces the return string that the next check reads.
TEST_F(CodesTest, StringGettersRefuseMissingArgumentsAndShortBuffers) {
  map_channel_result("uil_get_info", 66);  // 47 characters
  using Getter = RZRESULT (*)(RZCHAR*, std::uint32_t*);
  struct Case {
    Getter get;
    const char* too_small;
  };
  const Case getters[] = {
      {&RZGeneralErrorStringGet, "*Size < (strlen (GeneralErrorString) + 1)"},
      {&RZReturnStringGet, "*Size < (strlen (ReturnString) + 1)"},
  };
  for (const Case& c : getters) {
    SCOPED_TRACE(c.too_small);
    RZCHAR text[300];
    std::uint32_t size = 300;
    EXPECT_EQ(c.get(nullptr, &size), RZ_INVALID_PARAMETER);
    // Must be the last call before the return string is read, since that string describes only the
    // latest call.
    EXPECT_EQ(c.get(text, nullptr), RZ_INVALID_PARAMETER);
    // The return string now names the missing size.
    size = 300;
    ASSERT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
    EXPECT_NE(rz::text::narrow(text).find("[Size == NULL]"), std::string::npos);
    // Exactly the text's length leaves no room for the terminator.
    std::uint32_t len = 300;
    // For RZReturnStringGet this works because the call above already left that getter's success
    // line as the return string. The text measured here and the one refused below are then the
    // same line with the same length.
    ASSERT_EQ(c.get(text, &len), RZ_SUCCESS);
    // Overwrites the terminator with a marker, so that a refused call which still wrote one would
    // be noticed. The size also stays as passed in; the capacity needed is not reported back.
    text[len] = 0xBEEF;
    std::uint32_t exact = len;
    EXPECT_EQ(c.get(text, &exact), RZ_INPUT_BUFFER_INSUFFICIENT);
    EXPECT_EQ(exact, len);
    EXPECT_EQ(text[len], 0xBEEF);
    size = 300;
    ASSERT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
    EXPECT_NE(rz::text::narrow(text).find(c.too_small), std::string::npos);
  }
}

// Channel 15 is just above the allowed range of 0 to 14. The line feeds at both ends belong to the
// text and count towards the size; the terminator does not.
TEST_F(CodesTest, ReturnStringIsThePreviousCallsExitLine) {
  RZChannelSet(15);
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
  const std::string expected =
      "\n<<< function <RZChannelSet> returned [!INTERVAL (0, <=, Val, <=, 14)] "
      "(RZ_INVALID_PARAMETER, 0x2329, 9001)\n";
  EXPECT_EQ(rz::text::narrow(std::u16string_view(text, size)), expected);
  EXPECT_EQ(size, expected.size());
  // Fetched again, it shows the getter's own exit line.
  size = 256;
  ASSERT_EQ(RZReturnStringGet(text, &size), RZ_SUCCESS);
  EXPECT_NE(rz::text::narrow(text).find("<RZReturnStringGet> returned [NORMAL RETURN] (RZ_SUCCESS"),
            std::string::npos);
}

}  // namespace
}  // namespace rz::api::testing
