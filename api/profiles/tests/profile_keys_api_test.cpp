// The WEP key functions: keys go in, only their form, length and "*" come
// out, and nothing but the scrambled stored text ever holds them.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"
#include "api/profiles/tests/profile_api_fixture.h"

namespace rz::profiles::testing {
namespace {

using rz::keycodec::EncryptionRecord;

// Gives the tests two views of the current profile's keys. shown() goes through the key getter,
// which masks them. current_record() and set_record() go through the encoded text, so they reach
// the real bytes and can plant records that the key setter would refuse.
class ProfileKeys : public ProfileApiTest {
 protected:
  void SetUp() override {
    ProfileApiTest::SetUp();
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  }

  struct Shown {
    std::uint32_t form;
    std::string text;
  };
  // The buffer is prefilled with '#', and whatever lies past the returned length must still be
  // '#'. That includes the next character: the getter adds no terminator, so the text is built
  // from buf and len.
  static Shown shown(std::uint32_t k) {
    std::uint32_t form = 0xdeadbeef;
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    std::uint32_t len = sizeof buf;
    EXPECT_EQ(RZCurrentProfileEncryptionKeyGet(k, &form, buf, &len), RZ_SUCCESS);
    for (std::size_t i = len; i < sizeof buf; ++i)
      EXPECT_EQ(buf[i], '#') << "wrote past the key at " << i;
    return {form, std::string(buf, len)};
  }

  // Puts a key record into the current profile through its stored text.
  static void set_record(const EncryptionRecord& r) {
    // The 76-byte record encodes to 102 characters, the count passed on below; the array has one
    // element more.
    char16_t text[103];
    rz::keycodec::WEPCode(rz::keycodec::crypt_code(), text,
                          reinterpret_cast<const std::uint8_t*>(&r), sizeof r);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(RZCurrentProfileEncryptedSet(text, 102), RZ_SUCCESS);
  }

