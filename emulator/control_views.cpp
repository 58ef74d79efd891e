// Control commands that show state: status, time, stations, record, mailbox.
#include <cstdio>

#include "emulator/control_handlers.h"
#include "emulator/driver_settings.h"
#include "emulator/record_name.h"
#include "emulator/record_table.h"
#include "emulator/record_types.h"
#include "platform/text/wide_string.h"

namespace rz::emu::ctl {
namespace {

// The status is used directly as the index: 0 is "idle", 4 is "connected", and anything from 6 up
// gives "?" instead of reading past the table.
const char* port_name(std::uint16_t s) {
  static constexpr const char* kNames[] = {"idle",         "disabled",  "searching",
                                           "peer-to-peer", "connected", "out of range"};
  return s < std::size(kNames) ? kNames[s] : "?";
}

std::string hex_words(const Words& w) {
  std::string out;
  // Room for a space, four hexadecimal digits and the ending zero, six bytes in all. The words 1
  // and 0x2F come out as "0001 002F".
  char buf[8];
  for (std::size_t i = 0; i < w.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%04X", i ? " " : "", w[i]);
    out += buf;
  }
  return out;
}

std::string holder_text(const Sessions& s) {
  if (!s.holder()) return "nobody";
  // The control interface holds the driver under a reserved holder value, which has to be tested
  // before the value is printed as a device number.
  if (*s.holder() == kControlHolder) return "the control interface";
  return "device " + std::to_string(*s.holder());
}

// Names come out in table order, whatever order they were set in: a mask with the station and
// driver range flags gives "driver-range station-firmware". No known flag gives "none".
std::string incompatible_text(std::uint8_t mask) {
  struct Bit {
    Incompatibility bit;
    const char* name;
  };
  static constexpr Bit kBits[] = {{Incompatibility::kDriverRange, "driver-range"},
                                  {Incompatibility::kDriverIdentity, "driver-identity"},
                                  {Incompatibility::kStation, "station-firmware"},
                                  {Incompatibility::kPrimary, "primary-firmware"}};
  std::string out;
  for (const Bit& b : kBits) {
    if (mask & static_cast<std::uint8_t>(b.bit))
      out += (out.empty() ? "" : " ") + std::string(b.name);
  }
  return out.empty() ? "none" : out;
}

std::string faults_text(Emulator& e) {
  const ReplyFaults& f = e.reply_faults();
  std::string out = "delay " + std::to_string(f.delay_ms) + " ms, drop next " +
                    std::to_string(f.drop_next) + ", malformed next " +
                    std::to_string(f.malformed_next) + " (" + malformed_name(f.malformed_kind) +
                    "); dropped " + std::to_string(f.dropped) + ", malformed " +
                    std::to_string(f.malformed) + "\n";
  // A record can have a forced status, a forced length or both, so each is tested by itself. The
  // values are printed in decimal.
  for (const auto& [type, fault] : e.driver().faults().all()) {
    out += "  forced " + describe_record_type(type);
    if (fault.status) out += " status " + std::to_string(*fault.status);
    if (fault.length) out += " length " + std::to_string(*fault.length);
    out += "\n";
  }
  return out;
}

std::string link_text(Emulator& e) {
  const Association& link = e.driver().link();
  char buf[160];
  std::snprintf(buf, sizeof buf, "port: %u %s\n", link.port_status(),
                port_name(link.port_status()));
  std::string out = buf;
  if (link.connected()) {
    out += "network: \"" + link.ssid() + "\" bssid " +
           (link.bssid() ? format_mac(*link.bssid()) : std::string("none")) + " channel " +
           std::to_string(link.channel()) + "\n";
  }
  const auto q = e.driver().live(rec::kCommunicationsQuality, e.now());
  if (q && q->size() == 3) {
    std::snprintf(buf, sizeof buf, "quality: %u (signal %u, noise %u)\n", (*q)[0], (*q)[1],
                  (*q)[2]);
    out += buf;
  }
  out += std::string("encryption: ") +
         (e.driver().card().word(rec::kEncryptionEnabled) ? "on" : "off") + "\n";
  return out;
}

}  // namespace

ControlResult status(Emulator& e, Args) {
  DriverModel& d = e.driver();
  std::string out;
  out += std::string("card: ") + (d.card_present() ? "inserted" : "ejected") + "\n";
  out += std::string("driver: ") + (e.device_available() ? "loaded" : "unloaded") + " (" +
         rz::text::to_utf8(parameter_key_path(e.scenario().driver.instance)) + ")\n";
  out += "time: " + std::to_string(e.now()) + " ms" + (e.is_virtual() ? " (virtual)" : "") + "\n";
  // Port, network, quality and encryption are shown only while the device is available; the other
  // lines appear in every state.
  if (e.device_available()) out += link_text(e);
  out += "devices: " + std::to_string(d.sessions().open_count()) + " open, held by " +
         holder_text(d.sessions()) + "\n";
  out += "mailbox: " + std::to_string(d.mailbox().pending()) + " pending (limit " +
         std::to_string(d.mailbox().limit()) + ", " + std::to_string(d.mailbox().dropped()) +
         " dropped)\n";
  out += "incompatible: " + incompatible_text(e.incompatible()) + "\n";
  out += "faults: " + faults_text(e);
  out += "settings:\n" + describe_settings(d.settings());
  return {true, out};
}

ControlResult time(Emulator& e, Args) {
  return {true, std::to_string(e.now()) + (e.is_virtual() ? " virtual" : " real")};
}

ControlResult stations(Emulator& e, Args) {
  std::string out;
  // Read once, so all stations in the listing are judged against the same channel list.
  const std::uint16_t channels = e.driver().card().word(rec::kChannelList);
  for (const Station& s : e.radio().stations()) {
    // Levels are worked out for the present moment, so two listings of the same station can differ
    // as time moves on.
    const Levels lv = e.radio().levels(s, e.now());
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s %-4s ch %2u signal %3d noise %3d %s \"%s\" \"%s\"\n",
                  format_mac(s.address).c_str(),
                  s.kind == StationKind::kAccessPoint ? "ap" : "peer", s.channel, lv.signal,
                  lv.noise, e.radio().heard(s, e.now(), channels) ? "heard" : "silent",
                  s.ssid.c_str(), s.name.c_str());
    out += buf;
  }
  return {true, out};
}

