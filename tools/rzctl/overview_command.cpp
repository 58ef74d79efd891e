// rzctl with no command: the driver, the network, the signal and the
// current profile, four lines for a quick look.

#include <cstdio>
#include <string>

#include "tools/rzctl/commands.h"
#include "tools/rzctl/link_events.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/radio_status.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"

namespace rzctl {
namespace {

void line(const char* label, const std::string& value) {
  std::printf("%-9s %s\n", label, value.c_str());
}

std::string driver_text(const std::optional<RadioStatus>& radio) {
  if (!radio) return "not loaded";
  std::string text = radio->incompatible() ? "incompatible" : radio->ready() ? "ready" : "not ready";
  if (!radio->driver_name.empty()) text += " (" + terminal_text(radio->driver_name) + ")";
  return text + (radio->radio_on() ? ", radio on" : ", radio off");
}

std::string network_text(const LinkReading& l) {
  const bool linked = l.port_status && has_link(*l.port_status);
  std::string text = l.port_status ? port_words(*l.port_status) : "-";
  if (!linked || !l.ssid) return text;
  text = l.ssid->empty() ? "(a network without a name)" : terminal_text(*l.ssid);
  if (l.channel) text += ", channel " + std::to_string(*l.channel);
  return text;
}

std::string signal_text(const LinkReading& l) {
  if (!l.quality) return "-";
  const Quality& q = *l.quality;
  return std::to_string(q.signal_dbm) + " dBm, quality " + std::to_string(q.quality) + " (" +
         quality_grade(q.quality) + ")";
}

std::string profile_text() {
  if (!store_usable()) return "- (the profile store cannot be read)";
  const std::uint32_t n = current_profile_number();
  if (n == 0) return "-";
  return std::to_string(n) + " " + terminal_text(profile_name(n).value_or(""));
}

}  // namespace

int run_overview(const Invocation& call) {
  Session session;
  const std::optional<RadioStatus> radio =
      session.connected() ? read_radio_status() : std::nullopt;
  line("Driver:", driver_text(radio));
  if (session.connected()) {
    const LinkReading l = read_link();
    line("Network:", network_text(l));
    line("Signal:", signal_text(l));
  }
  line("Profile:", profile_text());
  std::printf("\n\"rzctl help\" lists the commands; \"rzctl status\" shows the details.\n");
  std::fflush(stdout);
  if (!session.connected()) return no_driver(call, session.why());
  return kExitOk;
}

}  // namespace rzctl
