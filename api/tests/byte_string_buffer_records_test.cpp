// Byte-string records and the records read into typed buffers.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using Bytes = std::vector<std::uint8_t>;
using ByteStringTest = RecordTest;
using TypedBufferTest = RecordTest;

// Fill value for buffers before a call, so a byte the library did not write still reads 0xEE and
// an untouched 32-bit field reads 0xEEEEEEEE.
constexpr std::uint8_t kSentinelByte = 0xEE;

// Lays the bytes out as record words in memory order, so a test can compare what it sent or read
// byte for byte. The word count is rounded up and the vector starts zeroed, so an odd byte count
// would leave a zero high half: 7 bytes would give 4 words.
std::vector<std::uint16_t> words_of(const Bytes& bytes) {
  std::vector<std::uint16_t> words((bytes.size() + 1) / 2, 0);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  return words;
}

// Cycles through 0x41 to 0x5A. The values never equal 0 or the sentinel, so a terminating zero, an
// untouched byte and copied data cannot be mistaken for each other; the period of 26 also exposes
// shifted data.
Bytes pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(0x41 + i % 26);
  return b;
}

// One byte-string getter with the smallest *Size it accepts and the check text its exit line shows
// when the size is below that.
struct ReadSizeCase {
  RZRESULT (*get)(std::uint8_t*, std::uint32_t*);
  std::uint32_t smallest;
  const char* check;
};

const ReadSizeCase kReadSizes[] = {
    {&RZGroupAddressesGet, 192, "*Size < 192"}, {&RZNICSerialNumberGet, 12, "*Size < 12"},
    {&RZCISGet, 480, "*Size < 480"},            {&RZReadSPGet, 512, "*Size < 512"},
    {&RZFileNameGet, 30, "*Size < 30"},
};

// Argument checks come before any traffic. A refused call leaves both the buffer and *Size as they
// were, unlike a read that fails at the card, which sets *Size to 0.
TEST_F(ByteStringTest, ReadRefusesBuffersBelowTheMembersMinimum) {
  for (const ReadSizeCase& c : kReadSizes) {
    SCOPED_TRACE(c.check);
    Bytes buf(600, kSentinelByte);
    std::uint32_t size = c.smallest - 1;
    EXPECT_EQ(c.get(buf.data(), &size), RZ_INPUT_BUFFER_INSUFFICIENT);
    EXPECT_NE(last_exit().find(exit_shows(c.check, "RZ_INPUT_BUFFER_INSUFFICIENT")), std::string::npos);
    EXPECT_EQ(size, c.smallest - 1);
    // The size is still one too small here, yet the result is RZ_INVALID_PARAMETER: the missing
    // buffer is reported ahead of the short size.
    EXPECT_EQ(c.get(nullptr, &size), RZ_INVALID_PARAMETER);
    EXPECT_EQ(c.get(buf.data(), nullptr), RZ_INVALID_PARAMETER);
    EXPECT_NE(last_exit().find(exit_shows("Size == NULL", "RZ_INVALID_PARAMETER")), std::string::npos);
    EXPECT_EQ(buf, Bytes(600, kSentinelByte));
  }
  EXPECT_TRUE(card_.exchanges().empty());
}

// A 400-byte record in a 480-byte buffer: *Size becomes 400 and one zero byte follows the data.
// The rest of the buffer is not cleared, as the sentinel at index 401 shows.
TEST_F(ByteStringTest, ShorterRecordIsCopiedWithAZeroAfterIt) {
  card_.set_record(0xFD13, words_of(pattern(400)));
  Bytes buf(482, kSentinelByte);
  std::uint32_t size = 480;
  EXPECT_EQ(RZCISGet(buf.data(), &size), RZ_SUCCESS);
  EXPECT_EQ(size, 400u);
  EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 400), pattern(400));
  EXPECT_EQ(buf[400], 0);
  EXPECT_EQ(buf[401], kSentinelByte);
  // The request is sized from the caller's buffer, not from the record: 480 bytes are 240 words,
  // plus one for the type word.
  EXPECT_EQ(card_.driver.blocks.back().length, 241);
}

// With 12 bytes in a 12-byte buffer there is no room for a terminator, and the call still
// succeeds. Callers must therefore go by *Size and not treat the output as a terminated string.
// The 13th byte is a guard against a write past the end.
TEST_F(ByteStringTest, RecordFillingTheBufferGetsNoZeroAfterIt) {
  card_.set_record(0xFD0A, words_of(pattern(12)));
  Bytes buf(13, kSentinelByte);
  std::uint32_t size = 12;
  EXPECT_EQ(RZNICSerialNumberGet(buf.data(), &size), RZ_SUCCESS);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(buf[12], kSentinelByte);
}