// Picks one of three sources: the front of the mailbox, a value computed now, or the card's stored
// record. Having no value at all is an error, while an empty value is a valid record without data.
ControlResult record(Emulator& e, Args a) {
  const auto type = parse_record_type(a[0]);
  if (!type) return {false, "\"" + a[0] + "\" is not a record type"};
  DriverModel& d = e.driver();
  std::optional<Words> w;
  // Differs from the requested type only for the mailbox, where the answer is labelled with the
  // type of the pending notification.
  std::uint16_t shown_type = *type;
  if (*type == rec::kMailbox) {
    if (!d.mailbox().queue().empty()) {
      // Looks at the oldest notification without taking it out, so repeating the command shows the
      // same one until something else removes it.
      shown_type = d.mailbox().queue().front().type;
      w = d.mailbox().queue().front().data;
    } else {
      // An empty mailbox is no failure: the value is present but has no words, so it is shown with
      // length 1.
      w = Words{};
    }
  } else if (const RecordRow* row = find_record(*type); row && row->source == Source::kLive) {
    w = d.live(*type, e.now());
  } else {
    // Types that the record table does not list also come here, since find_record gives null for
    // them.
    w = d.card().readable(*type);
  }
  if (!w) return {false, describe_record_type(*type) + ": the card has no such record"};
  // The length shown is the number of data words plus one: three words show as length 4.
  return {true, describe_record_type(shown_type) + " length " + std::to_string(w->size() + 1) +
                    (w->empty() ? "" : ": " + hex_words(*w))};
}

ControlResult mailbox(Emulator& e, Args) {
  std::string out;
  // Walks the queue without removing anything and uses the same length rule as record.
  for (const Notification& n : e.driver().mailbox().queue()) {
    out += describe_record_type(n.type) + " length " + std::to_string(n.data.size() + 1) + "\n";
  }
  return {true, out};
}

}  // namespace rz::emu::ctl
