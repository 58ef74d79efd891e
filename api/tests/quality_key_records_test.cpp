// The communications quality with its levels and quality level, the other
// records read into typed buffers, and the default keys.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"
#include "api/tests/trace_frames.h"

namespace rz::api::testing {
namespace {

using Exchanges = std::vector<Exchange>;
using Words = std::vector<std::uint16_t>;
using QualityTest = RecordTest;
using TypedReadTest = RecordTest;
using DefaultKeysTest = RecordTest;

constexpr std::uint16_t kQualityRecord = 0xFD43;
constexpr std::uint16_t kPortStatusRecord = 0xFD40;
constexpr std::uint16_t kDefaultKeysRecord = 0xFCB0;

// The first three members are the record's words, the others what the buffer should hold after
// conversion.
struct QualityCase {
  std::uint16_t quality, signal, noise;
  std::int32_t signal_dbm, noise_dbm;
  std::uint32_t level;
};

// A level is the raw value minus 149, held between -102 and -10: 100 gives -49, 200 would be 51
// and gives -10, 40 would be -109 and gives -102. The quality level is 5 from 26 up, 4 from 16 to
// 25, and 1 for 0 and 1. From 2 to 15 the noise decides: 3 at raw 59, 2 at raw 60. Quality 0xFFFF
// gives 5, so the word counts as unsigned.
constexpr QualityCase kQualities[] = {
    {30, 200, 40, -10, -102, 5},
    {10, 100, 59, -49, -90, 3},
    {10, 100, 60, -49, -89, 2},
    {26, 100, 60, -49, -89, 5},
    {25, 100, 60, -49, -89, 4},
    {16, 100, 60, -49, -89, 4},
    {15, 100, 60, -49, -89, 2},
    {2, 100, 59, -49, -90, 3},
    {1, 100, 40, -49, -102, 1},
    {0, 139, 139, -10, -10, 1},
    {0xFFFF, 47, 48, -102, -101, 5},
};

TEST_F(QualityTest, LevelsInDbmAndTheQualityLevel) {
  // Set once for all rows, because the quality read is followed by a port-status read that needs
  // this record.
  card_.set_record(kPortStatusRecord, {4});
  for (const QualityCase& c : kQualities) {
    SCOPED_TRACE(::testing::Message() << c.quality << ", " << c.signal << ", " << c.noise);
    card_.clear_log();
    card_.set_record(kQualityRecord, {c.quality, c.signal, c.noise});
    CommunicationsQualityBuffer b;
    std::memset(&b, 0xEE, sizeof b);
    b.TS = {CommunicationsQualityBufferType, sizeof b};
    ASSERT_EQ(RZCommunicationsQualityGet(&b), RZ_SUCCESS);
    EXPECT_EQ(b.CommunicationsQuality, c.quality);
    EXPECT_EQ(b.SignalLevel, c.signal_dbm);
    EXPECT_EQ(b.NoiseLevel, c.noise_dbm);
    EXPECT_EQ(b.QualityLevel, c.level);
    EXPECT_EQ(b.SignalLevelRaw, c.signal);
    EXPECT_EQ(b.NoiseLevelRaw, c.noise);
    // The nested port-status read follows the quality read.
    EXPECT_EQ(card_.exchanges(), (Exchanges{get(kQualityRecord), get(kPortStatusRecord)}));
    // Three data words and the type word.
    EXPECT_EQ(card_.driver.blocks[0].length, 4);
  }
}

// One row per read into a typed buffer of this kind: the record and its
// length.
struct TypedRead {
  const char* name;
  RZRESULT (*get)(void*);
  std::uint32_t type;
  // In bytes, with the 8-byte header: three fields of 4 bytes make 8 + 12 = 20.
  std::uint32_t size;
  std::uint16_t record_type;
  // Data words without the type word, so the driver's length is one more.
  std::uint16_t words;
};

// Gives getters with different buffer types one signature for the table. Fn is a template
// argument, so each instance calls its function through the real type; casting the function
// pointer and calling through that would be undefined.
template <typename Buffer, RZRESULT (*Fn)(Buffer*)>
RZRESULT call(void* b) {
  return Fn(static_cast<Buffer*>(b));
}

const TypedRead kTypedReads[] = {
    {"RZCommunicationsQualityGet", &call<CommunicationsQualityBuffer, &RZCommunicationsQualityGet>,
     CommunicationsQualityBufferType, 32, kQualityRecord, 3},
    {"RZScaleThresholdGet", &call<ScaleThresholdBuffer, &RZScaleThresholdGet>, ScaleThresholdBufferType, 32,
     0xFD46, 6},
    {"RZCardProfileGet", &call<CardProfileBuffer, &RZCardProfileGet>, CardProfileBufferType, 20, 0xFD14, 3},
    {"RZAuthenticationAlgorithmGet", &call<AuthenticationAlgorithmBuffer, &RZAuthenticationAlgorithmGet>,
     AuthenticationAlgorithmBufferType, 16, 0xFD4D, 2},
};

// A buffer of the row's size, filled with 0xEE after its header.
std::vector<std::uint32_t> buffer_for(const TypedRead& r, RZTypeSize header) {
  // 32-bit elements give the storage the alignment the buffer's fields need. The header takes
  // elements 0 and 1, so the first field is element 2.
  std::vector<std::uint32_t> b(r.size / 4, 0xEEEEEEEE);
  std::memcpy(b.data(), &header, sizeof header);
  return b;
}

// The words are distinct and have their top bit set, so a swapped field or a sign extension would
// show: element 2 must be 0xFFF0, element 3 0xFFF1 and so on.
TEST_F(TypedReadTest, RecordWordsFillTheFieldsInOrder) {
  for (const TypedRead& r : kTypedReads) {
    // The quality row stays in the table for the failure test, where no conversion matters.
    if (r.record_type == kQualityRecord) continue;  // converted, above
    SCOPED_TRACE(r.name);
    card_.clear_log();
    Words data;
    for (std::uint16_t i = 0; i < r.words; ++i) data.push_back(static_cast<std::uint16_t>(0xFFF0 + i));
    card_.set_record(r.record_type, data);
    auto b = buffer_for(r, {r.type, r.size});
    ASSERT_EQ(r.get(b.data()), RZ_SUCCESS);
    for (std::uint16_t i = 0; i < r.words; ++i) EXPECT_EQ(b[2 + i], 0xFFF0u + i);
    EXPECT_EQ(card_.exchanges(), Exchanges{get(r.record_type)});
    EXPECT_EQ(card_.driver.blocks[0].length, r.words + 1);
  }
}

// Wrong headers: typed_buffer_headers_test.cpp, for every typed-buffer export.
TEST_F(TypedReadTest, FailedReadsLeaveTheBufferAlone) {
  for (const TypedRead& r : kTypedReads) {
    SCOPED_TRACE(r.name);
    auto b = buffer_for(r, {r.type, r.size});
    EXPECT_EQ(r.get(b.data()), RZ_DATA_NOT_AVAILABLE);  // the card lacks the record
    EXPECT_EQ(b[2], 0xEEEEEEEEu);
  }
}

// Lengths are given apart from the key bytes so that a test can state a length that does not fit
// them. Both vectors need MAX_NUM_KEYS elements, since they are indexed without a check, and a key
// has to fit in Data. Bytes not set keep 0x77.
KeyInfoBuffer keys_of(std::vector<std::string> keys, std::vector<std::uint32_t> lengths) {
  KeyInfoBuffer b;
  std::memset(&b, 0x77, sizeof b);
  b.TS = {KeyInfoBufferType, sizeof b};
  for (std::size_t k = 0; k < MAX_NUM_KEYS; ++k) {
    b.Key[k].Len = lengths[k];
    std::memcpy(b.Key[k].Data, keys[k].data(), keys[k].size());
  }
  return b;
}

// A slot is 16 bytes: two for the length, low byte first, and 14 for the key. The second slot
// starts at 16 and its 13 key bytes fill 18 to 30, leaving byte 31 zero. The buffer has 0x77 after
// its keys, so the comparison also shows that these bytes are not copied into the record.
TEST_F(DefaultKeysTest, KeysAreWrittenInTheirSlots) {
  const KeyInfoBuffer b = keys_of({"Ab3#z", "0123456789abc", "", ""}, {5, 13, 0, 0});
  ASSERT_EQ(RZDefaultKeysSet(&b), RZ_SUCCESS);
  // Slot k: the length, the key bytes, zeros to its 16th byte.
  std::uint8_t expected[64] = {};
  expected[0] = 5;
  std::memcpy(expected + 2, "Ab3#z", 5);
  expected[16] = 13;
  std::memcpy(expected + 18, "0123456789abc", 13);
  const Words stored = card_.record(kDefaultKeysRecord);
  // Four slots of 8 words. The size is settled first so that memcmp does not read past the stored
  // record.
  ASSERT_EQ(stored.size(), 32u);
  EXPECT_EQ(std::memcmp(stored.data(), expected, sizeof expected), 0);
  EXPECT_EQ(card_.exchanges(), Exchanges{put(kDefaultKeysRecord)});  // no apply action
  EXPECT_EQ(card_.driver.blocks[0].length, 33);
}

// The bad length is in the last slot, behind three valid ones, so writing slot by slot would leave
// an exchange behind. The log is not cleared between calls, and the final check covers them all.
TEST_F(DefaultKeysTest, EveryLengthIsCheckedBeforeAnythingIsWritten) {
  enable_trace();
  // 0x80000005 has 5 in its low half and would pass if the length were cut to 16 bits before the
  // check.
  for (std::uint32_t bad : {10u, 1u, 6u, 14u, 0x80000005u}) {
    SCOPED_TRACE(bad);
    const KeyInfoBuffer b = keys_of({"Ab3#z", "0123456789abc", "", ""}, {5, 13, 0, bad});
    mark_trace();
    EXPECT_EQ(RZDefaultKeysSet(&b), RZ_INVALID_PARAMETER);
    EXPECT_TRUE(refused_with(new_trace_lines(),
                             "!( (Key->Len == 0) || (Key->Len == 5) || (Key->Len == 13) )"));
  }
  KeyInfoBuffer b = keys_of({"", "", "", ""}, {0, 0, 0, 0});
  // The type is still right here, so the size alone is at fault; further down the size is right
  // and the type is another buffer's.
  b.TS.Size = 148;
  mark_trace();
  EXPECT_EQ(RZDefaultKeysSet(&b), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(refused_with(new_trace_lines(), "Val->TS.Size != sizeof (KeyInfoBuffer)"));
  b.TS = {KeyBufferType, sizeof b};
  mark_trace();
  EXPECT_EQ(RZDefaultKeysSet(&b), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(refused_with(new_trace_lines(), "Val->TS.Type != KeyInfoBufferType"));
  mark_trace();
  EXPECT_EQ(RZDefaultKeysSet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_TRUE(refused_with(new_trace_lines(), "Val == NULL"));
  EXPECT_TRUE(card_.exchanges().empty());
}

// Looks for whole keys, for their beginnings, and for the first two bytes of the first key in
// hexadecimal, with and without a dot: Q is 0x51 and x is 0x78.
TEST_F(DefaultKeysTest, KeyBytesNeverReachTheTrace) {
  enable_trace();
  const KeyInfoBuffer b = keys_of({"Qx7Zp", "Kv9Lm2Rt8Ws4Y", "Jh5Nc", ""}, {5, 13, 5, 0});
  ASSERT_EQ(RZDefaultKeysSet(&b), RZ_SUCCESS);
  const std::string trace = trace_text();
  // Without this an empty trace would pass the search below.
  ASSERT_NE(trace.find("RZDefaultKeysSet"), std::string::npos);
  for (const char* secret : {"Qx7Zp", "Kv9Lm2Rt8Ws4Y", "Jh5Nc", "51.78", "5178", "Qx", "Kv9"}) {
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
  }
}

// The same card status that makes a read fail as not available is reported as not writeable when a
// write meets it.
TEST_F(DefaultKeysTest, FailedWriteIsNotWriteable) {
  card_.record_status[kDefaultKeysRecord] = 6;
  const KeyInfoBuffer b = keys_of({"Ab3#z", "", "", ""}, {5, 0, 0, 0});
  EXPECT_EQ(RZDefaultKeysSet(&b), RZ_DATA_NOT_WRITEABLE);
}

}  // namespace
}  // namespace rz::api::testing