// A size of 30 passes the minimum check, so this refusal comes from the record itself, which has
// 40 bytes. The data is not truncated to fit, and *Size keeps the caller's 30 instead of reporting
// the length needed.
TEST_F(ByteStringTest, RecordLongerThanTheSizeIsRefusedUntouched) {
  card_.set_record(0xFFFF, words_of(pattern(40)));
  Bytes buf(64, kSentinelByte);
  std::uint32_t size = 30;
  EXPECT_EQ(RZFileNameGet(buf.data(), &size), RZ_INPUT_BUFFER_INSUFFICIENT);
  EXPECT_EQ(size, 30u);
  EXPECT_EQ(buf, Bytes(64, kSentinelByte));
}

// No record is stored on the card, so the read itself fails. The output then becomes an empty
// string: *Size is 0 and the first byte is zero, with the remaining bytes left alone.
TEST_F(ByteStringTest, FailedReadEmptiesTheOutput) {
  Bytes buf(512, kSentinelByte);
  std::uint32_t size = 512;
  EXPECT_EQ(RZReadSPGet(buf.data(), &size), RZ_DATA_NOT_AVAILABLE);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], kSentinelByte);
}

// Neither the caller's size nor the length claimed by the card may drive the copy. Both are far
// above the 8192 bytes one record carries, so the copy stops there. The buffer has 8200 bytes,
// enough for the data, the zero after it and a guard byte.
TEST_F(ByteStringTest, HugeSizeReadsNoMoreThanOneRecordCarries) {
  card_.set_record(0xFC80, words_of(pattern(8192)));
  card_.claim_length(0xFC80, 0xFFFF);
  Bytes buf(8200, kSentinelByte);
  std::uint32_t size = 0xFFFFFFFF;
  EXPECT_EQ(RZGroupAddressesGet(buf.data(), &size), RZ_SUCCESS);
  EXPECT_EQ(size, 8192u);
  EXPECT_EQ(buf[8192], 0);
  EXPECT_EQ(buf[8193], kSentinelByte);
  // 8192 bytes are 4096 words, plus the type word.
  EXPECT_EQ(card_.driver.blocks.back().length, 4097);
}

// The size limits differ by record. Group addresses take 0 to 192 bytes, whereas the encryption
// text refuses 0. The refusals are checked first, while the exchange log is still empty, so the
// two puts at the end belong to the two accepted writes.
TEST_F(ByteStringTest, WriteSizeRules) {
  const Bytes data = pattern(200);
  EXPECT_EQ(RZGroupAddressesSet(data.data(), 193), RZ_INVALID_PARAMETER);
  EXPECT_NE(last_exit().find(exit_shows("Size > 192", "RZ_INVALID_PARAMETER")), std::string::npos);
  EXPECT_EQ(RZEncryptionSet(data.data(), 0), RZ_INVALID_PARAMETER);
  EXPECT_NE(last_exit().find(exit_shows("Size == 0", "RZ_INVALID_PARAMETER")), std::string::npos);
  EXPECT_EQ(RZEncryptionSet(nullptr, 5), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(card_.exchanges().empty());

  EXPECT_EQ(RZGroupAddressesSet(data.data(), 192), RZ_SUCCESS);
  EXPECT_EQ(card_.record(0xFC80), words_of(pattern(192)));
  // Size 0 is a valid write here: it stores an empty record, which clears the list.
  EXPECT_EQ(RZGroupAddressesSet(data.data(), 0), RZ_SUCCESS);
  EXPECT_TRUE(card_.record(0xFC80).empty());
  EXPECT_EQ(card_.exchanges(), (Exchanges{put(0xFC80), put(0xFC80)}));
}

// Records are sent in 16-bit words, so the last byte of an odd size is dropped, not padded: 7
// bytes give 3 words, and the block length is 3 plus 1 for the type.
TEST_F(ByteStringTest, OddSizeSendsWholeWordsOnly) {
  const Bytes data = pattern(7);
  EXPECT_EQ(RZGroupAddressesSet(data.data(), 7), RZ_SUCCESS);
  EXPECT_EQ(card_.driver.blocks.back().length, 4);
  EXPECT_EQ(card_.record(0xFC80), words_of(pattern(6)));
}

// The single put with no action after it shows that this record is not applied. Of the 103 bytes,
// 51 whole words or 102 bytes arrive.
TEST_F(ByteStringTest, KeyTextIsWrittenWithoutApply) {
  const Bytes text = pattern(103);
  EXPECT_EQ(RZEncryptionSet(text.data(), 103), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), Exchanges{put(0x0900)});
  EXPECT_EQ(card_.record(0x0900), words_of(pattern(102)));
}

