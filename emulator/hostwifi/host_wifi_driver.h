#pragma once
// The driver behind the management device when the records come from the
// machine's own Wi-Fi interface: the same request handling, sessions and
// record framing as the card emulator, a card of its own (identity and
// ranges the library accepts, the interface's MAC address), and live
// records mapped from the host link. With a wpa_supplicant link, the
// configuration records an activation writes are taken and an apply makes
// them the supplicant's network (host_configuration.h); without one (a
// replay) writes and configuration actions are refused. The scan SSID is
// always taken: it is the filter of this driver's own scan results. While
// the interface is gone the driver is unloaded; it loads again when the
// interface comes back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "emulator/card.h"
#include "emulator/device_driver.h"
#include "emulator/emulated_time.h"
#include "emulator/hostwifi/host_configuration.h"
#include "emulator/hostwifi/host_source.h"
#include "emulator/hostwifi/supplicant.h"
#include "emulator/live_records.h"
#include "emulator/mailbox.h"
#include "emulator/record_service.h"
#include "emulator/reply_faults.h"
#include "emulator/request_dispatch.h"
#include "emulator/sessions.h"
#include "platform/base/result.h"

namespace rz::emu::hostwifi {

// From a scan action to its result notification when the source cannot
// tell when a scan ends (the library reads the mailbox 500 ms after asking).
inline constexpr std::uint64_t kScanNoticeDelayMs = 200;
// The longest wait for the kernel to report the end of the scan asked for;
// the notice then carries that scan's results.
inline constexpr std::uint64_t kScanResultsWaitMs = 420;

class HostWifiDriver : public DeviceDriver, private DriverBackend {
 public:
  // supplicant: nullptr for a driver that takes no configuration.
  HostWifiDriver(std::unique_ptr<HostSource> source, std::unique_ptr<EmulatedTime> time,
                 std::unique_ptr<Supplicant> supplicant = nullptr);
  // Gives the supplicant back what the driver changed.
  ~HostWifiDriver() override;

  // Registers the driver instance and takes the first look at the link.
  // An error when registering failed (the driver still runs).
  Status start();

  std::uint64_t sync() override;
  std::optional<std::uint64_t> next_wakeup() override;
  bool device_available() const override { return link_.flags.present; }
  std::uint64_t device_generation() const override { return generation_; }
  void device_opened(ClientId id) override { sessions_.opened(id); }
  void device_closed(ClientId id) override { sessions_.closed(id); }
  void device_message(ClientId id, std::span<const std::uint8_t> message,
                      DeviceReply& reply) override;
  ControlResult control(const std::vector<std::string>& argv) override;
  bool stop_requested() const override { return stop_requested_; }
  std::span<const int> event_fds() override;

  const HostLink& link() const { return link_; }

 private:
  bool card_present() const override { return true; }
  std::uint16_t action(std::uint16_t code, std::uint64_t now_ms) override;
  std::uint16_t send_diag(const wire::RequestBlock& block, std::uint64_t now_ms) override;
  ReadReply read_record(std::uint16_t type, std::uint16_t offered_length,
                        std::uint64_t now_ms) override;
  std::uint16_t write_record(std::uint16_t type, std::span<const std::uint16_t> data) override;

  void refresh(std::uint64_t now_ms);
  void load(std::uint64_t now_ms);
  void unload();
  void post_scan_result(std::uint64_t now_ms);
  // Reads what the supplicant and the source sent; refreshes the link when
  // that changed it.
  void take_events(std::uint64_t now_ms);
  void say_notes();
  std::string status_text() const;

  std::unique_ptr<HostSource> source_;
  std::unique_ptr<EmulatedTime> time_;
  std::unique_ptr<Supplicant> supplicant_;
  HostConfiguration configuration_;
  HostLink link_;
  Card card_;
  Card loaded_;  // the card as the last load made it
  Mailbox mailbox_;
  Sessions sessions_;
  RecordFaults no_faults_;
  ReplyFaults reply_faults_;
  DriverInfo info_;
  RecordService records_;
  std::optional<std::uint64_t> next_poll_;
  std::optional<std::uint64_t> scan_due_;
  bool scan_waiting_ = false;  // for the kernel's report of the scan's end
  std::uint64_t reconnect_at_ = 0;  // the next poll that looks for the supplicant
  std::uint64_t now_ms_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_requested_ = false;
  int fds_[2] = {-1, -1};
  std::size_t fd_count_ = 0;
};

// The card this driver shows for an interface with that address.
RecordMap host_card_records(const MacAddress& mac);

}  // namespace rz::emu::hostwifi
