// Getters of the status items, on records as the providers store them.

#include <gtest/gtest.h>

#include <string>

#include "monitor/model/adapter_info.h"
#include "monitor/model/ap_name.h"
#include "monitor/model/card_vendors.h"
#include "monitor/model/current_bssid.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/network_name.h"

namespace rz::model {
namespace {

// Filling with '#' means the buffer holds no terminator beforehand, so a zero found after a getter
// ran must have been written by that getter.
void fill(char16_t* text, std::size_t n) { std::fill(text, text + n, u'#'); }

TEST(NetworkName, TextIsCutToTheBufferAndToTheSsidLength) {
  Ref<NetworkNameItem> name(new NetworkNameItem());
  const std::string ssid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 bytes
  // The SSID bytes start at offset 6 of the record, behind the length at offset 4. All 32 bytes
  // are used, so nothing in the field itself marks the end of the text.
  std::memcpy(name->record_ + 6, ssid.data(), 32);
  struct Case {
    std::uint16_t ssid_length;
    std::uint32_t size;
    const char16_t* text;
  };
  // The size counts the terminator, and the smallest limit wins: size 9 leaves 8 characters,
  // length 4 ends the text although 40 units are free, and length 200 is held to the 32 bytes of
  // the field.
  constexpr Case kCases[] = {
      {32, 40, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
      {32, 9, u"ABCDEFGH"},
      {4, 40, u"ABCD"},
      {200, 40, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},  // the record holds no more
  };
  name->Set(kStateValid);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    // Only the low byte of the length is set, which is enough for the values up to 200 used here;
    // byte 5 has to be zero.
    name->record_[4] = static_cast<std::uint8_t>(c.ssid_length);
    char16_t text[40];
    fill(text, 40);
    ASSERT_EQ(name->GetText(text, c.size), S_OK);
    EXPECT_EQ(std::u16string(text), c.text);
  }
  EXPECT_EQ(name->GetText(nullptr, 10), E_INVALIDARG);
  name->Set(kStateNotAvailable);
  char16_t text[8];
  fill(text, 8);
  // An item that is not valid reports E_PENDING and still terminates the buffer, so a caller that
  // ignores the result shows an empty text instead of the '#' filling.
  EXPECT_EQ(name->GetText(text, 8), E_PENDING);
  EXPECT_EQ(text[0], 0);
}

TEST(AdapterInfo, NamesAndVersionsFromTheRecordCopies) {
  Ref<AdapterInfoItem> info(new AdapterInfoItem());
  std::memcpy(info->radio_status_ + 4, "RZDRV0123", 9);  // only 8 bytes are the name
  // The two nibble getters return the low half of their byte: 0xA3 gives 3 and 0x5C gives 0xC.
  // Bytes 24 and 25 form a word with the low byte first, so 00 C0 reads as 0xC000.
  info->radio_status_[14] = 0xA3;
  info->radio_status_[15] = 0x5C;
  info->radio_status_[24] = 0x00;
  info->radio_status_[25] = 0xC0;
  info->driver_id_[8] = 2;
  info->driver_id_[10] = 7;
  info->card_profile_[5] = 51;  // the last vendor of the table
  info->card_profile_[6] = 0x03;
  info->error_code_ = static_cast<std::int32_t>(0x80004005u);

  char16_t text[64];
  fill(text, 64);
  // Eight characters and the terminator need nine units; a smaller buffer is refused here, not
  // filled with a shortened name.
  EXPECT_EQ(info->GetDriverName(text, 8), E_INVALIDARG);
  ASSERT_EQ(info->GetDriverName(text, 9), S_OK);
  EXPECT_EQ(std::u16string(text), u"RZDRV012");

  std::uint16_t v = 0xdead;
  info->GetStatusNibble15(&v);
  EXPECT_EQ(v, 0xC);
  info->GetStatusNibble14(&v);
  EXPECT_EQ(v, 0x3);
  info->GetStatusWord24(&v);
  EXPECT_EQ(v, 0xC000);
  info->GetDriverMajor(&v);
  EXPECT_EQ(v, 2);
  info->GetDriverMinor(&v);
  EXPECT_EQ(v, 7);
  info->GetCardFeatures(&v);
  EXPECT_EQ(v, 3);
  // The getter hands out 16 bits, so of 0x80004005 only 0x4005 remains.
  info->GetErrorCode(&v);
  EXPECT_EQ(v, 0x4005);

  ASSERT_EQ(info->GetManufacturer(text, 64), S_OK);
  EXPECT_EQ(std::u16string(text), kCardVendors[51]);
  ASSERT_EQ(info->GetManufacturer(text, 6), S_OK);  // at most size - 2 characters
  EXPECT_EQ(std::u16string(text), std::u16string(kCardVendors[51]).substr(0, 4));
  // Index 52 is the first one past the 52 names. The getter fails and leaves an empty text.
  info->card_profile_[5] = 52;
  fill(text, 64);
  EXPECT_EQ(info->GetManufacturer(text, 64), E_FAIL);
  EXPECT_EQ(text[0], 0);
}

TEST(CardVendors, FiftyTwoNamesThenTheEnd) {
  EXPECT_EQ(card_vendor_count(), 52u);
  for (std::size_t i = 0; i < card_vendor_count(); ++i) EXPECT_NE(kCardVendors[i][0], 0) << i;
}

TEST(ApName, AFullCopyIsNotTerminated) {
  Ref<ApNameItem> name(new ApNameItem());
  std::u16string s = u"Lobby";
  std::copy(s.begin(), s.end(), name->name_);
  char16_t text[8];
  fill(text, 8);
  ASSERT_EQ(name->GetText(text, 5), S_OK);
  // With size 5 the five letters use up the whole size and no terminator follows. The string is
  // therefore built with an explicit count, and its sixth unit shows the '#' still in place.
  EXPECT_EQ(std::u16string(text, 6), u"Lobby#");
  ASSERT_EQ(name->GetText(text, 8), S_OK);
  EXPECT_EQ(std::u16string(text), u"Lobby");
}

TEST(CurrentBssid, ReadsTheProvidersCopyWhileItLasts) {
  Ref<BssidRecord> source(new BssidRecord());
  const std::uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
  std::memcpy(source->record + 4, mac, 6);
  Ref<CurrentBssidItem> bssid(new CurrentBssidItem(source.get()));
  std::uint8_t out[6] = {};
  EXPECT_EQ(bssid->GetAddress(out, 5), E_INVALIDARG);
  ASSERT_EQ(bssid->GetAddress(out, 6), S_OK);
  EXPECT_EQ(std::memcmp(out, mac, 6), 0);
  // The item reads through the record it shares with the provider, so clearing this flag makes an
  // item that was handed out earlier fail.
  source->attached = false;  // the provider is gone
  EXPECT_EQ(bssid->GetAddress(out, 6), E_FAIL);
}

TEST(DriverNotice, TheEmptyMailboxRecordIsNoRecord) {
  const std::uint8_t empty[4] = {1, 0, 0x20, 0x08};
  Ref<DriverNoticeItem> n(new DriverNoticeItem(empty, sizeof empty));
  const std::uint8_t* record = reinterpret_cast<const std::uint8_t*>(0xdeadbeef);
  // Length 1 with type 0x0820 has no data behind the type word. GetRecord refuses it, while
  // GetRecordType still reports the type.
  EXPECT_EQ(n->GetRecord(&record), E_FAIL);
  std::uint16_t type = 0;
  n->GetRecordType(&type);
  EXPECT_EQ(type, kMailboxRecord);
  const std::uint8_t scan[4] = {1, 0, 0x01, 0xF1};
  Ref<DriverNoticeItem> s(new DriverNoticeItem(scan, sizeof scan));
  EXPECT_EQ(s->GetRecord(&record), S_OK);
  EXPECT_EQ(record[3], 0xF1);
}

}  // namespace
}  // namespace rz::model
