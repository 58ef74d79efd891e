// Scans, scan results and the access point name against an in-process card
// whose mailbox each test fills, where exact lengths, counts and waits are
// the point. The test clock makes the half-second waits instant and shows
// each one.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/receive_data.h"
#include "api/stale_notices.h"
#include "api/tests/fake_mailbox.h"
#include "api/tests/record_fixture.h"
#include "api/tests/trace_frames.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using Sleeps = std::vector<std::uint32_t>;
using Words = std::vector<std::uint16_t>;

// A value that no scan in these tests produces. If num still holds it after a call, the call
// returned without writing a count.
constexpr std::uint32_t kNumSentinel = 0xdeadbeef;
constexpr std::uint16_t kScanSsidRecord = 0xFCB2;
constexpr std::uint16_t kOwnMacRecord = 0xFC01;
constexpr std::uint16_t kDesiredSsidRecord = 0xFC02;
constexpr std::uint16_t kCurrentBssidRecord = 0xFD42;
constexpr std::uint16_t kPortStatusRecord = 0xFD40;
constexpr std::uint8_t kOwnMac[6] = {0x02, 0x52, 0x5A, 0x00, 0x00, 0x01};

// Before the action, a read that finds the mailbox empty: nothing was left
// from an earlier request.
const Exchanges kScanExchanges = {put(kScanSsidRecord), kMailboxRead, kScanAction, kMailboxRead};

// The trace of a scan that succeeds on a connection that is open.
const std::vector<std::string> kScanFrames = {
    "> RZScanNetworkGet", "> RZScanGet", "> RZScanSSIDSet",
    "< RZScanSSIDSet [NORMAL RETURN] RZ_SUCCESS", "> RZReceiveData",
    "< RZReceiveData [NORMAL RETURN] RZ_SUCCESS", "< RZScanGet [NORMAL RETURN] RZ_SUCCESS",
    "< RZScanNetworkGet [NORMAL RETURN] RZ_SUCCESS"};

// Bytes at byte offset `at` of entry i of scan result words.
void set_bytes(Words& words, std::size_t i, std::size_t at, const void* bytes, std::size_t n) {
  // An entry is 25 words, so entry i starts at byte i * 50: byte 18 of entry 1 is byte 68 of the
  // buffer. Here i counts from 0, while the calls under test number entries from 1. Nothing checks
  // the range, so the caller must keep i * 50 + at + n within words.
  std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + i * 50 + at, bytes, n);
}
// Copies the value's two bytes as they lie in memory, so the field has the same byte order as the
// words around it.
void set_field(Words& words, std::size_t i, std::size_t at, std::uint16_t value) {
  set_bytes(words, i, at, &value, sizeof value);
}

// Packs the six bytes unchanged into three words, as a record holds them. On a little-endian host
// 02 52 5A 00 00 01 becomes 0x5202, 0x005A, 0x0100.
Words address_words(const std::uint8_t (&mac)[6]) {
  Words w(3);
  std::memcpy(w.data(), mac, 6);
  return w;
}

// A link-test answer of 126 words whose name area (data bytes 72 on) holds name.
Words answer_with_name(const std::string& name) {
  // 125 data words are 250 bytes; the type word makes the 126th. The filler is not zero, so bytes
  // read from outside the name area would show up in the name.
  Words w(125, 0x5A5A);
  auto* bytes = reinterpret_cast<std::uint8_t*>(w.data());
  std::memset(bytes + 72, 0, 32);
  // The area is 32 bytes, but up to 34 are copied. A longer name then runs on into the filler with
  // no zero after it, and only a reader that stops at 32 gets the right text.
  std::memcpy(bytes + 72, name.data(), std::min<std::size_t>(name.size(), 34));
  return w;
}

// The 0xEE fill marks the bytes a call leaves alone. The header has to be filled in, because
// result requests are refused unless type and size match.
ScanResultBuffer fresh_result() {
  ScanResultBuffer b;
  std::memset(&b, 0xEE, sizeof b);
  b.TS = {ScanResultBufferType, sizeof b};
  return b;
}

class ScanTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // The access point calls need these two records: the own address becomes the source of the
    // link-test frame, and the port status is read after the current BSSID.
    card_.set_record(kOwnMacRecord, address_words(kOwnMac));
    card_.set_record(kPortStatusRecord, {4});
  }

  // A finished scan of these entries; the log and the sleeps start afresh.
  std::uint32_t scan_of(Words entries) {
    mailbox_.answer({kScanResults, std::move(entries), {}});
    std::uint32_t num = 0;
    EXPECT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
    card_.clear_log();
    clock_->clear_sleeps();
    return num;
  }

  FakeMailbox mailbox_{card_};
};

// The length counts words and includes the type word, so the entry count is (length - 1) / 25
// rounded down, at most 32. For example, 51 gives 50 / 25 = 2, and 25 gives 24 / 25 = 0.
struct LengthCase {
  std::size_t entries_sent;
  std::uint16_t length;  // the length word the driver reports
  std::uint32_t count;
  RZRESULT result;
};

const LengthCase kLengths[] = {
    {32, 801, 32, RZ_SUCCESS},
    {2, 51, 2, RZ_SUCCESS},
    {0, 1, 0, RZ_SUCCESS},
    {1, 25, 0, RZ_SUCCESS},  // an entry cut short is not counted
    // More than the record offered: the 32 it holds stay readable, but the
    // scan reports the loss.
    {32, 900, 32, RZ_DATA_NOT_AVAILABLE},
};

TEST_F(ScanTest, EntryCountFollowsTheLengthOfTheScanResults) {
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(c.length);
    card_.clear_log();
    clock_->clear_sleeps();
    mailbox_.answer({kScanResults, scan_entries(c.entries_sent), c.length});
    std::uint32_t num = kNumSentinel;
    EXPECT_EQ(RZScanNetworkGet(&num), c.result);
    EXPECT_EQ(num, c.count);
    EXPECT_EQ(clock_->sleeps(), Sleeps{500});
    EXPECT_EQ(card_.exchanges(), kScanExchanges);
    EXPECT_EQ(card_.driver.blocks[3].length, 801);  // the capacity offered
    ScanResultBuffer b = fresh_result();
    if (c.count > 0) {
      EXPECT_EQ(RZScanNetworkResultGet(&b, c.count), RZ_SUCCESS);
    }
    EXPECT_EQ(RZScanNetworkResultGet(&b, c.count + 1), RZ_INVALID_PARAMETER);
  }
}

// A first scan fills the store with two entries, then a second one finds nothing in the mailbox.
// Entry 1 must be refused afterwards, or callers would be given networks from the older scan.
TEST_F(ScanTest, EmptyMailboxAtTheFirstReadEndsTheWaitAndClearsTheStore) {
  ASSERT_EQ(scan_of(scan_entries(2)), 2u);
  std::uint32_t num = kNumSentinel;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_DATA_NOT_AVAILABLE);
  // With no scan results at all the count is not written. This differs from an overlong answer,
  // which returns the same code but does set the count.
  EXPECT_EQ(num, kNumSentinel);
  EXPECT_EQ(clock_->sleeps(), Sleeps{500});
  EXPECT_EQ(card_.exchanges(), kScanExchanges);
  ScanResultBuffer b = fresh_result();
  EXPECT_EQ(RZScanNetworkResultGet(&b, 1), RZ_INVALID_PARAMETER);
}

// Each case puts a number of unrelated notifications in front of the scan results; reads is the
// number of mailbox reads the scan then makes.
struct ForeignCase {
  std::size_t foreign;
  RZRESULT result;
  std::size_t reads;
  std::size_t left;  // notifications still in the mailbox
};

// A scan reads the mailbox at most 17 times. With 16 others in front, the 17th read gets the
// results. With 17 in front, all the reads are used up and the results stay behind as the one
// left.
const ForeignCase kForeign[] = {
    {16, RZ_SUCCESS, 17, 0},
    {17, RZ_DATA_NOT_AVAILABLE, 17, 1},
};