// The size is cut to 8192 bytes before the data is read. The source vector holds exactly that
// many, so without the cut the library would read past its end.
TEST_F(ByteStringTest, HugeWriteSendsOneRecordsWorth) {
  const Bytes data = pattern(8192);
  EXPECT_EQ(RZEncryptionSet(data.data(), 0xFFFFFFFF), RZ_SUCCESS);
  EXPECT_EQ(card_.driver.blocks.back().length, 4097);
  EXPECT_EQ(card_.record(0x0900), words_of(data));
}

// Gives a typed buffer with a sentinel in each byte and a header of the right size. The type is a
// parameter so that a test can pass the wrong one. The order matters: the header must be set after
// the fill, which would overwrite it.
template <typename Buffer>
Buffer fresh(std::uint32_t type) {
  Buffer b;
  std::memset(&b, kSentinelByte, sizeof b);
  b.TS.Type = type;
  b.TS.Size = sizeof(Buffer);
  return b;
}

// The first word is the number of rates; the rates follow as bytes, low byte of each word first.
// Bit 7 marks a basic rate and the low seven bits count steps of 0.5 Mbps. So 0x8482 gives 0x82
// (basic, 1.0) and 0x84 (basic, 2.0), and 0x160B gives 0x0B (5.5) and 0x16 (11.0).
TEST_F(TypedBufferTest, SupportedRatesFromTheRateBytes) {
  card_.set_record(0xFDC6, {4, 0x8482, 0x160B, 0, 0});
  auto rates = fresh<SupportedDataRateBuffer>(SupportedDataRateBufferType);
  EXPECT_EQ(RZSupportedDataRatesGet(&rates), RZ_SUCCESS);
  EXPECT_EQ(card_.driver.blocks.back().length, 6);
  ASSERT_EQ(rates.Count, 4u);
  const std::pair<std::uint32_t, double> expected[] = {{1, 1.0}, {1, 2.0}, {0, 5.5}, {0, 11.0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rates.Rate[i].Basic, expected[i].first) << i;
    EXPECT_EQ(rates.Rate[i].Mbps, expected[i].second) << i;
  }
  // Entries from Count onwards are not written, so callers must not read them.
  EXPECT_EQ(rates.Rate[4].Basic, 0xEEEEEEEEu);
}

// The card claims 12 rates, but the record has room for 8 rate bytes, so Count is limited to 8.
// The last byte, 0x02, still decodes to 1.0 Mbps.
TEST_F(TypedBufferTest, RateCountIsAtMostEight) {
  card_.set_record(0xFDC6, {12, 0x0202, 0x0202, 0x0202, 0x0202});
  auto rates = fresh<SupportedDataRateBuffer>(SupportedDataRateBufferType);
  EXPECT_EQ(RZSupportedDataRatesGet(&rates), RZ_SUCCESS);
  EXPECT_EQ(rates.Count, 8u);
  EXPECT_EQ(rates.Rate[7].Mbps, 1.0);
}

// Each 16-bit word lands in a 32-bit field, and 0xFFFF must stay 65535 instead of being
// sign-extended. The trace holds no RZConnect lines, so the read runs on a connection that is
// already open.
TEST_F(TypedBufferTest, DownloadWordsAreZeroExtended) {
  card_.set_record(0xFD01, {0xFFFF, 2, 3});
  auto download = fresh<DownloadBuffer>(DownloadBufferType);
  enable_trace();
  EXPECT_EQ(RZDownloadGet(&download), RZ_SUCCESS);
  EXPECT_EQ(download.Data[0], 0xFFFFu);
  EXPECT_EQ(download.Data[1], 2u);
  EXPECT_EQ(download.Data[2], 3u);
  EXPECT_EQ(card_.driver.blocks.back().length, 4);
  // The inner operation writes its exit line only.
  EXPECT_EQ(trace_lines(),
            (std::vector<std::string>{
                "RZ 00000: ", ">>> entering RZDownloadGet ***",
                "RZ 00000: uil <uil_get_info> returned (0x0, 0)", "RZ 00000: ",
                "<<< function <RZDownloadBufferGet> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)",
                "RZ 00000: ",
                "<<< function <RZDownloadGet> returned [NORMAL RETURN] (RZ_SUCCESS, 0x0, 0)"}));
}

