// Activations while another program reads the driver parameter key: every
// export that program takes shows one profile's settings whole, never parts
// of two. The last activation wins.

#include <cstdio>

#include "api/profiles/tests/export_reader.h"
#include "api/profiles/tests/profile_api_fixture.h"
#include "tests/support/child_process.h"

namespace rz::profiles::testing {
namespace {

constexpr std::size_t kMoments = 12;
constexpr char kDriverKeyPath[] = "Comm\\RZZEB521\\Parms";

struct Side {
  const char16_t* name;
  std::int32_t channel;
  const char16_t* network;
  std::int32_t port_type;
  std::int32_t power_management;
  std::int32_t create_ibss;
};
constexpr Side kSides[] = {{u"Alpha", 3, u"alpha-net", 1, 0, 0},
                           {u"Bravo", 11, u"bravo-net", 3, 1, 1}};

std::string dword(std::int32_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(v));
  return text;
}

std::string quoted(const char16_t* text) {
  return "\"" + rz::text::narrow(std::u16string_view(text)) + "\"";
}

// The driver key's values that an activation of side writes.
std::map<std::string, std::string> written_by(const Side& side) {
  return {{"ConfigName", quoted(side.name)},
          {"OwnChannel", dword(side.channel)},
          {"DesiredSSID", quoted(side.network)},
          {"PortType", dword(side.port_type)},
          {"PMEnabled", dword(side.power_management)},
          {"CreateIBSS", dword(side.create_ibss)}};
}

bool shows(const RegistryMoment& moment, const Side& side) {
  const auto key = moment.find(kDriverKeyPath);
  if (key == moment.end()) return false;
  const auto& values = key->second;
  for (const auto& [name, value] : written_by(side)) {
    const auto found = values.find(name);
    if (found == values.end() || found->second != value) return false;
  }
  return true;
}

class ActivationReaders : public ProfileApiTest {
 protected:
  void SetUp() override {
    ProfileApiTest::SetUp();
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
    for (const Side& side : kSides) {
      std::uint32_t h = 0;
      ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
      set_name(side.name);
      const std::u16string network = side.network;
      ASSERT_EQ(RZCurrentProfileChannelSet(side.channel), RZ_SUCCESS);
      ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(network.c_str(),
                                                static_cast<std::uint32_t>(network.size())),
                RZ_SUCCESS);
      ASSERT_EQ(RZCurrentProfilePortTypeSet(side.port_type), RZ_SUCCESS);
      ASSERT_EQ(RZCurrentProfilePMEnabledSet(side.power_management), RZ_SUCCESS);
      ASSERT_EQ(RZCurrentProfileCreateIBSSSet(side.create_ibss), RZ_SUCCESS);
      ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
      handles_.push_back(h);
    }
  }
  void Activate(std::size_t side) {
    std::uint32_t out = 0;
    ASSERT_EQ(RZCurrentProfileGet(handles_[side]), RZ_SUCCESS);
    ASSERT_EQ(RZActiveProfileSet(&out), RZ_SUCCESS);
  }
  std::vector<std::uint32_t> handles_;
};

TEST_F(ActivationReaders, AReaderSeesOneActivationWholeNeverPartsOfTwo) {
  Activate(0);
  ExportReader reader(std::string("HKLM\\") + kDriverKeyPath);
  std::size_t activations = 1;
  while (reader.count() < kMoments) ExportReader::paced([&] { Activate(activations++ % 2); });
  const auto moments = reader.stop();

  std::size_t mixed = 0;
  for (const RegistryMoment& m : moments) {
    if (shows(m, kSides[0]) || shows(m, kSides[1])) continue;
    if (++mixed == 1) {
      std::string dump;
      for (const auto& [key, values] : m) {
        for (const auto& [name, value] : values) dump += "  " + name + "=" + value + "\n";
      }
      ADD_FAILURE() << "a moment with parts of two activations:\n" << dump;
    }
  }
  EXPECT_EQ(mixed, 0u) << "of " << moments.size() << " moments, " << activations << " activations";
  // The last activation is what the key holds.
  const auto last = rz::testing::run_program(
      rz::testing::command("rzreg", {"export", std::string("HKLM\\") + kDriverKeyPath}));
  EXPECT_TRUE(shows(parse_export(last.out), kSides[(activations - 1) % 2])) << last.out;
}

}  // namespace
}  // namespace rz::profiles::testing