TEST_F(ScanTest, AtMostSeventeenOtherNotificationsAreDropped) {
  for (const ForeignCase& c : kForeign) {
    SCOPED_TRACE(c.foreign);
    card_.clear_log();
    clock_->clear_sleeps();
    for (std::size_t i = 0; i < c.foreign; ++i) mailbox_.answer({kLinkTestAnswer, Words(125, 1), {}});
    mailbox_.answer({kScanResults, scan_entries(3), {}});
    std::uint32_t num = kNumSentinel;
    EXPECT_EQ(RZScanNetworkGet(&num), c.result);
    EXPECT_EQ(clock_->sleeps(), Sleeps(c.reads, 500));
    const Exchanges seen = card_.exchanges();
    const auto waited = std::find(seen.begin(), seen.end(), kScanAction);
    EXPECT_EQ(static_cast<std::size_t>(std::count(waited, seen.end(), kMailboxRead)), c.reads);
    EXPECT_EQ(mailbox_.pending(), c.left);
    while (mailbox_.pending() > 0) RZScanNetworkGet(&num);  // drain for the next case
  }
}

// Notifications still queued when a request goes out were left by an
// earlier one whose caller stopped during its wait. Plain reads drop them
// before the request: the call's trace stays as it always was.
TEST_F(ScanTest, NotificationsLeftFromAnEarlierRequestAreNotTheAnswer) {
  enable_trace();
  mailbox_.post({kScanResults, scan_entries(5), {}});
  mailbox_.post({kLinkTestAnswer, answer_with_name("Ursa"), {}});
  mailbox_.answer({kScanResults, scan_entries(2), {}});
  std::uint32_t num = kNumSentinel;
  ASSERT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
  EXPECT_EQ(num, 2u);
  EXPECT_EQ(clock_->sleeps(), Sleeps{500});
  EXPECT_EQ(card_.exchanges(), (Exchanges{put(kScanSsidRecord), kMailboxRead, kMailboxRead,
                                          kMailboxRead, kScanAction, kMailboxRead}));
  const auto lines = without_stamps(trace_lines());
  EXPECT_EQ(call_frames(lines), kScanFrames);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "uil <uil_get_info> returned (0x0, 0)"), 1);

  // The access point's name: the answer of another station to an earlier
  // frame is not the access point's.
  card_.set_record(kDesiredSsidRecord, {0});
  const std::uint8_t first[6] = {0x02, 0, 0, 0, 0, 1};
  card_.set_record(kCurrentBssidRecord, address_words(first));
  mailbox_.answer({kScanResults, scan_entries(2), {}});
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
  mailbox_.post({kLinkTestAnswer, answer_with_name("Ursa"), {}});
  mailbox_.answer({kLinkTestAnswer, answer_with_name("Lobby"), {}});
  card_.clear_log();
  ScanResultBuffer b = fresh_result();
  EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_SUCCESS);
  EXPECT_STREQ(b.APName, "Lobby");
  EXPECT_EQ(card_.exchanges(),
            (Exchanges{get(kOwnMacRecord), kMailboxRead, kMailboxRead, kDiagMessage, kMailboxRead}));
  EXPECT_EQ(mailbox_.pending(), 0u);
}

// A card that keeps posting cannot hold the caller in the dropping: the
// request goes out after a bounded number of reads, and the wait's own
// limit on other notifications then applies.
TEST_F(ScanTest, DroppingLeftoversStopsAfterABoundedNumberOfReads) {
  constexpr std::size_t kFlood = 100;
  for (std::size_t i = 0; i < kFlood; ++i) mailbox_.post({kLinkTestAnswer, Words(125, 1), {}});
  mailbox_.answer({kScanResults, scan_entries(3), {}});
  std::uint32_t num = kNumSentinel;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_DATA_NOT_AVAILABLE);
  const Exchanges seen = card_.exchanges();
  const auto action = std::find(seen.begin(), seen.end(), kScanAction);
  ASSERT_NE(action, seen.end());
  EXPECT_EQ(std::count(seen.begin(), action, kMailboxRead), kMaxStaleNotices);
  EXPECT_EQ(std::count(action, seen.end(), kMailboxRead), kMaxDroppedNotifications);
  EXPECT_EQ(mailbox_.pending(), kFlood - kMaxStaleNotices - kMaxDroppedNotifications + 1);
}