// The length word counts the type word too, so a record of length n holds (n - 1) / 2 counters of
// two words each: 57 gives 28, 9 gives 4 and 1 gives none. A claimed 0xFFFF is limited to the 28
// that the buffer holds. Counters the record does not cover keep their old content.
TEST_F(TypedBufferTest, TalliesTakeAsManyCountersAsTheRecordHolds) {
  struct Case {
    std::uint16_t length;
    std::size_t counters;
  };
  for (const Case c : {Case{57, 28}, Case{9, 4}, Case{1, 0}, Case{0xFFFF, 28}}) {
    SCOPED_TRACE(c.length);
    std::vector<std::uint16_t> words(56);
    for (std::size_t i = 0; i < 28; ++i) {
      // The low word comes first. Counter 0 is stored as 1 and 0x0100, which reads back as
      // 0x01000001, so swapped halves would show.
      words[2 * i] = static_cast<std::uint16_t>(i + 1);
      words[2 * i + 1] = 0x0100;
    }
    card_.set_record(0xF100, words);
    card_.claim_length(0xF100, c.length);
    auto tallies = fresh<TalliesBuffer>(TalliesBufferType);
    EXPECT_EQ(RZTalliesGet(&tallies), RZ_SUCCESS);
    // The request has a fixed size of 256 words plus the type, larger than the 28 counters need
    // and independent of the length the card claims.
    EXPECT_EQ(card_.driver.blocks.back().length, 257);
    for (std::size_t i = 0; i < 28; ++i) {
      EXPECT_EQ(tallies.Tally[i], i < c.counters ? 0x01000000u + i + 1 : 0xEEEEEEEEu) << i;
    }
  }
}

// A header to try on RZDownloadGet; a null check marks the case that must succeed.
struct HeaderCase {
  std::uint32_t type;
  std::uint32_t size;
  const char* check;
};

// The first row is the control: the same call with a right header succeeds, so the later refusals
// come from the header alone.
TEST_F(TypedBufferTest, WrongHeadersAreRefusedWithoutTraffic) {
  const HeaderCase cases[] = {
      {DownloadBufferType, 20, nullptr},
      {TalliesBufferType, 20, "Val->TS.Type != DownloadBufferType"},
      {DownloadBufferType, 24, "Val->TS.Size != sizeof (DownloadBuffer)"},
  };
  card_.set_record(0xFD01, {1, 2, 3});
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.type * 1000 + c.size);
    // Drops the exchange of the accepted first row, so that the emptiness check below sees only
    // the current call.
    card_.clear_log();
    auto download = fresh<DownloadBuffer>(c.type);
    download.TS.Size = c.size;
    const RZRESULT result = RZDownloadGet(&download);
    if (c.check == nullptr) {
      EXPECT_EQ(result, RZ_SUCCESS);
      continue;
    }
    EXPECT_EQ(result, RZ_INVALID_PARAMETER);
    EXPECT_TRUE(card_.exchanges().empty());
    EXPECT_EQ(download.Data[0], 0xEEEEEEEEu);
  }
  auto rates = fresh<SupportedDataRateBuffer>(SupportedDataRateBufferType);
  rates.TS.Size = 143;
  EXPECT_EQ(RZSupportedDataRatesGet(&rates), RZ_INVALID_PARAMETER);
  auto tallies = fresh<TalliesBuffer>(SupportedDataRateBufferType);
  EXPECT_EQ(RZTalliesGet(&tallies), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZTalliesGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(card_.exchanges().empty());
}

// The inner operation makes the check and names it in its exit line. The outer function passes the
// result on and so shows NORMAL RETURN with the same error code. A stamp line precedes each text
// line, which puts the texts at odd indexes; six lines leave no room for a channel call.
TEST_F(TypedBufferTest, RefusedBufferNamesItsCheckInTheInnerExitLine) {
  auto rates = fresh<SupportedDataRateBuffer>(DownloadBufferType);
  enable_trace();
  RZSupportedDataRatesGet(&rates);
  const std::vector<std::string> lines = trace_lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3],
            "<<< function <RZSupportedDataRatesBufferGet> returned "
            "[Val->TS.Type != SupportedDataRateBufferType] (RZ_INVALID_PARAMETER, 0x2329, 9001)");
  EXPECT_EQ(lines[5],
            "<<< function <RZSupportedDataRatesGet> returned [NORMAL RETURN] "
            "(RZ_INVALID_PARAMETER, 0x2329, 9001)");
}

}  // namespace
}  // namespace rz::api::testing
