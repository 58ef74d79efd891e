// Address and text records: checks, copies in both directions, and answers
// that claim more than the record holds.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using AddressTest = RecordTest;
using TextTest = RecordTest;

// Neither fill value occurs in the expected data, so a cell that still holds it was not written.
constexpr std::uint8_t kSentinelByte = 0xEE;
constexpr RZCHAR kSentinelUnit = 0xBEEF;

// Record words holding bytes in transmission order.
std::vector<std::uint16_t> words_of(const std::vector<std::uint8_t>& bytes) {
  // Rounds up, so an odd last byte gets a word of its own with a zero high half: five bytes take
  // three words. The bytes 0x02, 0x52 become the word 0x5202.
  std::vector<std::uint16_t> words((bytes.size() + 1) / 2, 0);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  return words;
}

// A text record: the length word, then the 32 text bytes.
std::vector<std::uint16_t> text_record(std::uint16_t length_word, const std::string& text) {
  // The text is padded with zeros or cut to 32 bytes, so the record is 17 words long whatever
  // length_word says. The two are independent, which lets a test claim a length the text does not
  // have.
  std::vector<std::uint8_t> bytes(32, 0);
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 32), bytes.begin());
  std::vector<std::uint16_t> words = words_of(bytes);
  words.insert(words.begin(), length_word);
  return words;
}

// The buffer is two bytes longer than an address and the record carries 0x77 in those places.
// Sentinels that survive there show that the copy stops at six bytes despite the claimed length.
TEST_F(AddressTest, ReadCopiesSixBytesAndDumpsThem) {
  card_.set_record(0xFC01, words_of({0x02, 0x52, 0x5A, 0x00, 0x00, 0x01, 0x77, 0x77}));
  card_.claim_length(0xFC01, 100);  // claims far more than the record offered
  enable_trace();
  std::uint8_t mac[8];
  std::fill(std::begin(mac), std::end(mac), kSentinelByte);
  EXPECT_EQ(RZOwnMACAddressGet(mac), RZ_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(mac, mac + 8),
            (std::vector<std::uint8_t>{0x02, 0x52, 0x5A, 0x00, 0x00, 0x01, kSentinelByte, kSentinelByte}));
  // The length word counts the type word too: 1 + 3 data words = 4, just enough for six bytes.
  EXPECT_EQ(card_.driver.blocks.back().length, 4);
  const std::vector<std::string> lines = trace_lines();
  // Must be an ASSERT, as the lines below index up to 4.
  ASSERT_GE(lines.size(), 5u);
  // Only the start is compared, because the buffer's address differs from run to run.
  EXPECT_EQ(lines[3].rfind("RZ 00000: MACAddress at <0x", 0), 0u);
  EXPECT_EQ(lines[4], "RZ 00000: has value <02.52.5a.00.00.01>");
}

