#include "platform/text/wide_format.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/text/wide_string.h"

namespace rz::text {
namespace {

constexpr char16_t kSentinel = 0xBEEF;

template <typename... Args>
std::u16string fmt(const char16_t* format, Args... args) {
  char16_t buf[256];
  const int n = wformat(buf, std::size(buf), format, args...);
  EXPECT_GE(n, 0) << "output was cut";
  return std::u16string(buf);
}

// Formats that take up to three int arguments (extra ones are ignored).
TEST(TextWideFormat, IntegerAndCharacterTable) {
  struct Case {
    const char16_t* format;
    int a, b, c;
    std::u16string_view expected;
  };
  static constexpr Case kCases[] = {
      {u"plain", 0, 0, 0, u"plain"},
      {u"%d", 42, 0, 0, u"42"},
      {u"%i", -42, 0, 0, u"-42"},
      {u"%d", INT32_MIN, 0, 0, u"-2147483648"},
      {u"%u", -1, 0, 0, u"4294967295"},
      {u"%x", 0xBEEF, 0, 0, u"beef"},
      {u"%X", 0xBEEF, 0, 0, u"BEEF"},
      {u"%x", -1, 0, 0, u"ffffffff"},
      {u"%#x", 255, 0, 0, u"0xff"},
      {u"%#X", 255, 0, 0, u"0XFF"},
      {u"%#x", 0, 0, 0, u"0"},
      {u"%5d", 42, 0, 0, u"   42"},
      {u"%-5d|", 42, 0, 0, u"42   |"},
      {u"%05d", 42, 0, 0, u"00042"},
      {u"%05d", -42, 0, 0, u"-0042"},
      {u"%-05d|", 42, 0, 0, u"42   |"},
      {u"%+d", 42, 0, 0, u"+42"},
      {u"% d", 42, 0, 0, u" 42"},
      {u"%+ d", 42, 0, 0, u"+42"},
      {u"%+u", 42, 0, 0, u"42"},
      {u"%.3d", 7, 0, 0, u"007"},
      {u"%6.3d", -7, 0, 0, u"  -007"},
      {u"%06.3d", 7, 0, 0, u"   007"},  // a precision turns '0' off
      {u"%.0d", 0, 0, 0, u""},
      {u"%#08x", 0x1F, 0, 0, u"0x00001f"},
      {u"%02x-%02x", 0x0a, 0xb, 0, u"0a-0b"},
      {u"%08X", 0xABC, 0, 0, u"00000ABC"},
      {u"%*d", 5, 42, 0, u"   42"},
      {u"%*d|", -5, 42, 0, u"42   |"},
      {u"%.*d", 4, 42, 0, u"0042"},
      {u"%.*d", -1, 42, 0, u"42"},
      {u"%*.*d", 6, 3, 5, u"   005"},
      {u"%hd", 65537, 0, 0, u"1"},
      {u"%hu", -1, 0, 0, u"65535"},
      {u"%c%c", u'o', u'k', 0, u"ok"},
      {u"%3c|%-3c|", u'a', u'b', 0, u"  a|b  |"},
      {u"%c", 0x20AC, 0, 0, u"\u20ac"},
      {u"100%%", 0, 0, 0, u"100%"},
      {u"%q%d", 9, 0, 0, u"%q9"},      // unknown letter: literal, no argument taken
      {u"%5n|%d", 9, 0, 0, u"%5n|9"},  // never stores through an argument
      {u"%C%hc%lc", 'o', 'k', 0x20AC, u"ok\u20ac"},
      {u"%C|%hc", 0x1E9, 0x141, 0, u"\u00e9|A"},  // an 8-bit character keeps its low byte
      {u"%lq%d", 9, 0, 0, u"%lq9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format)));
    EXPECT_EQ(fmt(c.format, c.a, c.b, c.c), c.expected);
  }
}

TEST(TextWideFormat, TextTable) {
  static const char16_t kUnterminated[3] = {u'x', u'y', u'z'};
  struct Case {
    const char16_t* format;
    const char16_t* text;
    std::u16string_view expected;
  };
  const Case kCases[] = {
      {u"<%s>", u"abc", u"<abc>"},
      {u"<%s>", u"", u"<>"},
      {u"<%s>", nullptr, u"<(null)>"},
      {u"<%6s>", u"abc", u"<   abc>"},
      {u"<%-6s>", u"abc", u"<abc   >"},
      {u"<%.2s>", u"abc", u"<ab>"},
      {u"<%.0s>", u"abc", u"<>"},
      {u"<%5.1s>", u"abc", u"<    a>"},
      {u"<%.3s>", kUnterminated, u"<xyz>"},  // precision bounds the read
      {u"<%ls>", u"abc", u"<abc>"},
      {u"<%s>", u"\u00e9\u20ac", u"<\u00e9\u20ac>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format)));
    EXPECT_EQ(fmt(c.format, c.text), c.expected);
  }
}

TEST(TextWideFormat, NarrowTextTable) {
  static const char kUnterminated[3] = {'x', 'y', 'z'};
  struct Case {
    const char16_t* format;
    const char* text;
    std::u16string_view expected;
  };
  const Case kCases[] = {
      {u"<%S>", "abc", u"<abc>"},
      {u"<%hs>", "abc", u"<abc>"},
      {u"<%hS>", "abc", u"<abc>"},
      {u"<%S>", "", u"<>"},
      {u"<%S>", nullptr, u"<(null)>"},
      {u"<%6S>", "abc", u"<   abc>"},
      {u"<%-6hs>", "abc", u"<abc   >"},
      {u"<%.2S>", "abc", u"<ab>"},
      {u"<%5.1hs>", "abc", u"<    a>"},
      {u"<%.3S>", kUnterminated, u"<xyz>"},  // precision bounds the read
      {u"<%S>", "caf\xe9", u"<caf\u00e9>"},  // each byte the unit of its value
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format)));
    EXPECT_EQ(fmt(c.format, c.text), c.expected);
  }
}

// Each directive takes the argument of its own type, so the ones after it
// line up: 8-bit text, UTF-16 text and characters of both widths mixed.
TEST(TextWideFormat, MixedTextDirectivesTakeTheirOwnArguments) {
  EXPECT_EQ(fmt(u"%S|%c|%5.2s", "narrow", u'w', u"wide"), u"narrow|w|   wi");
  EXPECT_EQ(fmt(u"%hs %ls %lS %s", "a", u"b", u"c", u"d"), u"a b c d");
  EXPECT_EQ(fmt(u"%C%s%hc%d", 'x', u"-", 'y', 7), u"x-y7");
  EXPECT_EQ(fmt(u"%*.*S|%d", 4, 2, "abc", 9), u"  ab|9");
}

TEST(TextWideFormat, LengthModifiersConsumeTheirTypes) {
  // A long or long long argument is read whole; the next argument lines up.
  EXPECT_EQ(fmt(u"%ld %d", 5000000000L, 7), u"5000000000 7");
  EXPECT_EQ(fmt(u"%li %d", -3L, 7), u"-3 7");
  EXPECT_EQ(fmt(u"%lu %d", 4294967296UL, 7), u"4294967296 7");
  EXPECT_EQ(fmt(u"%lx %d", 0x123456789UL, 7), u"123456789 7");
  EXPECT_EQ(fmt(u"%lld %d", -9000000000000000000LL, 7), u"-9000000000000000000 7");
  EXPECT_EQ(fmt(u"%llu", 18446744073709551615ULL), u"18446744073709551615");
  EXPECT_EQ(fmt(u"%llX", 0xFEDCBA9876543210ULL), u"FEDCBA9876543210");
  EXPECT_EQ(fmt(u"WINCE Versie %ld.%02ld", 3L, 0L), u"WINCE Versie 3.00");
}

TEST(TextWideFormat, PointerIsUpperHexOfPointerWidth) {
  void* p = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0xABCDEF));
  const std::u16string expected = std::u16string(2 * sizeof(void*) - 6, u'0') + u"ABCDEF";
  EXPECT_EQ(fmt(u"%p", p), expected);
  EXPECT_EQ(fmt(u"%p", static_cast<void*>(nullptr)), std::u16string(2 * sizeof(void*), u'0'));
}

