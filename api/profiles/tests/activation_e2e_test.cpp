// End to end: a profile for the second network of the default scenario,
// activated through the library, makes the card emulator's port associate
// with that network. The network needs encryption, so this only works when
// the emulator decodes the stored key text the library sent.

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/emulator_process.h"
#include "wire/keycodec/key_codec.h"
#include "api/profiles/tests/profile_api_fixture.h"
#include "tests/support/scenario_ids.h"

namespace rz::profiles::testing {
namespace {

using namespace rz::testing::scenario;
using rz::testing::EmulatorProcess;

// "rzcardd ctl ARGS..." against the emulator of this device root; its exit code.
int control(const std::vector<std::string>& args) { return EmulatorProcess::ctl(args).code; }

class ProfileActivationEndToEnd : public ProfileApiTest {
 protected:
  void SetUp() override {
    ProfileApiTest::SetUp();
    if (EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    const rz::Status started = emulator_.start(root_.path(), {"--virtual-time", "--quiet"});
    ASSERT_TRUE(started.ok()) << started.message();
  }
  void TearDown() override {
    ProfileApiTest::TearDown();
    emulator_.stop();
  }

  static std::string current_ssid() {
    RZCHAR buf[40];
    std::uint32_t size = 32;
    if (RZCurrentSSIDGet(buf, &size) != RZ_SUCCESS) return "<failed>";
    return std::string(buf, buf + size);
  }

  EmulatorProcess emulator_;

  void join_harbor() {
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
    std::uint32_t h = 0;
    ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
    set_name(u"Harbor");
    ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(u"Harbor", 6), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfilePortTypeSet(1), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "harbr", 5), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(1), RZ_SUCCESS);
    ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);

    ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
    ASSERT_EQ(control({"advance", "2000"}), 0);

    EXPECT_EQ(current_ssid(), kEncryptedNetwork);
    std::int32_t port = -1;
    ASSERT_EQ(RZPortStatusGet(&port), RZ_SUCCESS);
    EXPECT_EQ(port, 4);
    std::uint8_t bssid[6] = {};
    ASSERT_EQ(RZCurrentBSSIDGet(bssid), RZ_SUCCESS);
    EXPECT_EQ(std::vector<std::uint8_t>(bssid, bssid + 6),
              std::vector<std::uint8_t>(kHarborGate.mac, kHarborGate.mac + 6));
  }
};

TEST_F(ProfileActivationEndToEnd, CardJoinsTheActivatedNetwork) {
  ASSERT_NO_FATAL_FAILURE(join_harbor());
  std::uint32_t h = 0;
  std::int32_t port = -1;

  // The same profile stored without encryption: the card cannot stay on Harbor.
  // (Activation sends the stored text, so the change is stored first.)
  ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(0), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  ASSERT_EQ(RZActiveProfileSet(&h), RZ_SUCCESS);
  ASSERT_EQ(control({"advance", "2000"}), 0);
  ASSERT_EQ(RZPortStatusGet(&port), RZ_SUCCESS);
  EXPECT_NE(port, 4);
}

// The stored text gives the keys back to anyone who runs its codec, so
// neither it, nor any part of it, nor a key in clear or in hex reaches the
// trace, on any path that handles keys; the card still gets what it needs.
TEST_F(ProfileActivationEndToEnd, TraceNeverCarriesKeysOrTheStoredText) {
  enable_trace();
  ASSERT_NO_FATAL_FAILURE(join_harbor());
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(2, RZ_KEYHEX, "C0FFEE1234", 10), RZ_SUCCESS);
  std::uint32_t form = 0;
  char shown[32];
  std::uint32_t len = sizeof shown;
  EXPECT_EQ(RZCurrentProfileEncryptionKeyGet(2, &form, shown, &len), RZ_SUCCESS);
  KeyBuffer keys{};
  keys.TS = {KeyBufferType, sizeof(KeyBuffer)};
  EXPECT_EQ(RZCurrentProfileEncryptionGet(&keys), RZ_SUCCESS);
  KeyInfoBuffer defaults{};
  defaults.TS = {KeyInfoBufferType, sizeof(KeyInfoBuffer)};
  defaults.Key[0].Len = 5;
  std::memcpy(defaults.Key[0].Data, "Wd9#k", 5);
  EXPECT_EQ(RZDefaultKeysSet(&defaults), RZ_SUCCESS);

  const std::string trace = trace_text();
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZCurrentProfileEncryptedGet(text, &size), RZ_SUCCESS);
  const std::string stored = rz::text::to_utf8(std::u16string_view(text, size));
  ASSERT_EQ(stored.size(), 102u);
  constexpr std::size_t kWindow = 12;
  for (std::size_t at = 0; at + kWindow <= stored.size(); ++at) {
    ASSERT_EQ(trace.find(stored.substr(at, kWindow)), std::string::npos)
        << "stored text at " << at << " in the trace";
  }
  for (const char* secret : {"harbr", "6861726272", "Wd9#k", "C0FFEE1234", "c0ffee1234"}) {
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(trace.find("String of size <103> has value <[REMOVED]>"), std::string::npos);
}

// The key code is a setting of the device that the library and the driver
// read alike: with another one both sides still agree.
class ProfileActivationOwnKeyCode : public ProfileActivationEndToEnd {
 protected:
  ProfileActivationOwnKeyCode() { ::setenv("RZ_CRYPT_CODE", "00FF00FF00FF", 1); }
  ~ProfileActivationOwnKeyCode() override { ::unsetenv("RZ_CRYPT_CODE"); }
};

TEST_F(ProfileActivationOwnKeyCode, CardStillJoins) {
  ASSERT_NO_FATAL_FAILURE(join_harbor());
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZCurrentProfileEncryptedGet(text, &size), RZ_SUCCESS);
  std::uint8_t record[76];
  EXPECT_EQ(rz::keycodec::WEPDecode(u"00FF00FF00FF", record, text), 76u);
  EXPECT_EQ(record[0], 0x77) << "not encoded with the configured key code";
}

}  // namespace
}  // namespace rz::profiles::testing
