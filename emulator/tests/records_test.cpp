// Record reads and writes as the driver answers them.
#include <gtest/gtest.h>

#include <cstring>

#include "emulator/record_table.h"
#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"
#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"

namespace rz::emu {
namespace {

using testing::DeviceClient;

// Reads and writes the card's records through one connected client and compares status, length and
// data with what the record's kind calls for. Several tests walk all_records() and select rows by
// access, source or content, so a new table row is tested without being listed here. Lengths on
// the wire count 16-bit words and include the type word, so a length of 2 means one word of data.
class RecordsTest : public ::testing::Test {
 protected:
  // Members are built in this order: the root, the emulator inside it, then the client, which
  // needs a running emulator to connect to.
  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_;
  std::unique_ptr<DeviceClient> card_ = testing::connected_client();
};

TEST_F(RecordsTest, AReadReportsTheTrueLengthAndFillsOnlyWhatWasOffered) {
  // The offer of 2 covers the type and one data word, yet the answer's length is the whole record:
  // 15 words, of which 14 are data.
  wire::RequestBlock b = card_->block(wire::kCmdGetRecord, 2, rec::kRadioStatus);
  ASSERT_TRUE(card_->exchange(b));
  EXPECT_EQ(b.status, status::kSuccess);
  EXPECT_EQ(b.length, 15);
  EXPECT_EQ(b.type, rec::kRadioStatus);
  // The data is indexed by byte here, so one word fills positions 0 and 1, and position 2 keeps
  // the filler value.
  EXPECT_EQ(b.data[0], 'R') << "one data word filled";
  EXPECT_EQ(b.data[1], 'Z');
  EXPECT_EQ(b.data[2], 0xA5) << "nothing past what was offered";

  // Length 1 asks for no data at all.
  wire::RequestBlock none = card_->block(wire::kCmdGetRecord, 1, rec::kRadioStatus);
  ASSERT_TRUE(card_->exchange(none));
  EXPECT_EQ(none.length, 15);
  EXPECT_EQ(none.data[0], 0xA5);
}

TEST_F(RecordsTest, ATypeTheCardDoesNotHaveAnswersLengthWithLengthZero) {
  // The casts give the list one element type; mixed types would keep the loop from deducing it.
  for (std::uint16_t type : {std::uint16_t{0x0000}, std::uint16_t{0x1234}, std::uint16_t{0xFC10},
                             std::uint16_t{0x0823}, rec::kLinkTestAnswer}) {
    SCOPED_TRACE(type);
    const auto r = card_->get(type, 10);
    EXPECT_EQ(r.status, status::kLength);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(card_->put(type, {1}), status::kLength);
  }
}

TEST_F(RecordsTest, ReadOnlyRecordsRefuseWrites) {
  for (const RecordRow& row : all_records()) {
    if (row.access != Access::kReadOnly) continue;
    SCOPED_TRACE(row.name);
    const auto before = card_->get(row.type, 300);
    // min_length includes the type word, so one is taken off: 4 gives three data words, and 0, 1
    // or 2 give one. With a fitting size, the refusal must come from the access rule and not from
    // the length check.
    Words w(std::max<std::size_t>(row.min_length, 2) - 1, 0x4242);
    EXPECT_EQ(card_->put(row.type, w), status::kCommandRefused);
    // Only stored records are compared before and after; for other sources the test asks only for
    // the refusal.
    if (row.source == Source::kStored) {
      EXPECT_EQ(card_->get(row.type, 300).data, before.data);
    }
  }
}

TEST_F(RecordsTest, ConfigurationWordsReadBackWhatWasWritten) {
  for (const RecordRow& row : all_records()) {
    if (row.access != Access::kReadWrite || row.content != Content::kWord) continue;
    SCOPED_TRACE(row.name);
    // The value 3 has to be allowed in each record selected here. A new word record with a
    // narrower range would fail this test.
    EXPECT_EQ(card_->put(row.type, {0x0003}), status::kSuccess);
    const auto r = card_->get(row.type, 2);
    EXPECT_EQ(r.status, status::kSuccess);
    EXPECT_EQ(r.length, 2);
    EXPECT_EQ(r.data, Words{3});
  }
}

TEST_F(RecordsTest, WritesAreCheckedAgainstTheRecordsLayout) {
  struct Case {
    const char* what;
    std::uint16_t type;
    Words data;
    std::uint16_t status;
  };
  const Case cases[] = {
      {"word record with two words", rec::kOwnChannel, {1, 2}, status::kLength},
      {"word record without a word", rec::kOwnChannel, {}, status::kLength},
      {"group address as own address",
       rec::kOwnMacAddress,
       {0x5201, 0x005A, 0x0100},
       status::kCommandRefused},
      {"group address, other record", rec::kOwnMacAdr, {0x5201, 0x005A, 0x0100}, status::kSuccess},
      {"text longer than 32", rec::kDesiredSsid, Words(17, 0x4141), status::kCommandRefused},
      {"text length beyond its bytes", rec::kDesiredSsid, {8, 0x4141}, status::kCommandRefused},
      {"short text", rec::kDesiredSsid, {2, 0x4141}, status::kSuccess},
      {"key of 6 bytes", rec::kDefaultKeys,
       [] {
         Words w(32, 0);
         w[0] = 6;
         return w;
       }(),
       status::kCommandRefused},
      {"group addresses beyond 192 bytes", rec::kGroupAddresses, Words(97, 0), status::kLength},
      {"key text that is no key record", rec::kStoredKeyText, Words(51, 0x2626),
       status::kCommandRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(card_->put(c.type, c.data), c.status);
  }
  // A short text write keeps the record's size.
  const auto r = card_->get(rec::kDesiredSsid, 18);
  EXPECT_EQ(r.length, 18);
  EXPECT_EQ(r.data[0], 2);
  EXPECT_EQ(r.data[1], 0x4141);
  EXPECT_EQ(r.data[2], 0);
}

TEST_F(RecordsTest, KeysGoInButNeverComeOut) {
  // Four keys of eight words each: a length word and then 14 bytes of key. Key 0 therefore starts
  // at word 0 and key 1 at word 8.
  Words keys(32, 0);
  keys[0] = 5;
  keys[1] = 0x6261;  // "ab..."
  keys[8] = 13;
  keys[9] = 0x7A79;
  ASSERT_EQ(card_->put(rec::kDefaultKeys, keys), status::kSuccess);
  const auto r = card_->get(rec::kDefaultKeys, 33);
  ASSERT_EQ(r.status, status::kSuccess);
  Words expected(32, 0);
  expected[0] = 5;
  expected[8] = 13;
  EXPECT_EQ(r.data, expected) << "lengths are shown, key bytes are not";
}

TEST_F(RecordsTest, AnActivatedProfilesKeyTextSetsKeysAndEncryption) {
  keycodec::EncryptionRecord rec{};
  rec.tag = keycodec::kEncryptionTag;
  rec.key_id = 2;
  rec.enabled = 1;
  rec.length = keycodec::kKeyRecordLength;
  rec.type = keycodec::kDefaultKeysRecordType;
  rec.keys[2].length = 5;
  std::memcpy(rec.keys[2].data, "hello", 5);
  char16_t text[keycodec::kStoredTextLength + 1] = {};
  ASSERT_EQ(keycodec::WEPCode(keycodec::crypt_code(), text,
                              reinterpret_cast<const std::uint8_t*>(&rec), sizeof rec),
            keycodec::kStoredTextLength);
  // As the library sends it: the text narrowed, 103 bytes of which an odd
  // size leaves 102.
  std::vector<std::uint8_t> bytes;
  for (char16_t c : text) bytes.push_back(static_cast<std::uint8_t>(c));
  bytes.resize(102);
  ASSERT_EQ(card_->put(rec::kStoredKeyText, words_from_bytes(bytes)), status::kSuccess);

  EXPECT_EQ(card_->get(rec::kEncryptionEnabled, 2).data, Words{1});
  EXPECT_EQ(card_->get(rec::kTxKeyId, 2).data, Words{2});
  const auto keys = card_->get(rec::kDefaultKeys, 33);
  EXPECT_EQ(keys.data[16], 5) << "key 2 has 5 bytes";
  EXPECT_EQ(keys.data[17], 0);
  const auto text_back = card_->get(rec::kStoredKeyText, 60);
  EXPECT_EQ(text_back.length, 52);
  EXPECT_EQ(text_back.data, Words(51, 0)) << "the key text is not readable either";
}

TEST_F(RecordsTest, IdentitiesAndRangesPassTheSystemsChecks) {
  const auto drv = card_->get(rec::kDriverIdentity, 5);
  ASSERT_EQ(drv.data.size(), 4u);
  EXPECT_EQ(drv.data[1], 1) << "variant";
  EXPECT_EQ(drv.data[2], 7) << "major";
  EXPECT_EQ(drv.data[3], 62) << "minor";

  const auto sup = card_->get(rec::kDriverSupRange, 6);
  ASSERT_EQ(sup.length, 6);
  // Whether the variant is in this list is what counts, so the emulator may move to another listed
  // one without breaking the test.
  constexpr std::uint16_t kAccepted[] = {41, 46, 48, 51, 52};
  EXPECT_NE(std::find(std::begin(kAccepted), std::end(kAccepted), sup.data[2]),
            std::end(kAccepted));
  EXPECT_LE(sup.data[3], 99);
  EXPECT_GE(sup.data[4], 1);

  EXPECT_GE(card_->get(rec::kStationSupRange, 7).data[4], 11) << "top of the station range";

  for (const RecordRow& row : all_records()) {
    if (row.content != Content::kRange) continue;
    SCOPED_TRACE(row.name);
    const auto r = card_->get(row.type, 63);
    ASSERT_EQ(r.status, status::kSuccess);
    // Twice the length is the size in bytes; 6 of them are type, role and id, and each entry takes
    // 6 more. A length of 6 gives (12 - 6) / 6 = 1 entry and 9 gives 2. A length below 3 wraps
    // around to a huge unsigned number, which the upper limit of 20 then catches.
    const std::uint32_t entries = (r.length * 2u - 6u) / 6u;
    ASSERT_GE(entries, 1u);
    ASSERT_LE(entries, 20u);
    EXPECT_LE(r.data[0], 1) << "role";
    for (std::uint32_t i = 0; i < entries; ++i) {
      // Entries follow role and id, three words apiece: entry 0 is at words 2 to 4, entry 1 at
      // words 5 to 7.
      const std::uint16_t variant = r.data[2 + 3 * i], bottom = r.data[3 + 3 * i],
                          top = r.data[4 + 3 * i];
      EXPECT_LE(variant, 99);
      EXPECT_GE(bottom, 1);
      EXPECT_LE(top, 255);
      EXPECT_GE(top, bottom);
    }
  }
}

TEST_F(RecordsTest, CardInformationHasTheLayoutsTheLibraryReads) {
  struct Case {
    std::uint16_t type;
    std::uint16_t length;
  };
  constexpr Case kCases[] = {
      {rec::kCardProfile, 4},    {rec::kSupportedDataRates, 6}, {rec::kDownloadBuffer, 4},
      {rec::kTallies, 57},       {rec::kCommunicationsQuality, 4},   {rec::kScaleThresholds, 7},
      {rec::kAuthenticationAlgorithms, 3}, {rec::kNicSerialNumber, 7},   {rec::kCis, 201},
      {rec::kReadSp, 257},       {rec::kFileName, 16},      {rec::kRegulatoryDomains, 18},
      {rec::kCurrentSsid, 18},   {rec::kCurrentBssid, 4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    const auto r = card_->get(c.type, 300);
    EXPECT_EQ(r.status, status::kSuccess);
    EXPECT_EQ(r.length, c.length);
  }
  EXPECT_EQ(card_->get(rec::kSupportedDataRates, 6).data, (Words{4, 0x8482, 0x160B, 0, 0}));
  EXPECT_EQ(card_->get(rec::kCardProfile, 4).data, (Words{0x0100, 3, 0x2A}));
}

}  // namespace
}  // namespace rz::emu