// The fields are set in entry 1 of the buffer, which the call knows as entry 2. The levels and the
// BSSID are left as scan_entries made them.
TEST_F(ScanTest, ResultCarriesTheEntryWithLevelsInDbm) {
  Words entries = scan_entries(3);
  set_field(entries, 1, 0, 11);     // channel
  set_field(entries, 1, 12, 200);   // beacon interval
  set_field(entries, 1, 14, 0x11);  // capability
  // Eight characters are stored but the length says five, so the result shows whether the copy
  // follows the length or the bytes.
  set_field(entries, 1, 16, 5);     // SSID length 5 of "LobbyXYZ"
  set_bytes(entries, 1, 18, "LobbyXYZ", 8);
  ASSERT_EQ(scan_of(entries), 3u);

  ScanResultBuffer b = fresh_result();
  ASSERT_EQ(RZScanNetworkResultGet(&b, 2), RZ_SUCCESS);
  EXPECT_EQ(b.Channel, 11u);
  EXPECT_EQ(b.NoiseLevelRaw, 50u);
  // dBm is the raw level minus 149: 50 - 149 = -99 for the noise and 101 - 149 = -48 for the
  // signal.
  EXPECT_EQ(b.NoiseLevel, -99);
  EXPECT_EQ(b.SignalLevelRaw, 101u);
  EXPECT_EQ(b.SignalLevel, -48);
  const std::uint8_t bssid[6] = {0x02, 0, 0, 0, 0, 2};
  EXPECT_EQ(std::memcmp(b.BSSID, bssid, 6), 0);
  EXPECT_EQ(b.Reserved[0], 0xEE);  // unused: not written
  EXPECT_EQ(b.BeaconInterval, 200u);
  EXPECT_EQ(b.Capability, 0x11u);
  EXPECT_STREQ(b.SSID, "Lobby");
  // SSID[5] holds the terminating zero. The byte after it still has the fill, so the copy neither
  // clears nor pads the rest of the field.
  EXPECT_EQ(static_cast<std::uint8_t>(b.SSID[6]), 0xEE);
  EXPECT_STREQ(b.APName, "u n k n o w n");
  // The result comes from the store that the scan filled; asking for it sends nothing to the card.
  EXPECT_TRUE(card_.exchanges().empty());
}

// Raw levels are limited to 47 through 139 before 149 is subtracted, which keeps the result
// between -102 and -10. So 47 and 0 both give -102, while 139 and 255 both give -10. 0xFFFF must
// end at the top; read as a signed -1 it would end at the bottom.
TEST_F(ScanTest, SignalAndNoiseConvertAtTheEndsOfTheScale) {
  constexpr struct {
    std::uint16_t raw;
    std::int32_t dbm;
  } kLevels[] = {{0, -102}, {47, -102}, {48, -101}, {138, -11}, {139, -10}, {255, -10}, {0xFFFF, -10}};
  Words entries = scan_entries(std::size(kLevels));
  for (std::size_t i = 0; i < std::size(kLevels); ++i) {
    // Offsets 2 and 4 hold the two levels. Both get the same value, so one table covers both
    // conversions.
    set_field(entries, i, 2, kLevels[i].raw);
    set_field(entries, i, 4, kLevels[i].raw);
  }
  ASSERT_EQ(scan_of(entries), std::size(kLevels));
  for (std::size_t i = 0; i < std::size(kLevels); ++i) {
    SCOPED_TRACE(kLevels[i].raw);
    ScanResultBuffer b = fresh_result();
    ASSERT_EQ(RZScanNetworkResultGet(&b, static_cast<std::uint32_t>(i + 1)), RZ_SUCCESS);
    EXPECT_EQ(b.SignalLevel, kLevels[i].dbm);
    EXPECT_EQ(b.NoiseLevel, kLevels[i].dbm);
    // Only the dBm value is limited; the raw field keeps what the card reported.
    EXPECT_EQ(b.SignalLevelRaw, kLevels[i].raw);
  }
}