  // Decodes what the library itself hands out. EXPECT is used because ASSERT needs a function
  // returning void, so after a failure the caller still gets a record, perhaps a zeroed one.
  static EncryptionRecord current_record() {
    RZCHAR text[256];
    std::uint32_t size = 256;
    EXPECT_EQ(RZCurrentProfileEncryptedGet(text, &size), RZ_SUCCESS);
    EXPECT_EQ(size, 102u);
    EncryptionRecord r{};
    EXPECT_EQ(rz::keycodec::WEPDecode(rz::keycodec::crypt_code(),
                                      reinterpret_cast<std::uint8_t*>(&r), text),
              76u);
    return r;
  }
};

TEST_F(ProfileKeys, KeysComeBackAsStars) {
  struct Case {
    std::uint32_t form;
    const char* key;
    std::uint32_t shown_form;
    const char* shown;
  };
  // The form shown follows from the stored bytes, not from the form given: 6162636465 is "abcde"
  // and comes back as five ASCII stars, while 0A1B2C3D4E contains unprintable bytes and stays hex.
  // Hex shows two stars per byte, so 5 bytes give 10 and 13 bytes give 26.
  const Case cases[] = {
      {RZ_KEYHEX, "0A1B2C3D4E", RZ_KEYHEX, "**********"},
      {RZ_KEYASC, "abcde", RZ_KEYASC, "*****"},
      {RZ_KEYHEX, "6162636465", RZ_KEYASC, "*****"},  // five printable bytes
      {RZ_KEYASC, "Thirteen char", RZ_KEYASC, "*************"},
      {RZ_KEYHEX, "00112233445566778899aabbcc", RZ_KEYHEX, "**************************"},
      {RZ_KEYASC, "", RZ_KEYASC, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Every row overwrites key 2, so the empty key at the end also shows that the long key before
    // it is gone.
    ASSERT_EQ(RZCurrentProfileEncryptionKeySet(2, c.form, c.key,
                                               static_cast<std::uint32_t>(std::strlen(c.key))),
              RZ_SUCCESS);
    const Shown s = shown(2);
    EXPECT_EQ(s.form, c.shown_form);
    EXPECT_EQ(s.text, c.shown);
  }
}

TEST_F(ProfileKeys, HexDigitsBecomeBytes) {
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(1, RZ_KEYHEX, "0a1B2c3D4e", 10), RZ_SUCCESS);
  const EncryptionRecord r = current_record();
  // The stored length counts bytes, not digits: ten digits make five bytes, and the case of the
  // digits does not matter.
  EXPECT_EQ(r.keys[1].length, 5);
  const std::uint8_t expected[5] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
  EXPECT_EQ(0, std::memcmp(r.keys[1].data, expected, 5));
  // A shorter key leaves nothing of the longer one behind.
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(1, RZ_KEYASC, "", 0), RZ_SUCCESS);
  const EncryptionRecord cleared = current_record();
  EXPECT_EQ(cleared.keys[1].length, 0);
  EXPECT_TRUE(std::all_of(std::begin(cleared.keys[1].data), std::end(cleared.keys[1].data),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST_F(ProfileKeys, RefusedAsciiKeyTracesTheFailedTest) {
  enable_trace();
  mark_trace();
  EXPECT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcdef", 6), RZ_INVALID_PARAMETER);
  const auto lines = new_trace_lines();
  const std::string all = [&] {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }();
  // Six characters fail the length condition in IsAsc, which traces its own exit line; the public
  // function then traces the check that failed because of it.
  EXPECT_NE(all.find("function <IsAsc> returned [!((len == 0) || (len == 5) || (len == 13))]"),
            std::string::npos)
      << all;
  EXPECT_NE(
      all.find("function <RZCurrentProfileEncryptionKeySet> returned [asc_hex (KeyVal, KeyLen) != "
               "RZ_SUCCESS]"),
      std::string::npos)
      << all;
  EXPECT_EQ(all.find("entering IsAsc"), std::string::npos) << "IsAsc has no entry line";
}

TEST_F(ProfileKeys, KeyBufferIsMasked) {
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcde", 5), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(2, RZ_KEYASC, "Thirteen char", 13), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionActiveKeySet(2), RZ_SUCCESS);
  KeyBuffer buf;
  // Bytes that the call leaves alone keep this pattern and cannot pass for stars. The header has
  // to be filled in after this, or the call would be refused for its type.
  std::memset(&buf, 0x5A, sizeof buf);
  buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
  ASSERT_EQ(RZCurrentProfileEncryptionGet(&buf), RZ_SUCCESS);
  EXPECT_EQ(buf.AsciiHex, static_cast<std::uint32_t>(RZ_KEYASC));
  EXPECT_EQ(buf.KeyId, 2u);
  // Keys 1 and 3 were not set and show as empty.
  const std::uint32_t lens[4] = {5, 0, 13, 0};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(buf.Key[k].Len, lens[k]);
    EXPECT_EQ(std::string(buf.Key[k].Keypos, lens[k]), std::string(lens[k], '*'));
  }
  // Searches the whole structure, so a key left behind the stars or in an unused part would be
  // found too.
  const std::string raw(reinterpret_cast<const char*>(&buf), sizeof buf);
  EXPECT_EQ(raw.find("abcde"), std::string::npos);
  EXPECT_EQ(raw.find("Thirteen"), std::string::npos);

  // One key that is no valid ASCII key shows all four in hex.
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(1, RZ_KEYHEX, "00FF00FF00", 10), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionGet(&buf), RZ_SUCCESS);
  EXPECT_EQ(buf.AsciiHex, static_cast<std::uint32_t>(RZ_KEYHEX));
  // The form applies to the whole buffer, so the ASCII keys double in length: 5 becomes 10 and 13
  // becomes 26.
  EXPECT_EQ(buf.Key[0].Len, 10u);
  EXPECT_EQ(buf.Key[1].Len, 10u);
  EXPECT_EQ(buf.Key[2].Len, 26u);
}

TEST_F(ProfileKeys, InvalidRecordIsReportedButStillMasked) {
  EncryptionRecord r = current_record();
  // Only the lengths 0, 5 and 13 are valid. The key setter would refuse 7, so the record is
  // planted through its encoded text.
  r.keys[0].length = 7;
  std::memcpy(r.keys[0].data, "seven!!", 7);
  set_record(r);
  KeyBuffer buf{};
  buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
  EXPECT_EQ(RZCurrentProfileEncryptionGet(&buf), RZ_DATA_NOT_AVAILABLE);
  // No argument check failed, so the exit line is the normal one although the result is an error.
  // The buffer is filled all the same, with 14 stars for the 7 bytes in hex.
  EXPECT_EQ(last_check(), "NORMAL RETURN");
  EXPECT_EQ(buf.AsciiHex, static_cast<std::uint32_t>(RZ_KEYHEX));
  EXPECT_EQ(std::string(buf.Key[0].Keypos, buf.Key[0].Len), std::string(14, '*'));
}

// A stored length above the longest key is corrupt whatever the bytes: the
// buffer shows all the stored bytes in hex, so the check refuses it.
TEST_F(ProfileKeys, OverlongStoredKeyIsReportedNotAvailable) {
  for (std::uint16_t length : std::initializer_list<std::uint16_t>{14, 15, 16, 200}) {
    SCOPED_TRACE(length);
    EncryptionRecord r = current_record();
    r.keys[1].length = length;
    // 0x41 is printable, so the bytes themselves are fine and only the length makes the record
    // invalid.
    std::memset(r.keys[1].data, 0x41, sizeof r.keys[1].data);
    set_record(r);
    KeyBuffer buf;
    std::memset(&buf, '#', sizeof buf);
    buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
    EXPECT_EQ(RZCurrentProfileEncryptionGet(&buf), RZ_DATA_NOT_AVAILABLE);
    EXPECT_EQ(buf.AsciiHex, static_cast<std::uint32_t>(RZ_KEYHEX));
    // 28 digits stand for 14 bytes, whichever length is stored. The four marks behind them must
    // survive.
    ASSERT_EQ(buf.Key[1].Len, 28u);
    EXPECT_EQ(std::string(buf.Key[1].Keypos, 28), std::string(28, '*'));
    EXPECT_EQ(std::string(buf.Key[1].Keypos + 28, 4), "####");
  }
}

TEST_F(ProfileKeys, CorruptKeyLengthNeverOverflows) {
  EncryptionRecord r = current_record();
  r.keys[3].length = 200;
  std::memset(r.keys[3].data, 0x41, sizeof r.keys[3].data);
  set_record(r);
  const Shown s = shown(3);
  EXPECT_EQ(s.form, static_cast<std::uint32_t>(RZ_KEYHEX));
  // The single-key getter stops at 13 bytes, or 26 digits, where the buffer shows 28 for such a
  // record.
  EXPECT_EQ(s.text, std::string(26, '*'));
  KeyBuffer buf{};
  buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
  RZCurrentProfileEncryptionGet(&buf);
  EXPECT_LE(buf.Key[3].Len, 32u);
}

TEST_F(ProfileKeys, KeyRecordFromBufferTakesTheEnabledFlagCopy) {
  KeyBuffer buf{};
  buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
  buf.AsciiHex = RZ_KEYHEX;
  buf.KeyId = 3;
  buf.Key[3].Len = 10;
  std::memcpy(buf.Key[3].Keypos, "fedcba9876", 10);
  // Enabled in the record, but the copy that the buffer path uses is still 0.
  EncryptionRecord r = current_record();
  r.enabled = 1;
  set_record(r);
  // Builds the record anew from the buffer and the copy of the flag, so the 1 planted above turns
  // into 0 while the key number comes from the buffer.
  ASSERT_EQ(RZCurrentProfileEncryptionSet(&buf), RZ_SUCCESS);
  std::int32_t v = -1;
  RZCurrentProfileEncryptionEnabledGet(&v);
  EXPECT_EQ(v, 0);
  RZCurrentProfileEncryptionActiveKeyGet(&v);
  EXPECT_EQ(v, 3);
  const EncryptionRecord after = current_record();
  EXPECT_EQ(after.tag, rz::keycodec::kEncryptionTag);
  EXPECT_EQ(after.length, 33);
  EXPECT_EQ(after.type, 0xFCB0);
  // The ten digits arrive as five bytes, the first pair "fe" as 0xFE.
  EXPECT_EQ(after.keys[3].length, 5);
  EXPECT_EQ(after.keys[3].data[0], 0xFE);

  // This setter updates the copy too, so storing the same buffer again now leaves the flag at 1.
  ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(1), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionSet(&buf), RZ_SUCCESS);
  RZCurrentProfileEncryptionEnabledGet(&v);
  EXPECT_EQ(v, 1);
}

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ProfileKeys, KeysNeverReachRegistryOrTraceInClear) {
  enable_trace();
  const std::string key = "S3cr3tK3y!XYZ";
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, key.c_str(), 13), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(1), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
  KeyBuffer buf{};
  buf.TS = {KeyBufferType, sizeof(KeyBuffer)};
  // Both ways of reading the key are used before the search, so that what they trace is covered
  // too.
  RZCurrentProfileEncryptionGet(&buf);
  shown(0);

  // The key as UTF-16 with the low byte first, each character followed by a zero byte; a search
  // for the plain bytes would miss it in that form.
  std::string wide;
  for (char c : key) wide += c, wide += '\0';
  for (const auto& entry : std::filesystem::directory_iterator(root_.path())) {
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = read_all(entry.path());
    EXPECT_EQ(bytes.find(key), std::string::npos);
    EXPECT_EQ(bytes.find(wide), std::string::npos);
  }
  // It is there, scrambled: a new session decodes the key back.
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  // Loads the saved profile, so the record compared below comes from the store and not from the
  // key set earlier.
  ASSERT_EQ(RZCurrentProfileGet(1), RZ_SUCCESS);
  const EncryptionRecord r = current_record();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.keys[0].data), 13), key);
  EXPECT_EQ(r.enabled, 1);
}