TEST(TextWideFormat, NeverWritesPastCapacity) {
  // Full output "value=12345 abc" (15 units); every capacity around it.
  const std::u16string full = u"value=12345 abc";
  for (std::size_t cap = 0; cap <= full.size() + 2; ++cap) {
    SCOPED_TRACE(cap);
    std::array<char16_t, 24> buf;
    buf.fill(kSentinel);
    const int n = wformat(buf.data(), cap, u"value=%d %s", 12345, u"abc");
    if (cap > full.size()) {
      EXPECT_EQ(n, static_cast<int>(full.size()));
      EXPECT_EQ(std::u16string(buf.data()), full);
    } else {
      EXPECT_EQ(n, -1);
      if (cap > 0) {
        EXPECT_EQ(std::u16string(buf.data()), full.substr(0, cap - 1));
      }
    }
    for (std::size_t i = cap; i < buf.size(); ++i) ASSERT_EQ(buf[i], kSentinel) << i;
  }
}

TEST(TextWideFormat, HugeWidthIsCutNotOverrun) {
  std::array<char16_t, 16> buf;
  buf.fill(kSentinel);
  EXPECT_EQ(wformat(buf.data(), 8, u"%2147483647d", 1), -1);
  EXPECT_EQ(std::u16string(buf.data()), u"       ");
  EXPECT_EQ(wformat(buf.data(), 8, u"%99999999999999d", 1), -1);  // saturates
  EXPECT_EQ(wformat(buf.data(), 8, u"%*s", INT32_MIN, u"x"), -1);
  EXPECT_EQ(std::u16string(buf.data()), u"x      ");
  for (std::size_t i = 8; i < buf.size(); ++i) EXPECT_EQ(buf[i], kSentinel) << i;
}

