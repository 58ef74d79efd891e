/*
 * Presents the host's interface to clients as the card, answering reads and writes of its records,
 * its actions and control commands. sync() runs ahead of client messages and control commands: it
 * takes the clock, then handles events, polls and scan results that are due. refresh() replaces
 * the link and, from its presence, loads or unloads the card before the configuration records are
 * shown. Live records are computed from that link and clock, so both must be current before a
 * read.
 */
#include "emulator/hostwifi/host_wifi_driver.h"

#include <cstdio>

#include "emulator/card_defaults.h"
#include "emulator/control_commands.h"
#include "emulator/driver_registration.h"
#include "emulator/hostwifi/host_records.h"
#include "emulator/key_record_text.h"
#include "emulator/log.h"
#include "emulator/record_table.h"
#include "emulator/record_types.h"
#include "emulator/uil_status.h"

namespace rz::emu::hostwifi {
namespace {

constexpr int kInstance = 1;
constexpr std::uint64_t kReconnectMs = 5000;

CardSetup host_card(const MacAddress& mac) {
  CardSetup c;
  c.mac = mac;
  char serial[13];
  std::snprintf(serial, sizeof serial, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  c.serial = serial;
  return c;
}

bool is_action_code(std::uint16_t code) {
  for (std::uint16_t a : action::kAccepted) {
    if (a == code) return true;
  }
  return false;
}

std::string port_text(std::uint16_t port) {
  switch (port) {
    case 1:
      return "1 disabled";
    case 2:
      return "2 searching";
    case 3:
      return "3 peer-to-peer";
    case 4:
      return "4 connected";
    default:
      return std::to_string(port);
  }
}

}  // namespace

RecordMap host_card_records(const MacAddress& mac) { return build_card_records(host_card(mac)); }

// The source is dereferenced here and must not be null, while a null supplicant is allowed. The
// callbacks capture this, so they depend on the object staying in place. The card has an all-zero
// address until load() takes the interface's.
HostWifiDriver::HostWifiDriver(std::unique_ptr<HostSource> source,
                               std::unique_ptr<EmulatedTime> time,
                               std::unique_ptr<Supplicant> supplicant)
    : source_(std::move(source)),
      time_(std::move(time)),
      supplicant_(std::move(supplicant)),
      configuration_(supplicant_.get(), *source_),
      card_(host_card_records(MacAddress{})),
      loaded_(card_),
      mailbox_(DriverSetup{}.mailbox_limit),
      records_(
          card_, mailbox_, no_faults_,
          [this](std::uint16_t t) {
            return host_record(t, {link_, card_, info_, now_ms_});
          },
          [this](std::uint16_t t) {
            if (t == rec::kStoredKeyText) apply_stored_key_text(card_);
            if (configuration_.takes(t)) configuration_.wrote(t);
          }) {
  info_.name = "RZZEB52" + std::to_string(kInstance);
}

HostWifiDriver::~HostWifiDriver() {
  if (!supplicant_) return;
  // Done in the body, while the source is still alive: say_notes() asks it for its description.
  supplicant_->release();
  say_notes();
}

Status HostWifiDriver::start() {
  Status registered = register_instance(kInstance, info_.bus_type, CardSetup{}.driver);
  // Runs even when the registration failed; the card is loaded here if the interface is present.
  refresh(time_->now());
  return registered;
}

// link_ must already hold the new poll, as the card takes its address from there. loaded_ keeps
// the card as it was before a client's writes and is handed to the configuration at an apply.
void HostWifiDriver::load(std::uint64_t now) {
  card_ = Card(host_card_records(link_.mac));
  loaded_ = card_;
  configuration_.reset();
  info_.loaded_at_ms = now;
  log_line(source_->describe() + ": serving the interface as the card");
}

void HostWifiDriver::unload() {
  sessions_.reset();
  mailbox_.clear();
  scan_due_.reset();
  scan_waiting_ = false;
  ++generation_;
  log_line(source_->describe() +
           ": the interface is gone; the driver is unloaded until it is back");
}

void HostWifiDriver::say_notes() {
  if (!supplicant_) return;
  for (const std::string& n : supplicant_->take_notes()) log_line(source_->describe() + ": " + n);
}

void HostWifiDriver::refresh(std::uint64_t now) {
  // Taken before link_ is replaced, as loading and unloading hang on the change between two polls.
  const bool was_present = link_.flags.present;
  link_ = source_->poll(now);
  next_poll_ = source_->next_poll(now);
  if (supplicant_) {
    // One that started after the driver is found at a later poll; not at
    // every one, as a stopped supplicant costs a reply's wait each time.
    if (!supplicant_->connected() && link_.flags.present && now >= reconnect_at_) {
      // After a failure at 12000 ms the next try comes at the first refresh from 17000 ms on.
      if (!supplicant_->connect()) reconnect_at_ = now + kReconnectMs;
    }
    // link_ was just replaced, so the supplicant's view goes in before the configuration records
    // are worked out from it.
    link_.supplicant = supplicant_->status();
    say_notes();
  }
  if (was_present && !link_.flags.present) unload();
  if (!was_present && link_.flags.present) load(now);
  if (link_.flags.present) configuration_.show(card_, link_);
}

void HostWifiDriver::post_scan_result(std::uint64_t now) {
  // Cleared first, so a request is answered once, whether the event or the deadline led here. If
  // the refresh finds the interface gone, nothing is posted.
  scan_due_.reset();
  scan_waiting_ = false;
  refresh(now);
  if (!link_.flags.present) return;
  const Words* filter = card_.stored(rec::kScanSsid);
  mailbox_.post(host_scan_result(link_, filter ? text_from_words(*filter) : std::string()));
}

void HostWifiDriver::take_events(std::uint64_t now) {
  // Read every time, so that a scan another program asked for does not pass
  // for the next one of ours.
  const bool scan_ended = source_->scan_finished();
  if (scan_waiting_ && scan_ended) {
    post_scan_result(now);
    return;
  }
  if (supplicant_ && supplicant_->take_events()) refresh(now);
}

std::uint64_t HostWifiDriver::sync() {
  now_ms_ = time_->now();
  // Events come before the deadline: a finished scan clears scan_due_, so the last check does not
  // post again. A refresh on the way also sets next_poll_ anew, and an unload drops the waiting
  // scan.
  take_events(now_ms_);
  if (next_poll_ && now_ms_ >= *next_poll_) refresh(now_ms_);
  if (scan_due_ && now_ms_ >= *scan_due_) post_scan_result(now_ms_);
  return now_ms_;
}

std::optional<std::uint64_t> HostWifiDriver::next_wakeup() {
  if (time_->is_virtual()) return std::nullopt;  // nothing happens until advanced
  if (!scan_due_) return next_poll_;
  if (!next_poll_) return scan_due_;
  return std::min(*scan_due_, *next_poll_);
}

std::span<const int> HostWifiDriver::event_fds() {
  // The span points into a member array, which the next call fills again. Descriptors of -1 are
  // left out.
  fd_count_ = 0;
  for (int fd : {source_->event_fd(), supplicant_ ? supplicant_->event_fd() : -1}) {
    if (fd >= 0) fds_[fd_count_++] = fd;
  }
  return {fds_, fd_count_};
}

void HostWifiDriver::device_message(ClientId id, std::span<const std::uint8_t> message,
                                    DeviceReply& reply) {
  const std::uint64_t now = sync();
  handle_device_message(sessions_, *this, reply_faults_, id, message, now, reply);
}

std::uint16_t HostWifiDriver::action(std::uint16_t code, std::uint64_t now) {
  if (code == action::kScan) {
    // Without the privilege to scan, the cached results still answer.
    const bool reported =
        source_->trigger_scan() == ScanStart::kStarted && source_->event_fd() >= 0;
    // A second request before the results are due triggers the interface again but keeps the first
    // deadline, so repeated requests cannot push the answer off and share one notification.
    if (!scan_due_) {
      scan_waiting_ = reported;
      // Where the scan's end will be reported, this time is a fallback for an event that does not
      // come; otherwise it is what brings the results.
      scan_due_ = now + (reported ? kScanResultsWaitMs : kScanNoticeDelayMs);
    }
    return status::kSuccess;
  }
  if (code == action::kApply) {
    const std::uint16_t s = configuration_.apply(card_, loaded_, link_);
    say_notes();
    return s;
  }
  // An accepted code that this driver does not carry out is refused; an unknown one is a failure.
  return is_action_code(code) ? status::kCommandRefused : status::kFailure;
}

// Test frames cannot be sent through the host's interface: accepted, never
// answered.
std::uint16_t HostWifiDriver::send_diag(const wire::RequestBlock&, std::uint64_t) {
  return status::kSuccess;
}

ReadReply HostWifiDriver::read_record(std::uint16_t type, std::uint16_t offered,
                                      std::uint64_t now) {
  // The record callback reads the clock from the member, not from a parameter.
  now_ms_ = now;
  return records_.read(type, offered);
}

std::uint16_t HostWifiDriver::write_record(std::uint16_t type,
                                           std::span<const std::uint16_t> data) {
  if (type == rec::kScanSsid || configuration_.takes(type)) return records_.write(type, data);
  // Reached for records a client may not write here: one that find_record() knows is refused,
  // another type gets the length status.
  return find_record(type) ? status::kCommandRefused : status::kLength;
}

std::string HostWifiDriver::status_text() const {
  const HostView v{link_, card_, info_, now_ms_};
  const Words ssid = host_record(rec::kCurrentSsid, v).value_or(Words{});
  const Words bssid = host_record(rec::kCurrentBssid, v).value_or(Words{});
  // channel[0] and quality[0] to [2] are read below, so the fallbacks must carry that many words.
  const Words channel = host_record(rec::kCurrentChannel, v).value_or(Words{0});
  const Words quality = host_record(rec::kCommunicationsQuality, v).value_or(Words{0, 0, 0});
  std::string s = "driver: host Wi-Fi, " + source_->describe() + "\n";
  s += "interface: " + std::string(link_.flags.present ? "present" : "gone") +
       (link_.flags.up ? ", up" : ", down") + (link_.flags.blocked ? ", blocked" : "") + "\n";
  s += "address: " + format_mac(link_.mac) + "\n";
  s += "port: " + port_text(host_port_status(link_)) + "\n";
  s += "network: \"" + text_from_words(ssid) + "\" " + format_mac(address_from_words(bssid)) +
       " channel " + std::to_string(channel[0]) + "\n";
  s += "quality: " + std::to_string(quality[0]) + " (signal " + std::to_string(quality[1]) +
       ", noise " + std::to_string(quality[2]) + ")\n";
  s += "scan results cached: " + std::to_string(link_.bsses.size()) + "\n";
  s += configuration_.describe() + "\n";
  if (link_.supplicant) {
    s += "supplicant state: " + link_.supplicant->wpa_state +
         (link_.supplicant->ours ? " (the driver's network)" : "") + "\n";
  }
  s += "open devices: " + std::to_string(sessions_.open_count()) + "\n";
  s += "mailbox: " + std::to_string(mailbox_.pending()) + "\n";
  return s;
}

ControlResult HostWifiDriver::control(const std::vector<std::string>& argv) {
  sync();
  if (argv.empty()) return {false, "no command"};
  if (argv[0] == "status") return {true, status_text()};
  if (argv[0] == "time") {
    return {true, std::to_string(now_ms_) + (time_->is_virtual() ? " virtual" : " real")};
  }
  if (argv[0] == "advance" && argv.size() == 2) {
    const auto ms = parse_number(argv[1], UINT32_MAX);
    if (!ms || !time_->advance(static_cast<std::uint32_t>(*ms))) {
      return {false, "advance needs virtual time and a number of ms"};
    }
    // The jump is taken in one pass: polls that would have fallen in between are not made up one
    // by one.
    sync();
    return {true, std::to_string(now_ms_)};
  }
  if (argv[0] == "quit") {
    stop_requested_ = true;
    return {true, "quitting"};
  }
  return {false, argv[0] + " is not available with the host Wi-Fi driver (status, time, quit are)"};
}

}  // namespace rz::emu::hostwifi
