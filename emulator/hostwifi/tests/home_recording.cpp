#include "emulator/hostwifi/tests/home_recording.h"

#include "emulator/hostwifi/tests/nl80211_messages.h"

namespace rz::emu::hostwifi::testing {
namespace {

// A first byte of 02 marks a locally administered address, so none of these is a vendor's.
constexpr MacAddress kSecondAp = {0x02, 0xaa, 0xbb, 0xcc, 0x00, 0x02};
constexpr MacAddress kNeighbour = {0x02, 0x5e, 0x00, 0x00, 0x00, 0x07};
constexpr MacAddress kCafe = {0x02, 0xcf, 0x00, 0x00, 0x00, 0x01};

// The signal goes in twice: the station takes dBm, the associated scan result hundredths of it, so
// -52 becomes -5200.
RecordedPoll associated_poll(std::uint64_t at, int signal_dbm) {
  RecordedPoll p;
  p.at_ms = at;
  p.flags = {true, true, false};
  p.replies = {
      interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2437, "HomeNet"}),
      station_reply({kApMac, signal_dbm, 540, {}, 1200, 3400, 150000, 2100000, 2}),
      survey_reply({2412, -96, false}),
      survey_reply({2437, -92, true}),
      survey_reply({2462, -94, false}),
      bss_reply({kApMac,
                 2437,
                 100,
                 0x0011,
                 signal_dbm * 100,
                 {},
                 "HomeNet",
                 NL80211_BSS_STATUS_ASSOCIATED}),
      bss_reply({kSecondAp, 2462, 100, 0x0011, -7100, {}, "HomeNet", {}}),
      bss_reply({kNeighbour, 2412, 100, 0x0011, -8000, {}, "Neighbour", {}}),
      bss_reply({kCafe, 2437, 100, 0x0001, -6700, {}, "Cafe Corner", {}}),
  };
  return p;
}

}  // namespace

Recording home_recording() {
  return {"wlan0", {associated_poll(0, -52), associated_poll(3000, -58)}};
}

Status write_recording(const std::filesystem::path& path, const Recording& recording) {
  RecordingWriter w;
  RZ_TRY(w.open(path, recording.interface));
  for (const RecordedPoll& p : recording.polls) {
    w.poll(p.at_ms, p.flags);
    for (const auto& r : p.replies) w.reply(p.at_ms, r);
  }
  return w.commit();
}

}  // namespace rz::emu::hostwifi::testing
