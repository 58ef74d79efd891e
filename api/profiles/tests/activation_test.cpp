// Activating the current profile: the driver parameter key receives the
// settings, then the card is configured through the library's own calls,
// seen here on an in-process card that records every exchange.

#include <cstring>

#include "api/tests/fake_card.h"
#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"
#include "api/profiles/tests/profile_api_fixture.h"

namespace rz::profiles::testing {
namespace {

using rz::api::testing::Exchange;
using rz::api::testing::FakeCard;
using rz::api::testing::kApply;
using rz::api::testing::put;

class ProfileActivation : public ProfileApiTest {
 protected:
  void SetUp() override {
    ProfileApiTest::SetUp();
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
    std::uint32_t h = 0;
    ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
    set_name(u"Office");
    ASSERT_EQ(RZCurrentProfileChannelSet(6), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileCreateIBSSSet(1), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfilePortTypeSet(3), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfilePMEnabledSet(1), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcde", 5), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(1), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);  // brings the stored text up to date
  }

  static void set_desired(const std::u16string& ssid) {
    ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(ssid.c_str(), static_cast<std::uint32_t>(ssid.size())),
              RZ_SUCCESS);
  }
  static std::u16string desired() {
    RZCHAR buf[256];
    std::uint32_t size = 256;
    EXPECT_EQ(RZCurrentProfileDesiredSSIDGet(buf, &size), RZ_SUCCESS);
    return std::u16string(buf, size);
  }
  static std::u16string stored_text() {
    RZCHAR buf[256];
    std::uint32_t size = 256;
    EXPECT_EQ(RZCurrentProfileEncryptedGet(buf, &size), RZ_SUCCESS);
    return std::u16string(buf, size);
  }
};

// The 8-bit text of a text record as the card stored it (length word first).
std::string record_text(const std::vector<std::uint16_t>& words) {
  if (words.empty()) return "<none>";
  std::string bytes(reinterpret_cast<const char*>(words.data() + 1), (words.size() - 1) * 2);
  return bytes.substr(0, words[0]);
}

TEST_F(ProfileActivation, ConfiguresTheCardStepByStep) {
  FakeCard card;
  set_desired(u"CorpNet");
  card.clear_log();
  std::uint32_t h = 0;
  ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
  EXPECT_EQ(h, 15u);

  std::vector<Exchange> expected = rz::api::testing::kOpenAndClaim;
  const std::vector<Exchange> steps = {
      put(0xFC03), kApply,  // channel
      put(0xFC81),          // create own network
      put(0x0900),          // the stored key text
      put(0xFC02),          // desired network name
      put(0xFC00), kApply,  // port type
      put(0xFC09), kApply,  // power management
      put(0x0902), kApply,  // radio on
      kApply,               // RZApply
  };
  expected.insert(expected.end(), steps.begin(), steps.end());
  expected.insert(expected.end(), rz::api::testing::kFinalDisconnect.begin(),
                  rz::api::testing::kFinalDisconnect.end());
  EXPECT_EQ(card.exchanges(), expected);
  EXPECT_EQ(card.open_devices(), 0);

  EXPECT_EQ(card.record(0xFC03), std::vector<std::uint16_t>{6});
  EXPECT_EQ(card.record(0xFC81), std::vector<std::uint16_t>{1});
  EXPECT_EQ(card.record(0xFC00), std::vector<std::uint16_t>{3});
  EXPECT_EQ(card.record(0xFC09), std::vector<std::uint16_t>{1});
  EXPECT_EQ(card.record(0x0902), std::vector<std::uint16_t>{1});
  EXPECT_EQ(record_text(card.record(0xFC02)), "CorpNet");

  // The driver gets the scrambled text, which decodes to the profile's keys.
  const auto words = card.record(0x0900);
  ASSERT_EQ(words.size(), 51u);  // 103 bytes, of which an odd last one is not sent
  const std::string sent(reinterpret_cast<const char*>(words.data()), 102);
  const std::u16string text = stored_text();
  EXPECT_EQ(sent, std::string(text.begin(), text.end()));
  rz::keycodec::EncryptionRecord r{};
  ASSERT_EQ(rz::keycodec::WEPDecode8(rz::keycodec::crypt_code(),
                                     reinterpret_cast<std::uint8_t*>(&r), sent.data(), sent.size()),
            76u);
  EXPECT_EQ(r.enabled, 1);
  EXPECT_EQ(r.keys[0].length, 5);
}

TEST_F(ProfileActivation, AnyNetworkIsSentAsAnEmptyName) {
  struct Case {
    const char16_t* ssid;
    const char* sent;
    const char16_t* kept;
  };
  const Case cases[] = {
      {u"ANY", "", u""},
      {u"any", "", u""},
      {u"Any", "Any", u"Any"},
      {u"ANYNET", "ANYNET", u"ANYNET"},
  };
  FakeCard card;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sent));
    set_desired(c.ssid);
    std::uint32_t h = 0;
    ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
    EXPECT_EQ(record_text(card.record(0xFC02)), c.sent);
    EXPECT_EQ(desired(), c.kept);
  }
}

TEST_F(ProfileActivation, WritesTheDriverKeyWithoutADriver) {
  set_desired(u"CorpNet");
  enable_trace();
  std::uint32_t h = 0xdeadbeef;
  ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
  EXPECT_EQ(h, 15u);
  EXPECT_EQ(last_check(), "NORMAL RETURN");
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"OwnChannel"), 6u);
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"PortType"), 3u);
  EXPECT_EQ(RegistryProbe::number(kDriverKey, u"DriverEnable"), 1u);
  EXPECT_EQ(RegistryProbe::text(kDriverKey, u"DesiredSSID"), u"CorpNet");
  EXPECT_EQ(RegistryProbe::text(kDriverKey, u"ConfigName"), u"Office");
  EXPECT_EQ(RegistryProbe::text(kDriverKey, u"Encryption"), stored_text());
  // The card steps stop after the failed connect.
  const std::string trace = trace_text();
  EXPECT_NE(trace.find("entering RZConnect"), std::string::npos);
  EXPECT_EQ(trace.find("entering RZChannelSet"), std::string::npos);
}

TEST_F(ProfileActivation, CardFailuresDoNotChangeTheOutcome) {
  FakeCard card;
  card.record_status[0xFC03] = 66;
  card.action_status = 4;
  std::uint32_t h = 0;
  EXPECT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
  EXPECT_EQ(h, 15u);
  EXPECT_EQ(card.record(0x0902), std::vector<std::uint16_t>{1});
}

}  // namespace
}  // namespace rz::profiles::testing
