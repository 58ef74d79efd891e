/*
 * Checks the wide-string helpers with small tables and bounds. Conversion between 8-bit and 16-bit
 * text goes by value, one unit per byte, with no encoding involved. For the copy, sentinel units
 * placed behind the capacity reveal a write that goes too far.
 */
#include "platform/text/wide_string.h"

#include <gtest/gtest.h>

#include <array>

namespace rz::text {
namespace {

constexpr char16_t kSentinel = 0xBEEF;

TEST(TextWideString, NarrowKeepsLowByteOfEachUnit) {
  struct Case {
    std::u16string_view in;
    std::string_view out;
  };
  static constexpr Case kCases[] = {
      {u"", ""},
      {u"RZZEB521", "RZZEB521"},
      {u"\u00e9\u00ff", "\xe9\xff"},
      {u"\u0141\u20ac", "\x41\xac"},  // high byte dropped, not replaced
      {std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.in)));
    EXPECT_EQ(narrow(c.in), c.out);
  }
}

TEST(TextWideString, WidenGivesEachByteTheUnitOfTheSameValue) {
  // Covers all 256 byte values. Those from 0x80 up matter most: where char is signed, a plain
  // conversion would turn 0xFF into 0xFFFF instead of 0x00FF.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string w = widen(all);
  ASSERT_EQ(w.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(w[static_cast<std::size_t>(b)], static_cast<char16_t>(b)) << b;
  EXPECT_EQ(narrow(w), all);
}

TEST(TextWideString, LengthStopsAtTerminatorOrBound) {
  const char16_t text[] = u"abc";
  EXPECT_EQ(wlen(text), 3u);
  EXPECT_EQ(wlen(nullptr), 0u);
  EXPECT_EQ(wlen_bounded(text, 10), 3u);
  EXPECT_EQ(wlen_bounded(text, 2), 2u);
  EXPECT_EQ(wlen_bounded(nullptr, 5), 0u);
  // No terminator inside the bound: nothing past it is read (ASan would see it).
  const char16_t unterminated[2] = {u'x', u'y'};
  EXPECT_EQ(wlen_bounded(unterminated, 2), 2u);
}

TEST(TextWideString, CopyCutsToCapacityAndNeverWritesPastIt) {
  struct Case {
    std::size_t cap;
    std::size_t copied;
    std::u16string_view result;
  };
  // The terminator takes one unit of the capacity: 5 leaves room for "hell", and 6 is the first
  // that holds all of "hello".
  static constexpr Case kCases[] = {
      {1, 0, u""}, {2, 1, u"h"}, {5, 4, u"hell"}, {6, 5, u"hello"}, {9, 5, u"hello"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.cap);
    // One unit larger than the largest capacity tried, so at least one sentinel is left to check.
    std::array<char16_t, 10> buf;
    buf.fill(kSentinel);
    EXPECT_EQ(wcopy(buf.data(), c.cap, u"hello"), c.copied);
    EXPECT_EQ(std::u16string_view(buf.data()), c.result);
    for (std::size_t i = c.cap; i < buf.size(); ++i) EXPECT_EQ(buf[i], kSentinel) << i;
  }
  std::array<char16_t, 2> buf{kSentinel, kSentinel};
  // With capacity 0 not even a terminator may be written.
  EXPECT_EQ(wcopy(buf.data(), 0, u"x"), 0u);
  EXPECT_EQ(buf[0], kSentinel);
}

TEST(TextWideString, EqualNocaseFoldsOnlyAsciiLetters) {
  struct Case {
    std::u16string_view a, b;
    bool equal;
  };
  static constexpr Case kCases[] = {
      {u"UIL0:", u"uil0:", true},
      {u"Windows", u"WINDOWS", true},
      {u"", u"", true},
      {u"abc", u"abcd", false},
      {u"[", u"{", false},  // 0x5B and 0x7B differ by 0x20 but are not letters
      {u"\u00e9", u"\u00c9", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.a)));
    EXPECT_EQ(wequal_nocase(c.a, c.b), c.equal);
    // Compared both ways round, so that a shorter text is tried as the first and as the second
    // argument.
    EXPECT_EQ(wequal_nocase(c.b, c.a), c.equal);
  }
}

}  // namespace
}  // namespace rz::text
