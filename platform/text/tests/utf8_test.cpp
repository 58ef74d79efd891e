#include <gtest/gtest.h>

#include "platform/text/wide_string.h"

namespace rz::text {
namespace {

TEST(TextUtf8, RoundTripsValidText) {
  static constexpr std::u16string_view kTexts[] = {
      u"", u"plain ASCII", u"caf\u00e9", u"\u20ac 5", u"\U0001F600 smile", u"\uFFFF\u0800\u07FF",
  };
  for (std::u16string_view t : kTexts) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(t)));
    EXPECT_EQ(from_utf8(to_utf8(t)), t);
  }
  EXPECT_EQ(to_utf8(u"caf\u00e9 \U0001F600"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
}

TEST(TextUtf8, LoneSurrogatesBecomeReplacement) {
  struct Case {
    std::u16string_view in;
    std::string_view out;
  };
  static constexpr Case kCases[] = {
      {u"a\xD800", "a\xef\xbf\xbd"},
      {u"\xDC00z", "\xef\xbf\xbdz"},
      {u"\xDBFF\xDBFF\xDC00", "\xef\xbf\xbd\xf4\x8f\xb0\x80"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.in)));
    EXPECT_EQ(to_utf8(c.in), c.out);
  }
}

TEST(TextUtf8, MalformedInputIsReplacedNeverOverread) {
  struct Case {
    std::string_view in;
    std::u16string_view out;
  };
  static constexpr Case kCases[] = {
      {"\x80", u"\uFFFD"},                                // stray continuation
      {"\xc3", u"\uFFFD"},                                // cut at the end
      {"\xe2\x82", u"\uFFFD"},                            // cut three-byte form
      {"\xe2\x82z", u"\uFFFDz"},                          // cut, then ASCII kept
      {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xff\xfe", u"\uFFFD\uFFFD"},
      {"ok\xf0\x9f\x98", u"ok\uFFFD"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.in)));
    // A copy exactly as long as the input, so ASan sees any read past its end.
    const std::string exact(c.in);
    const std::u16string out = from_utf8(std::string_view(exact.data(), exact.size()));
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
}  // namespace rz::text
