#include "wire/keycodec/key_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wire/keycodec/key_record.h"

namespace rz::keycodec {
namespace {

// With this code the running XOR value starts at 0, so the bytes are simply
// byte ^ index and the texts can be worked out by hand.
constexpr char16_t kPlainCode[] = u"000000000000";
constexpr char16_t kCode[] = u"5A3C91E07B2D";

std::u16string encode(const char16_t* code, const std::vector<std::uint8_t>& bytes) {
  std::vector<char16_t> out(4 * ((bytes.size() + 2) / 3) + 2, char16_t{0xBEEF});
  const std::uint32_t n =
      WEPCode(code, out.data(), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(out[n], 0) << "text not terminated";
  return std::u16string(out.data(), n);
}

std::vector<std::uint8_t> record_of(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return bytes;
}

struct SizeCase {
  std::size_t bytes;
  std::size_t chars;
};
constexpr SizeCase kSizes[] = {{1, 2}, {2, 3}, {3, 4}, {4, 6}, {76, 102}};

TEST(ProfileKeyCodec, TextLengthsAndRoundTrip) {
  for (const auto& c : kSizes) {
    SCOPED_TRACE(c.bytes);
    const auto bytes = record_of(c.bytes);
    const std::u16string text = encode(kCode, bytes);
    EXPECT_EQ(text.size(), c.chars);
    for (char16_t ch : text) {
      EXPECT_GE(ch, kFirstTextChar);
      EXPECT_LE(ch, kLastTextChar);
    }
    std::array<std::uint8_t, kEncryptionRecordSize + 1> back;
    back.fill(0xA5);
    const std::uint32_t n = WEPDecode(kCode, back.data(), text.c_str());
    ASSERT_EQ(n, c.bytes);
    EXPECT_EQ(0, std::memcmp(back.data(), bytes.data(), c.bytes));
    EXPECT_EQ(back[c.bytes], 0xA5) << "decode wrote past its bytes";
  }
}

TEST(ProfileKeyCodec, KnownTexts) {
  struct Known {
    std::vector<std::uint8_t> bytes;
    std::u16string text;
  };
  // Base64 bit packing with the alphabet starting at "&"; byte i is XORed with i.
  const Known known[] = {
      {{0x00}, u"&&"},
      {{0xFF, 0xFF, 0xFF}, u"eeac"},  // ff fe fd -> 63 63 59 61
      {{0x00, 0x01, 0x02}, u"&&&&"},  // XOR with the index cancels out
  };
  for (const auto& k : known) {
    SCOPED_TRACE(k.bytes.size());
    EXPECT_EQ(encode(kPlainCode, k.bytes), k.text);
  }
}

TEST(ProfileKeyCodec, EveryCharacterOfTheAlphabetRoundTrips) {
  std::u16string alphabet;
  for (char16_t c = u'&'; c <= u'e'; ++c) alphabet += c;
  ASSERT_EQ(alphabet.size(), 64u);
  for (const char16_t* code : {kCode, kPlainCode}) {
    std::uint8_t bytes[48];
    ASSERT_EQ(WEPDecode(code, bytes, alphabet.c_str()), 48u);
    EXPECT_EQ(encode(code, std::vector<std::uint8_t>(bytes, bytes + 48)), alphabet);
  }
}

TEST(ProfileKeyCodec, OneChangedByteChangesOnlyItsGroup) {
  const auto base = record_of(kEncryptionRecordSize);
  const std::u16string base_text = encode(kCode, base);
  for (std::size_t i = 0; i < base.size(); ++i) {
    SCOPED_TRACE(i);
    auto changed = base;
    changed[i] ^= 0x5A;
    const std::u16string text = encode(kCode, changed);
    ASSERT_EQ(text.size(), base_text.size());
    const std::size_t group = i / 3;
    bool group_changed = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (k / 4 == group) {
        group_changed |= text[k] != base_text[k];
      } else {
        EXPECT_EQ(text[k], base_text[k]) << "character " << k;
      }
    }
    EXPECT_TRUE(group_changed);
  }
}

TEST(ProfileKeyCodec, ShortTextsDecodeToNothing) {
  std::uint8_t out[4] = {0xEF, 0xBE, 0xAD, 0xDE};
  EXPECT_EQ(WEPDecode(kCode, out, u""), 0u);
  EXPECT_EQ(WEPDecode(kCode, out, u"M"), 0u);
  EXPECT_EQ(out[0], 0xEF);
  char16_t text[2] = {0xBEEF, 0xBEEF};
  EXPECT_EQ(WEPCode(kCode, text, out, 0), 0u);
  EXPECT_EQ(text[0], 0);
}

TEST(ProfileKeyCodec, DecodeThenEncodeGivesTheTextBack) {
  const std::u16string text = encode(kCode, record_of(kEncryptionRecordSize));
  std::uint8_t rec[kEncryptionRecordSize];
  ASSERT_EQ(WEPDecode(kCode, rec, text.c_str()), kEncryptionRecordSize);
  EXPECT_EQ(encode(kCode, std::vector<std::uint8_t>(rec, rec + sizeof rec)), text);
}

TEST(ProfileKeyCodec, OnlyTheLowByteOfKeyCodeCharactersCounts) {
  char16_t high[13];
  for (int i = 0; i < 12; ++i) high[i] = static_cast<char16_t>(kCode[i] | 0x4100);
  high[12] = 0;
  const auto bytes = record_of(kEncryptionRecordSize);
  EXPECT_EQ(encode(high, bytes), encode(kCode, bytes));
  EXPECT_NE(encode(kPlainCode, bytes), encode(kCode, bytes));
}

TEST(ProfileKeyCodec, LongTextNeverWritesPastTheRecord) {
  std::u16string text = encode(kCode, record_of(kEncryptionRecordSize));
  text += u"MMMMMMMMMMMMMMMMMMMMMMMM";  // would describe 18 more bytes
  std::array<std::uint8_t, kEncryptionRecordSize + 32> out;
  out.fill(0xA5);
  EXPECT_EQ(WEPDecode(kCode, out.data(), text.c_str()), kEncryptionRecordSize);
  const auto expected = record_of(kEncryptionRecordSize);
  EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), kEncryptionRecordSize));
  for (std::size_t i = kEncryptionRecordSize; i < out.size(); ++i) EXPECT_EQ(out[i], 0xA5) << i;
}