// The SSID length comes from the air.
TEST_F(ScanTest, OverlongSsidLengthIsCutToTheEntry) {
  // The SSID starts at byte 18 and has 32 bytes, so it ends exactly with the 50-byte entry. The
  // second entry lies directly behind it, and its bytes would appear in the SSID if the length
  // were taken at its word.
  Words entries = scan_entries(2);
  set_field(entries, 0, 16, 0xFFFF);
  set_bytes(entries, 0, 18, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32);
  ASSERT_EQ(scan_of(entries), 2u);
  ScanResultBuffer b = fresh_result();
  ASSERT_EQ(RZScanNetworkResultGet(&b, 1), RZ_SUCCESS);
  EXPECT_EQ(std::string(b.SSID), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_STREQ(b.APName, "u n k n o w n");
}

// check is the text of the failed condition as the exit line of the trace shows it. It tells apart
// refusals that all return the same code.
struct RequestCase {
  std::uint32_t num;
  bool null_buffer;
  RZTypeSize header;
  const char* check;
};

// The number is checked first, then the pointer, then the type, then the size. A row passes the
// checks before the one it names: the last has a valid number, a buffer and the right type, but a
// size one byte short.
const RequestCase kRequests[] = {
    {0, false, {ScanResultBufferType, 112}, "!INTERVAL (1, <=, Num, <=, APs.len)"},
    {3, false, {ScanResultBufferType, 112}, "!INTERVAL (1, <=, Num, <=, APs.len)"},
    {0, true, {0, 0}, "!INTERVAL (1, <=, Num, <=, APs.len)"},  // the entry number first
    {1, true, {0, 0}, "Val == NULL"},
    {1, false, {TalliesBufferType, 112}, "Val->TS.Type != ScanResultBufferType"},
    {1, false, {ScanResultBufferType, 111}, "Val->TS.Size != sizeof (ScanResultBuffer)"},
};

TEST_F(ScanTest, ResultRequestsAreCheckedInOrder) {
  // With two entries stored, 3 is the first number above the range and 0 the one below it.
  ASSERT_EQ(scan_of(scan_entries(2)), 2u);
  // Both calls must refuse with the same conditions in the same order, so they share the table.
  for (auto get : {&RZScanNetworkResultGet, &RZScanAPResultGet}) {
    for (const RequestCase& c : kRequests) {
      SCOPED_TRACE(c.check);
      ScanResultBuffer b = fresh_result();
      b.TS = c.header;
      const ScanResultBuffer before = b;
      EXPECT_EQ(get(c.null_buffer ? nullptr : &b, c.num), RZ_INVALID_PARAMETER);
      EXPECT_NE(last_exit().find(exit_shows(c.check, "RZ_INVALID_PARAMETER")), std::string::npos);
      // Compares the whole buffer, fill included: a refused request must not have written to it.
      EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
    }
  }
  EXPECT_TRUE(card_.exchanges().empty());
}

// A count pointer is required, and its absence must be noticed before the card is touched;
// otherwise a scan would start whose outcome nobody can receive.
TEST_F(ScanTest, MissingCountIsRefusedBeforeAnyTraffic) {
  for (auto scan : {&RZScanNetworkGet, &RZScanAPGet}) {
    EXPECT_EQ(scan(nullptr), RZ_INVALID_PARAMETER);
    EXPECT_NE(last_exit().find(exit_shows("Num == NULL", "RZ_INVALID_PARAMETER")), std::string::npos);
  }
  EXPECT_TRUE(card_.exchanges().empty());
  EXPECT_TRUE(clock_->sleeps().empty());
}

TEST_F(ScanTest, FailedStepsReportTheirOwnCodes) {
  card_.record_status[kScanSsidRecord] = 6;
  std::uint32_t num = kNumSentinel;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_DATA_NOT_WRITEABLE);
  card_.record_status.clear();
  card_.action_status = 6;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_NOT_CONNECTED);
  EXPECT_EQ(num, kNumSentinel);
  EXPECT_TRUE(clock_->sleeps().empty());
  EXPECT_EQ(card_.exchanges(),
            (Exchanges{put(kScanSsidRecord), put(kScanSsidRecord), kMailboxRead, kScanAction}));
}