// A directive cut off by the end of the format is written as it stands and
// takes no argument (none was passed for it).
TEST(TextWideFormat, CutDirectiveIsLiteral) {
  struct Case {
    const char16_t* format;
    std::u16string_view expected;
  };
  static constexpr Case kCases[] = {
      {u"abc%", u"abc%"},
      {u"%-0", u"%-0"},
      {u"%*", u"%*"},
      {u"%.*", u"%.*"},
      {u"%*.*", u"%*.*"},
      {u"%5.", u"%5."},
      {u"%#+ 08.3", u"%#+ 08.3"},
      {u"%l", u"%l"},
      {u"%ll", u"%ll"},
      {u"%h", u"%h"},
      {u"%", u"%"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format)));
    EXPECT_EQ(fmt(c.format), c.expected);
    // After one real directive, so the one argument passed is the one used.
    const std::u16string with_arg = u"%d" + std::u16string(c.format);
    EXPECT_EQ(fmt(with_arg.c_str(), 7), u"7" + std::u16string(c.expected));
  }
}

TEST(TextWideFormat, NullFormatAndNullBuffer) {
  char16_t buf[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  EXPECT_EQ(wformat(buf, 4, nullptr), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(wformat(nullptr, 4, u"x"), -1);
}

// The trace log builds "RZ %05d: %s" around the caller's format and then uses
// that result as the format for the caller's arguments.
TEST(TextWideFormat, TraceLineTwoStages) {
  char16_t line[512];
  ASSERT_GT(wformat(line, 511, u"RZ %05d: %s", 123, u"\n>>> entering %s ***\n"), 0);
  EXPECT_EQ(std::u16string(line), u"RZ 00123: \n>>> entering %s ***\n");
  const std::u16string name = widen("RZChannelGet");
  char16_t out[512];
  ASSERT_GT(wformat(out, 512, line, name.c_str()), 0);
  EXPECT_EQ(std::u16string(out), u"RZ 00123: \n>>> entering RZChannelGet ***\n");
}

TEST(TextWideFormat, FieldWidthAndPrecisionOfWidenedText) {
  struct Case {
    std::string_view text;  // 8-bit record text, widened for the trace
    int size;
    std::u16string_view expected;
  };
  static constexpr Case kCases[] = {
      {"MyNet", 5, u"<MyNet>"},
      {"MyNetwork", 5, u"<MyNet>"},
      {"ab", 5, u"<   ab>"},  // the terminator ends the text before the size
      {"caf\xe9", 4, u"<caf\u00e9>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const std::u16string wide = widen(c.text);
    EXPECT_EQ(fmt(u"<%*.*s>", c.size, c.size, wide.c_str()), c.expected);
  }
}

}  // namespace
}  // namespace rz::text