TEST_F(ProfileKeys, NewProfileDoesNotInheritTheLoadedKeys) {
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcde", 5), RZ_SUCCESS);
  set_name(u"Keyed");
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileGet(1), RZ_SUCCESS);
  // Makes sure that a key really is loaded; otherwise the empty key after the insertion would
  // prove nothing.
  EXPECT_EQ(shown(0).text, "*****");

  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  EXPECT_EQ(shown(0).text, "");
  std::uint8_t expected[76];
  rz::keycodec::default_key_record(expected);
  const EncryptionRecord r = current_record();
  // All 76 bytes are compared, so the flag, the key number and the other three keys must be the
  // defaults as well.
  EXPECT_EQ(0, std::memcmp(&r, expected, sizeof expected));
}

TEST_F(ProfileKeys, EncryptedTextRoundTrip) {
  EncryptionRecord r{};
  std::uint8_t bytes[76];
  rz::keycodec::default_key_record(bytes);
  std::memcpy(&r, bytes, sizeof r);
  // Differs from the default in the key number and in key 1, so the two getters below can tell
  // whether the text was taken over.
  r.key_id = 1;
  r.keys[1].length = 5;
  std::memcpy(r.keys[1].data, "hello", 5);
  set_record(r);
  std::int32_t id = -1;
  RZCurrentProfileEncryptionActiveKeyGet(&id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(shown(1).text, "*****");
  const EncryptionRecord back = current_record();
  EXPECT_EQ(0, std::memcmp(&back, &r, sizeof r));

  // A longer text describes more than the record holds: its first 102
  // characters make the record, the rest is ignored.
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZCurrentProfileEncryptedGet(text, &size), RZ_SUCCESS);
  std::u16string long_text(text, size);
  // The 102 characters are followed by 153 more to make 255, the most a text field keeps.
  long_text += std::u16string(255 - long_text.size(), u'e');
  ASSERT_EQ(RZCurrentProfileEncryptedSet(long_text.c_str(), 255), RZ_SUCCESS);
  const EncryptionRecord again = current_record();
  EXPECT_EQ(0, std::memcmp(&again, &r, sizeof r));

  // A single character decodes to nothing. WEPDecode returns 0, and the call reports missing data
  // rather than an invalid parameter.
  EXPECT_EQ(RZCurrentProfileEncryptedSet(u"M", 1), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(
      last_check(),
      "0 == WEPDecode ( CRYPT_CODE, &recRezonInfo.recEncryption, recRezonInfo.szEncryption )");
}

}  // namespace
}  // namespace rz::profiles::testing