TEST_F(ScanTest, AccessPointScanUsesTheDesiredNetworkAndNotesTheCurrentBssid) {
  card_.set_record(kDesiredSsidRecord, {5, 0x5A52, 0x454E, 0x0054});  // "RZNET"
  const std::uint8_t second[6] = {0x02, 0, 0, 0, 0, 2};
  card_.set_record(kCurrentBssidRecord, address_words(second));
  mailbox_.answer({kScanResults, scan_entries(3), {}});
  std::uint32_t num = kNumSentinel;
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
  EXPECT_EQ(num, 3u);
  EXPECT_EQ(card_.record(kScanSsidRecord), (Words{5, 0x5A52, 0x454E, 0x0054, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0}));
  EXPECT_EQ(card_.exchanges(),
            (Exchanges{get(kDesiredSsidRecord), put(kScanSsidRecord), kMailboxRead, kScanAction, kMailboxRead,
                       get(kCurrentBssidRecord), get(kPortStatusRecord)}));

  // Another entry than the current access point: no traffic, no name.
  card_.clear_log();
  ScanResultBuffer b = fresh_result();
  EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_SUCCESS);
  EXPECT_STREQ(b.APName, "u n k n o w n");
  EXPECT_TRUE(card_.exchanges().empty());

  // The current one is asked with a link-test frame.
  mailbox_.answer({kLinkTestAnswer, answer_with_name("Lab"), {}});
  b = fresh_result();
  clock_->clear_sleeps();
  EXPECT_EQ(RZScanAPResultGet(&b, 2), RZ_SUCCESS);
  EXPECT_STREQ(b.APName, "Lab");
  EXPECT_STREQ(b.SSID, "net1");
  EXPECT_EQ(clock_->sleeps(), Sleeps{500});
  EXPECT_EQ(card_.exchanges(),
            (Exchanges{get(kOwnMacRecord), kMailboxRead, kDiagMessage, kMailboxRead}));
  EXPECT_EQ(card_.driver.blocks[3].length, 64);

  const rz::wire::RequestBlock& sent = card_.driver.blocks[2];
  EXPECT_EQ(sent.length, 78);
  EXPECT_EQ(sent.type, 0);
  const std::uint8_t expected[22] = {0x02, 0,    0,    0,    0,    2,    0x02, 0x52,
                                     0x5A, 0,    0,    1,    0x00, 0x42, 0xAA, 0xAA,
                                     0x03, 0x00, 0x60, 0x1D, 0x00, 0x01};
  EXPECT_EQ(std::memcmp(sent.data, expected, sizeof expected), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(sent.data + 22, sent.data + 78), std::vector<std::uint8_t>(56, 0));
}

TEST_F(ScanTest, AccessPointScanFailsWhenTheBssidCannotBeRead) {
  card_.set_record(kDesiredSsidRecord, {0});
  mailbox_.answer({kScanResults, scan_entries(1), {}});
  std::uint32_t num = kNumSentinel;
  EXPECT_EQ(RZScanAPGet(&num), RZ_DATA_NOT_AVAILABLE);
  EXPECT_NE(last_exit().find(exit_shows("RZCurrentBSSIDGet (ScanCurrentBSSID) != RZ_SUCCESS",
                                        "RZ_DATA_NOT_AVAILABLE")),
            std::string::npos);
  EXPECT_EQ(num, 1u);  // the scan itself went through

  card_.record_status[kDesiredSsidRecord] = 6;
  EXPECT_EQ(RZScanAPGet(&num), RZ_DATA_NOT_AVAILABLE);
  EXPECT_NE(last_exit().find(exit_shows("RZDesiredSSIDGet (ssid, &sz) != RZ_SUCCESS",
                                        "RZ_DATA_NOT_AVAILABLE")),
            std::string::npos);
}

