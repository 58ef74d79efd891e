#include "emulator/scan_result.h"

#include <algorithm>
#include <array>

#include "emulator/le.h"
#include "emulator/record_types.h"

namespace rz::emu {
namespace {

using Entry = std::array<std::uint8_t, kScanEntryBytes>;

Entry make_entry(const Station& s, const Levels& lv) {
  Entry e{};
  le::put16(e, 0, s.channel);
  le::put16(e, 2, static_cast<std::uint16_t>(lv.noise));
  le::put16(e, 4, static_cast<std::uint16_t>(lv.signal));
  std::copy(s.address.begin(), s.address.end(), e.begin() + 6);
  le::put16(e, 12, s.beacon_interval);
  le::put16(e, 14, s.effective_capability());
  const std::size_t n = std::min<std::size_t>(s.ssid.size(), 32);
  le::put16(e, 16, static_cast<std::uint16_t>(n));
  std::copy_n(s.ssid.begin(), n, e.begin() + 18);
  return e;
}

}  // namespace

Notification build_scan_result(const Radio& radio, std::uint64_t now, std::uint16_t channel_list,
                               std::string_view ssid_filter) {
  std::vector<std::uint8_t> bytes;
  std::size_t count = 0;
  for (const Station& s : radio.stations()) {
    if (count == kMaxScanEntries) break;
    if (!radio.heard(s, now, channel_list)) continue;
    if (!ssid_filter.empty() && s.ssid != ssid_filter) continue;
    const Entry e = make_entry(s, radio.levels(s, now));
    bytes.insert(bytes.end(), e.begin(), e.end());
    ++count;
  }
  return {rec::kScanResults, words_from_bytes(bytes)};
}

}  // namespace rz::emu
