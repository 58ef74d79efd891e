/*
 * Runs one scan at a time: start fixes the SSID filter and schedules finish, which builds the
 * result at the due time, counts its entries and posts it. running_ links the two steps.
 */
#include "emulator/scanner.h"

#include "emulator/record_types.h"
#include "emulator/scan_result.h"

namespace rz::emu {

void Scanner::start(std::uint64_t now, std::uint32_t delay_ms) {
  if (running_) return;
  running_ = true;
  const Words* filter_record = card_.stored(rec::kScanSsid);
  // The fallback depends on the record being absent, not on its text being empty: a stored scan
  // SSID of length 0 still wins and filters nothing.
  if (!filter_record) filter_record = card_.stored(rec::kDesiredSsid);
  const std::string filter = filter_record ? text_from_words(*filter_record) : std::string();
  tallies_.add(kTxScans);
  scheduler_.at(now + delay_ms, EventGroup::kDriver,
                [this, filter, due = now + delay_ms] { finish(filter, due); });
}

void Scanner::finish(const std::string& filter, std::uint64_t now) {
  if (!running_) return;
  running_ = false;
  // Unlike the filter, the channel list is read when the scan ends.
  const std::uint16_t channels = card_.word(rec::kChannelList);
  // A card with its radio switched off hears nobody.
  Notification result = link_.port_status() == kPortDisabled
                            ? Notification{rec::kScanResults, {}}
                            : build_scan_result(radio_, now, channels, filter);
  // Turns words back into entries: 75 words are 150 bytes, so 3 entries. It must come before the
  // move, which gives the data away.
  tallies_.add(kRxScanEntries, static_cast<std::uint32_t>(result.data.size() * 2 / 50));
  mailbox_.post(std::move(result));
}

}  // namespace rz::emu