// length is in words and counts the type word, so an answer holds (length - 1) * 2 data bytes, of
// which the name begins at byte 72.
struct AnswerCase {
  const char* what;
  std::string name;
  std::uint16_t length;
  std::string expected;
};

// 40 words hold 78 data bytes, which leaves 78 - 72 = 6 characters, "Gateho". 20 words hold 38
// bytes and end before the name. The posted words contain the full name each time, so only the
// length can shorten it.
const AnswerCase kAnswers[] = {
    {"name of 32 characters, no zero after it", std::string(34, 'N'), 126, std::string(32, 'N')},
    {"answer ends inside the name", "Gatehouse", 40, "Gateho"},
    {"answer ends before the name", "Gatehouse", 20, ""},
    {"answer without data", "Gatehouse", 1, ""},
};

TEST_F(ScanTest, NameIsTakenOnlyFromWhatTheAnswerHolds) {
  card_.set_record(kDesiredSsidRecord, {0});
  const std::uint8_t first[6] = {0x02, 0, 0, 0, 0, 1};
  card_.set_record(kCurrentBssidRecord, address_words(first));
  for (const AnswerCase& c : kAnswers) {
    SCOPED_TRACE(c.what);
    mailbox_.answer({kScanResults, scan_entries(1), {}});
    std::uint32_t num = 0;
    ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
    mailbox_.answer({kLinkTestAnswer, answer_with_name(c.name), c.length});
    ScanResultBuffer b = fresh_result();
    EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_SUCCESS);
    EXPECT_EQ(std::string(b.APName), c.expected);
  }
}

TEST_F(ScanTest, NameRequestFailuresKeepTheUnknownName) {
  card_.set_record(kDesiredSsidRecord, {0});
  const std::uint8_t first[6] = {0x02, 0, 0, 0, 0, 1};
  card_.set_record(kCurrentBssidRecord, address_words(first));
  mailbox_.answer({kScanResults, scan_entries(1), {}});
  std::uint32_t num = 0;
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);

  enable_trace();
  ScanResultBuffer b = fresh_result();
  EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_DATA_NOT_AVAILABLE);  // nobody answered
  EXPECT_STREQ(b.APName, "u n k n o w n");

  card_.record_status[kOwnMacRecord] = 6;  // the frame cannot be built
  mark_trace();
  EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_NOT_CONNECTED);
  EXPECT_STREQ(b.APName, "u n k n o w n");
  EXPECT_EQ(call_frames(new_trace_lines()),
            (std::vector<std::string>{
                "> RZScanAPResultGet", "> RZScanNetworkResultGet",
                "< RZScanNetworkResultGet [NORMAL RETURN] RZ_SUCCESS", "> RZAPNameGet",
                "> RZOwnMACAddressGet", "< RZOwnMACAddressGet [NORMAL RETURN] RZ_DATA_NOT_AVAILABLE",
                "< RZAPNameGet [LinkTest (APNum) != RZ_SUCCESS] RZ_NOT_CONNECTED",
                "< RZScanAPResultGet [NORMAL RETURN] RZ_NOT_CONNECTED"}));
}

TEST_F(ScanTest, ScanIsTracedAsNestedCalls) {
  enable_trace();
  mailbox_.answer({kLinkTestAnswer, Words(125, 0), {}});
  mailbox_.answer({kScanResults, scan_entries(2), {}});
  std::uint32_t num = 0;
  ASSERT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
  EXPECT_EQ(call_frames(trace_lines()), kScanFrames);
  const auto lines = without_stamps(trace_lines());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "uil <uil_get_info> returned (0x0, 0)"), 2);
  EXPECT_TRUE(has_line(lines, "uil <uil_action> returned (0x0, 0)"));
}

