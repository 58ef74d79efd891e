/*
 * Turns the stations audible at one moment into a scan notification. Stations pass the audibility
 * and name filters, are reduced to entry fields, are thinned out if there are too many, and are
 * laid out as bytes that are packed into words at the end. The fields only view a station's SSID,
 * so the stations must stay unchanged until the bytes are written.
 */
#include "emulator/scan_result.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "emulator/le.h"
#include "emulator/record_types.h"

namespace rz::emu {
namespace {

ScanEntryFields fields_of(const Station& s, const Levels& lv) {
  return {s.channel,
          static_cast<std::uint16_t>(lv.noise),
          static_cast<std::uint16_t>(lv.signal),
          s.address,
          s.beacon_interval,
          s.effective_capability(),
          s.ssid};
}

}  // namespace

void append_scan_entry(std::vector<std::uint8_t>& bytes, const ScanEntryFields& f) {
  // Starting from zeros supplies the padding behind a short SSID.
  std::array<std::uint8_t, kScanEntryBytes> e{};
  le::put16(e, 0, f.channel);
  le::put16(e, 2, f.noise);
  le::put16(e, 4, f.signal);
  std::copy(f.bssid.begin(), f.bssid.end(), e.begin() + 6);
  le::put16(e, 12, f.beacon_interval);
  le::put16(e, 14, f.capability);
  const std::size_t n = std::min<std::size_t>(f.ssid.size(), 32);
  le::put16(e, 16, static_cast<std::uint16_t>(n));
  std::copy_n(f.ssid.begin(), n, e.begin() + 18);
  bytes.insert(bytes.end(), e.begin(), e.end());
}

Notification scan_result_of(const std::vector<ScanEntryFields>& heard) {
  std::vector<std::size_t> kept(heard.size());
  std::iota(kept.begin(), kept.end(), std::size_t{0});
  if (kept.size() > kMaxScanEntries) {
    const auto stronger = [&](std::size_t a, std::size_t b) {
      return heard[a].signal != heard[b].signal ? heard[a].signal > heard[b].signal : a < b;
    };
    // nth_element moves the 32 strongest to the front in no particular order, and sorting their
    // indices then restores radio order. Among 33 equal signals the index tie-break drops index
    // 32.
    std::nth_element(kept.begin(), kept.begin() + kMaxScanEntries, kept.end(), stronger);
    kept.resize(kMaxScanEntries);
    std::sort(kept.begin(), kept.end());
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kept.size() * kScanEntryBytes);
  for (const std::size_t i : kept) append_scan_entry(bytes, heard[i]);
  return {rec::kScanResults, words_from_bytes(bytes)};
}

Notification build_scan_result(const Radio& radio, std::uint64_t now, std::uint16_t channel_list,
                               std::string_view ssid_filter) {
  std::vector<ScanEntryFields> heard;
  for (const Station& s : radio.stations()) {
    if (!radio.heard(s, now, channel_list)) continue;
    if (!ssid_filter.empty() && s.ssid != ssid_filter) continue;
    heard.push_back(fields_of(s, radio.levels(s, now)));
  }
  return scan_result_of(heard);
}

}  // namespace rz::emu