TEST(ProfileKeyCodec, EightBitTextDecodesLikeTheWideOne) {
  const std::u16string text = encode(kCode, record_of(kEncryptionRecordSize));
  std::string narrow(text.begin(), text.end());
  std::uint8_t a[kEncryptionRecordSize];
  std::uint8_t b[kEncryptionRecordSize];
  ASSERT_EQ(WEPDecode8(kCode, a, narrow.data(), narrow.size()), kEncryptionRecordSize);
  ASSERT_EQ(WEPDecode(kCode, b, text.c_str()), kEncryptionRecordSize);
  EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
}

TEST(ProfileKeyCodec, DefaultTextDecodesToTheDefaultRecord) {
  const char16_t* text = default_stored_key_text();
  ASSERT_EQ(std::char_traits<char16_t>::length(text), kStoredTextLength);
  std::uint8_t rec[kEncryptionRecordSize];
  ASSERT_EQ(WEPDecode(crypt_code(), rec, text), kEncryptionRecordSize);
  EncryptionRecord r;
  std::memcpy(&r, rec, sizeof r);
  EXPECT_EQ(r.tag, kEncryptionTag);
  EXPECT_EQ(r.key_id, 0);
  EXPECT_EQ(r.enabled, 0);
  EXPECT_EQ(r.length, 33);
  EXPECT_EQ(r.type, 0xFCB0);
  for (const auto& k : r.keys) EXPECT_EQ(k.length, 0);
  std::uint8_t expected[kEncryptionRecordSize];
  default_key_record(expected);
  EXPECT_EQ(0, std::memcmp(rec, expected, sizeof rec));
}

// Restores RZ_CRYPT_CODE as it was.
class CodeSetting {
 public:
  CodeSetting() {
    if (const char* v = std::getenv("RZ_CRYPT_CODE")) saved_ = v, had_ = true;
  }
  ~CodeSetting() {
    if (had_)
      ::setenv("RZ_CRYPT_CODE", saved_.c_str(), 1);
    else
      ::unsetenv("RZ_CRYPT_CODE");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(ProfileKeyCodec, KeyCodeSetting) {
  CodeSetting keep;
  struct Case {
    const char* value;  // nullptr: unset
    const char16_t* expected;
  };
  const Case cases[] = {
      {nullptr, builtin_crypt_code()},         {"0123456789ab", u"0123456789ab"},
      {"0123456789A", builtin_crypt_code()},    // 11 digits
      {"0123456789ABC", builtin_crypt_code()},  // 13 digits
      {"0123456789AG", builtin_crypt_code()},   // not hexadecimal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value)
      ::setenv("RZ_CRYPT_CODE", c.value, 1);
    else
      ::unsetenv("RZ_CRYPT_CODE");
    EXPECT_EQ(std::u16string(crypt_code()), std::u16string(c.expected));
  }
  // The default text follows the code in force and still decodes to the default record.
  ::setenv("RZ_CRYPT_CODE", "0123456789ab", 1);
  const std::u16string with_setting = default_stored_key_text();
  ::unsetenv("RZ_CRYPT_CODE");
  EXPECT_NE(with_setting, std::u16string(default_stored_key_text()));
  std::uint8_t rec[kEncryptionRecordSize];
  std::uint8_t expected[kEncryptionRecordSize];
  default_key_record(expected);
  ASSERT_EQ(WEPDecode(u"0123456789ab", rec, with_setting.c_str()), kEncryptionRecordSize);
  EXPECT_EQ(0, std::memcmp(rec, expected, sizeof rec));
}

TEST(ProfileKeyCodec, BuiltinCodeIsTwelveHexDigits) {
  const std::u16string code = builtin_crypt_code();
  ASSERT_EQ(code.size(), kKeyCodeLength);
  for (char16_t c : code)
    EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << char(c);
}

}  // namespace
}  // namespace rz::keycodec