// Without RZConnect each scan and each name request has a connection of its own.
class UnconnectedScanTest : public ApiTest {
 protected:
  // Must be declared before the mailbox, which is built with a reference to it.
  FakeCard card_;
  FakeMailbox mailbox_{card_};
};

TEST_F(UnconnectedScanTest, ScanLeavesTheLibraryNotConnected) {
  enable_trace();
  for (std::uint16_t action_status : std::initializer_list<std::uint16_t>{0, 6}) {
    SCOPED_TRACE(action_status);
    card_.clear_log();
    card_.action_status = action_status;
    mailbox_.answer({kScanResults, scan_entries(2), {}});
    std::uint32_t num = kNumSentinel;
    mark_trace();
    const RZRESULT result = RZScanNetworkGet(&num);
    EXPECT_EQ(result, action_status == 0 ? RZ_SUCCESS : RZ_NOT_CONNECTED);
    const auto frames = call_frames(new_trace_lines());
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[frames.size() - 3], "< RZDisconnect [NORMAL RETURN] RZ_SUCCESS");
    EXPECT_EQ(frames[frames.size() - 2],
              action_status == 0 ? "< RZScanGet [NORMAL RETURN] RZ_SUCCESS"
                                 : "< RZScanGet [UILAction (UIL_ACT_SCAN) != RZ_SUCCESS] RZ_NOT_CONNECTED");
    EXPECT_EQ(card_.exchanges().back(), kDisconnect);
    EXPECT_EQ(card_.open_devices(), 0);
    EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);
    card_.action_status = 0;
    while (mailbox_.pending() > 0) RZScanNetworkGet(&num);
  }
}

// With no device the connect itself fails. Its RZ_GENERAL_ERROR is reported as RZ_NOT_CONNECTED,
// and the frames hold no RZDisconnect because there is nothing to close.
TEST_F(UnconnectedScanTest, FailedConnectEndsTheScanWithoutADisconnect) {
  card_.driver.device_present = false;
  enable_trace();
  std::uint32_t num = kNumSentinel;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_NOT_CONNECTED);
  EXPECT_EQ(num, kNumSentinel);
  EXPECT_EQ(call_frames(trace_lines()),
            (std::vector<std::string>{"> RZScanNetworkGet", "> RZScanGet", "> RZConnect",
                                      "< RZConnect [NORMAL RETURN] RZ_GENERAL_ERROR",
                                      "< RZScanGet [RZConnect () != RZ_SUCCESS] RZ_NOT_CONNECTED",
                                      "< RZScanNetworkGet [NORMAL RETURN] RZ_NOT_CONNECTED"}));
  EXPECT_TRUE(clock_->sleeps().empty());
}

TEST_F(UnconnectedScanTest, NameRequestHasItsOwnConnection) {
  card_.set_record(kOwnMacRecord, address_words(kOwnMac));
  card_.set_record(kDesiredSsidRecord, {0});
  const std::uint8_t first[6] = {0x02, 0, 0, 0, 0, 1};
  card_.set_record(kCurrentBssidRecord, address_words(first));
  mailbox_.answer({kScanResults, scan_entries(1), {}});
  std::uint32_t num = 0;
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
  card_.clear_log();
  mailbox_.answer({kLinkTestAnswer, answer_with_name("Lobby"), {}});
  ScanResultBuffer b = fresh_result();
  EXPECT_EQ(RZScanAPResultGet(&b, 1), RZ_SUCCESS);
  EXPECT_STREQ(b.APName, "Lobby");
  Exchanges expected = kOpenAndClaim;
  // The address read inside runs on the name request's connection.
  expected.insert(expected.end(), {get(kOwnMacRecord), kMailboxRead, kDiagMessage, kMailboxRead});
  expected.insert(expected.end(), kFinalDisconnect.begin(), kFinalDisconnect.end());
  EXPECT_EQ(card_.exchanges(), expected);
  EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);
}

}  // namespace
}  // namespace rz::api::testing