// No record is set here, so the read fails after the pointer check has passed; the null call then
// covers the check itself.
TEST_F(AddressTest, FailedReadLeavesTheBufferAlone) {
  std::uint8_t mac[6];
  std::fill(std::begin(mac), std::end(mac), kSentinelByte);
  EXPECT_EQ(RZWDSAddressGet(mac), RZ_DATA_NOT_AVAILABLE);
  EXPECT_TRUE(std::all_of(std::begin(mac), std::end(mac), [](std::uint8_t b) { return b == kSentinelByte; }));
  EXPECT_EQ(RZWDSAddressGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_NE(last_exit().find(exit_shows("Val == NULL", "RZ_INVALID_PARAMETER")), std::string::npos);
}

struct AddressWriteCase {
  RZRESULT (*set)(const std::uint8_t*);
  std::uint8_t first;
  RZRESULT expected;
  std::vector<Exchange> exchanges;
};

// The refusal looks at the lowest bit of the first byte: 0x01 and 0x03 have it set, 0x02 and 0x00
// do not. RZOwnMACAdrSet takes 0x01 all the same, and its write is not followed by kApply.
TEST_F(AddressTest, GroupAddressesAreRefusedWhereTheTableSaysSo) {
  const AddressWriteCase cases[] = {
      {&RZOwnMACAddressSet, 0x01, RZ_INVALID_PARAMETER, {}},
      {&RZOwnMACAddressSet, 0x02, RZ_SUCCESS, {put(0xFC01), kApply}},
      {&RZWDSAddressSet, 0x03, RZ_INVALID_PARAMETER, {}},
      {&RZWDSAddressSet, 0x00, RZ_SUCCESS, {put(0xFC08), kApply}},
      {&RZOwnMACAdrSet, 0x01, RZ_SUCCESS, {put(0xFFF7)}},
  };
  for (const AddressWriteCase& c : cases) {
    SCOPED_TRACE(c.first);
    // Without this the log would still hold the exchanges of the earlier rows, and a refused write
    // could not be compared with an empty list.
    card_.clear_log();
    const std::uint8_t mac[6] = {c.first, 1, 2, 3, 4, 5};
    EXPECT_EQ(c.set(mac), c.expected);
    EXPECT_EQ(card_.exchanges(), c.exchanges);
    if (c.expected == RZ_INVALID_PARAMETER) {
      EXPECT_NE(last_exit().find(exit_shows("(Val [0] & 1) == 1", "RZ_INVALID_PARAMETER")),
                std::string::npos);
    }
  }
  // The last row's address arrived with its odd first byte unchanged.
  EXPECT_EQ(card_.record(0xFFF7), words_of({0x01, 1, 2, 3, 4, 5}));
}

// The order of the two exchanges is part of the check: the address is read first, the port status
// after it.
TEST_F(AddressTest, CurrentBssidEndsWithANestedPortStatusRead) {
  card_.set_record(0xFD42, words_of({0, 1, 2, 3, 4, 5}));
  card_.set_record(0xFD40, {4});
  std::uint8_t mac[6];
  EXPECT_EQ(RZCurrentBSSIDGet(mac), RZ_SUCCESS);
  EXPECT_EQ(card_.exchanges(), (Exchanges{get(0xFD42), get(0xFD40)}));
}

struct SizeCheckCase {
  RZRESULT (*get)(RZCHAR*, std::uint32_t*);
  std::uint32_t size;
  RZRESULT expected;
  const char* check;
};

// Members share the size check but not the code it returns, so each row names its own. The sizes
// lie below the limit, mostly by one: 31 for 32, 9 for 10.
TEST_F(TextTest, ReadSizeChecksOfTheMembers) {
  const SizeCheckCase cases[] = {
      {&RZSSIDGet, 31, RZ_INVALID_PARAMETER, "*Size < 32"},
      {&RZOwnNameGet, 31, RZ_INPUT_BUFFER_INSUFFICIENT, "*Size < 32"},
      {&RZDesiredSSIDGet, 0, RZ_INVALID_PARAMETER, "*Size < 32"},
      {&RZScanSSIDGet, 31, RZ_INVALID_PARAMETER, "*Size < 32"},
      {&RZRegulatoryDomainsGet, 9, RZ_INPUT_BUFFER_INSUFFICIENT, "*Size < 10"},
      {&RZCurrentSSIDGet, 31, RZ_INPUT_BUFFER_INSUFFICIENT, "*Size < 32"},
  };
  for (const SizeCheckCase& c : cases) {
    SCOPED_TRACE(c.check + std::to_string(c.size));
    RZCHAR text[40];
    std::fill(std::begin(text), std::end(text), kSentinelUnit);
    std::uint32_t size = c.size;
    EXPECT_EQ(c.get(text, &size), c.expected);
    EXPECT_NE(last_exit().find(exit_shows(c.check, "")), std::string::npos) << last_exit();
    // A refused call does not report the size it would need; both size and text stay as the caller
    // left them.
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(text[0], kSentinelUnit);
    // The size is still too small here, yet members that answer that with
    // RZ_INPUT_BUFFER_INSUFFICIENT return RZ_INVALID_PARAMETER, so the null check comes before the
    // size check.
    EXPECT_EQ(c.get(nullptr, &size), RZ_INVALID_PARAMETER);
    EXPECT_EQ(c.get(text, nullptr), RZ_INVALID_PARAMETER);
    EXPECT_NE(last_exit().find(exit_shows("Size == NULL", "RZ_INVALID_PARAMETER")), std::string::npos);
  }
  // Every refusal above happened before any driver traffic.
  EXPECT_TRUE(card_.exchanges().empty());
}

// The byte 0xE9 becomes the single character U+00E9 in the caller's buffer and the two bytes C3 A9
// in the trace line, while the size counts it once.
TEST_F(TextTest, ReadWidensTheTextAndTerminatesIt) {
  card_.set_record(0xFC04, text_record(4, "n\xe9t!"));
  enable_trace();
  RZCHAR text[40];
  std::fill(std::begin(text), std::end(text), kSentinelUnit);
  std::uint32_t size = 40;
  EXPECT_EQ(RZSSIDGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::u16string(text), u"n\u00e9t!");
  // Four characters and the terminator fill indexes 0 to 4; index 5 is the first that must stay
  // untouched.
  EXPECT_EQ(text[5], kSentinelUnit);
  EXPECT_EQ(trace_lines()[3], "RZ 00000: String of size <4> has value <n\xc3\xa9t!>");
}

// A length word of 0 hides the text bytes behind it and still succeeds. A failed read also sets
// the size to 0 and terminates the text, unlike the address read, which leaves its buffer alone.
TEST_F(TextTest, EmptyOrMissingTextGivesSizeZero) {
  card_.set_record(0xFC0E, text_record(0, "ignored"));
  RZCHAR text[40];
  std::fill(std::begin(text), std::end(text), kSentinelUnit);
  std::uint32_t size = 40;
  EXPECT_EQ(RZOwnNameGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(text[0], 0);
  // The first call left 0 here, which would fail the *Size < 32 check before the missing record is
  // reached.
  size = 40;
  text[0] = kSentinelUnit;
  EXPECT_EQ(RZScanSSIDGet(text, &size), RZ_DATA_NOT_AVAILABLE);  // no such record
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(text[0], 0);
}

// Size 10 passes the *Size < 10 check, so this refusal comes later, when the 12 characters of the
// record turn out not to fit.
TEST_F(TextTest, TextLongerThanTheSizeIsRefusedUntouched) {
  card_.set_record(0xFD11, text_record(12, "ABCDEFGHIJKL"));
  RZCHAR text[40];
  std::fill(std::begin(text), std::end(text), kSentinelUnit);
  std::uint32_t size = 10;
  EXPECT_EQ(RZRegulatoryDomainsGet(text, &size), RZ_INPUT_BUFFER_INSUFFICIENT);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(text[0], kSentinelUnit);
}

TEST_F(TextTest, LengthWordClaimingMoreThanTheRecordIsCutToItsBytes) {
  const std::string full(32, 'a');
  for (const std::uint16_t claimed : std::initializer_list<std::uint16_t>{33, 200, 0xFFFF}) {
    SCOPED_TRACE(claimed);
    card_.set_record(0xFC02, text_record(claimed, full));
    RZCHAR text[40];
    std::fill(std::begin(text), std::end(text), kSentinelUnit);
    // Far larger than the array, so only the cut to 32 bytes keeps the copy inside it.
    std::uint32_t size = 0xFFFFFFFF;
    EXPECT_EQ(RZDesiredSSIDGet(text, &size), RZ_SUCCESS);
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(std::u16string(text), std::u16string(32, u'a'));
    // A 32-byte text takes 33 characters: the terminator follows it.
    EXPECT_EQ(text[33], kSentinelUnit);
  }
}

struct TextWriteCase {
  RZRESULT (*set)(const RZCHAR*, std::uint32_t);
  std::uint32_t size;
  RZRESULT expected;
  const char* check;
};

TEST_F(TextTest, WriteSizeAndPrintableChecks) {
  // Holds 40 characters and a terminator, so a Size of 33 stays within the array; 0xFFFFFFFF has
  // to be refused before the text is walked.
  const RZCHAR long_text[41] = u"0123456789012345678901234567890123456789";
  const RZCHAR tab_inside[] = u"ab\tcd";
  const TextWriteCase cases[] = {
      {&RZDesiredSSIDSet, 33, RZ_INPUT_BUFFER_INSUFFICIENT, "Size > 32"},
      {&RZSSIDSet, 33, RZ_INVALID_PARAMETER, "Size > 32"},
      {&RZScanSSIDSet, 0xFFFFFFFF, RZ_INVALID_PARAMETER, "Size > 32"},
      {&RZOwnNameSet, 33, RZ_INVALID_PARAMETER, "Size > 32"},
  };
  for (const TextWriteCase& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(c.set(long_text, c.size), c.expected);
    EXPECT_NE(last_exit().find(exit_shows(c.check, "")), std::string::npos);
    // Size 3 is acceptable to each member, which leaves the null pointer as the reason for the
    // refusal.
    EXPECT_EQ(c.set(nullptr, 3), RZ_INVALID_PARAMETER);
  }
  EXPECT_EQ(RZOwnNameSet(tab_inside, 5), RZ_INVALID_PARAMETER);
  EXPECT_NE(last_exit().find(exit_shows("RZIsPrintString (Val, Size) != 1", "RZ_INVALID_PARAMETER")),
            std::string::npos);
  // A text shorter than Size ends in its terminator, which is not printable.
  EXPECT_EQ(RZOwnNameSet(u"ab", 5), RZ_INVALID_PARAMETER);
  // Has to stand before the accepted write below, which does reach the card.
  EXPECT_TRUE(card_.exchanges().empty());
  EXPECT_EQ(RZOwnNameSet(tab_inside, 2), RZ_SUCCESS);  // the tab lies after Size
  EXPECT_EQ(card_.record(0xFC0E), text_record(2, "ab"));
}

TEST_F(TextTest, WriteNarrowsAndSendsSizeAsTheLength) {
  // Each character keeps its low byte: U+00E9 becomes 0xE9 and U+20AC becomes 0xAC, with no error
  // for the lost high byte.
  EXPECT_EQ(RZSSIDSet(u"n\u00e9t\u20ac", 4), RZ_SUCCESS);
  EXPECT_EQ(card_.record(0xFC04), text_record(4, "n\xe9t\xac"));
  EXPECT_EQ(card_.exchanges(), (Exchanges{put(0xFC04), kApply}));
  card_.clear_log();
  // Narrowing stops at the terminator; the length word is still Size.
  EXPECT_EQ(RZDesiredSSIDSet(u"abc", 10), RZ_SUCCESS);
  // The seven bytes between the end of "abc" and the claimed length of 10 are sent as zeros.
  EXPECT_EQ(card_.record(0xFC02), text_record(10, "abc"));
  // Unlike RZSSIDSet above, this write is not followed by kApply.
  EXPECT_EQ(card_.exchanges(), Exchanges{put(0xFC02)});
}

}  // namespace
}  // namespace rz::api::testing
