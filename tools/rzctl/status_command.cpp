// rzctl status: the driver, the card and the link in one view.

#include <chrono>
#include <cstdio>
#include <map>

#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/compat_check.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/radio_status.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/station_names.h"

namespace rzctl {
namespace {

// The longest wait for the access point's name; ask_station_names returns sooner once the station
// has answered.
constexpr auto kNameWait = std::chrono::milliseconds(300);
// What "--fields common" shows: what one asks of the link most.
constexpr std::string_view kCommonFields = "driver.state,network,channel,quality.signal_dbm,ap_name";

struct IdentityRead {
  const char* name;
  RZRESULT (*get)(IdentityBuffer*);
};
// The names are both the keys of "identities" in the JSON and the strings print_status passes to
// version(), so a renamed row changes the output and turns its printed version into "-".
constexpr IdentityRead kIdentities[] = {
    {"primary", RZPRIIdentityGet},
    {"station", RZSTAIdentityGet},
    {"nic", RZNICIdentityGet},
    {"driver", RZDRVIdentityGet},
};

// An empty optional, or a component absent from identities, means the value was not read. It
// becomes null in the JSON and "-" or nothing in the text.
struct CardStatus {
  std::optional<RadioStatus> radio;
  CompatReport compat;
  std::optional<Mac> mac;
  std::optional<std::string> serial;
  std::map<std::string, IdentityBuffer> identities;
  LinkReading link;
  std::optional<std::string> ap_name;
};

// The connection's own code decides first, as there is no radio reading without a connection. A
// connected session whose radio status could not be read also counts as "not loaded", and an
// incompatible radio is reported as such before ready() is asked.
const char* driver_state(const Session& s, const CardStatus& c) {
  if (!s.connected()) return s.result() == RZ_INCOMPATIBLE ? "incompatible" : "not loaded";
  if (!c.radio) return "not loaded";
  if (c.radio->incompatible()) return "incompatible";
  return c.radio->ready() ? "ready" : "not ready";
}

std::optional<std::string> read_serial() {
  std::uint8_t bytes[13] = {};
  std::uint32_t size = 12;
  if (RZNICSerialNumberGet(bytes, &size) != RZ_SUCCESS) return std::nullopt;
  std::string s(reinterpret_cast<const char*>(bytes), size);
  // Cuts the serial at its first zero byte: "AB12" followed by zeros gives "AB12". With no zero
  // byte find returns npos and substr keeps the whole string.
  return s.substr(0, s.find('\0'));
}

// ask_name: the access point's name too, which waits for the station's
// answer to a test frame (most of a status's time; scripts that poll leave
// it out).
CardStatus read_status(const Session& session, bool ask_name) {
  CardStatus c;
  // Checked before the connection test, so the report has a compatibility result even when the
  // driver cannot be reached. The other members then stay unset.
  c.compat = check_compatibility(session);
  if (!session.connected()) return c;
  c.radio = read_radio_status();
  Mac mac{};
  if (RZOwnMACAddressGet(mac.data()) == RZ_SUCCESS) c.mac = mac;
  c.serial = read_serial();
  for (const IdentityRead& id : kIdentities) {
    IdentityBuffer b{};
    // The buffer carries its type and size in TS, set afresh for each call. A component whose call
    // fails is left out of the map without ending the status.
    b.TS = {IdentityBufferType, sizeof b};
    if (id.get(&b) == RZ_SUCCESS) c.identities[id.name] = b;
  }
  c.link = read_link();
  const LinkState state = link_state(c.link);
  // Only these two port states have an access point to ask, the same two that current_access_point
  // accepts for a scan.
  if (ask_name && (state.port_status == 4 || state.port_status == 6)) {
    const Mac ap[] = {state.bssid};
    const auto names = ask_station_names(ap, kNameWait);
    if (const auto it = names.find(state.bssid); it != names.end()) c.ap_name = it->second;
  }
  return c;
}

Json identity_json(const IdentityBuffer& b) {
  return {{"component", b.ComponentId}, {"variant", b.Variant}, {"major", b.Major},
          {"minor", b.Minor}};
}

// Readings that are missing become null rather than being left out, so a script finds the same
// driver and card keys with or without a driver.
Json status_json(const Session& s, const CardStatus& c) {
  Json j;
  j["driver"] = {{"state", driver_state(s, c)},
                 {"name", c.radio ? Json(json_text(c.radio->driver_name)) : Json(nullptr)},
                 {"radio_on", c.radio ? Json(c.radio->radio_on()) : Json(nullptr)}};
  j["driver"]["error"] = s.connected() ? Json(nullptr) : Json(s.why());
  j["compatibility"] = compat_json(c.compat);
  Json card;
  card["mac"] = c.mac ? Json(mac_text(c.mac->data())) : Json(nullptr);
  card["serial"] = c.serial ? Json(json_text(*c.serial)) : Json(nullptr);
  Json ids = Json::object();
  for (const IdentityRead& id : kIdentities) {
    const auto it = c.identities.find(id.name);
    ids[id.name] = it == c.identities.end() ? Json(nullptr) : identity_json(it->second);
  }
  card["identities"] = ids;
  j["card"] = card;
  const Json link = link_json(c.link);
  // The link's values go in at the top level, where kCommonFields looks for network and channel. A
  // link key named like one set above would replace it.
  for (const auto& [key, value] : link.items()) j[key] = value;
  j["ap_name"] = c.ap_name ? Json(air_json_text(*c.ap_name)) : Json(nullptr);
  return j;
}

void line(const char* label, const std::string& value) {
  std::printf("%-15s %s\n", label, value.c_str());
}

// Major 8, minor 10, variant 1 gives "8.10 (variant 1)"; a component that did not answer gives
// "-".
std::string version(const CardStatus& c, const char* which) {
  const auto it = c.identities.find(which);
  if (it == c.identities.end()) return "-";
  return std::to_string(it->second.Major) + "." + std::to_string(it->second.Minor) +
         " (variant " + std::to_string(it->second.Variant) + ")";
}

void print_compat(const CompatReport& r) {
  std::string text = r.word();
  for (const Mismatch& m : r.mismatches) text += "; " + m.detail;
  line("Compatibility:", text);
}

void print_link(const CardStatus& c) {
  const LinkReading& l = c.link;
  // True only when the port status was read, so code guarded by it may dereference l.port_status.
  const bool linked = l.port_status && has_link(*l.port_status);
  line("Port:", l.port_status ? std::string(port_words(*l.port_status)) + " (" +
                                    std::to_string(*l.port_status) + ")"
                              : "-");
  std::string network = linked && l.ssid ? terminal_text(*l.ssid) : "-";
  // A name that was read but is empty differs from one that is not known, which stays "-".
  if (linked && l.ssid && l.ssid->empty()) network = "(a network without a name)";
  line("Network:", network);
  std::string ap = linked && l.bssid && *l.port_status != 3 ? mac_text(l.bssid->data()) : "-";
  if (c.ap_name) ap += " (" + terminal_text(*c.ap_name) + ")";
  line("Access point:", ap);
  line("Channel:", l.channel ? std::to_string(*l.channel) : "-");
  line("Encryption:", l.encryption ? (*l.encryption ? "On" : "Off") : "-");
  // Quality is shown only with a link and a reading. Comparing an unset port_status with
  // kPortPeerToPeer is false, so an unread port ends in the plain "-" below.
  if (linked && l.quality) {
    const Quality& q = *l.quality;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%u %s, level %u, signal %d dBm, noise %d dBm", q.quality,
                  quality_grade(q.quality), q.level, q.signal_dbm, q.noise_dbm);
    line("Link quality:", buf);
  } else if (l.port_status == kPortPeerToPeer) {
    line("Link quality:", "- (peer-to-peer: no access point to measure)");
  } else {
    line("Link quality:", "-");
  }
}

void print_status(const Session& s, const CardStatus& c) {
  std::string driver = driver_state(s, c);
  if (c.radio && !c.radio->driver_name.empty()) driver += " (" + terminal_text(c.radio->driver_name) + ")";
  if (c.radio) driver += c.radio->radio_on() ? ", radio on" : ", radio off";
  line("Driver:", driver);
  print_compat(c.compat);
  // The driver and compatibility lines above hold without a connection; everything below comes
  // from the card.
  if (!s.connected()) return;
  std::string card = c.mac ? mac_text(c.mac->data()) : "-";
  if (c.serial) card += ", serial " + terminal_text(*c.serial);
  line("Card:", card);
  line("Firmware:", "primary " + version(c, "primary") + ", station " + version(c, "station"));
  line("Driver version:", version(c, "driver"));
  print_link(c);
}

}  // namespace

int run_status(const Invocation& call) {
  Session session;
  const CardStatus c = read_status(session, !call.flag("--no-ap-name"));
  // An empty result means no reading was printed and leaves the plain view to print_status; a code
  // other than kExitOk ends the command.
  const auto printed = print_reading(call, status_json(session, c), nullptr, kCommonFields);
  if (printed && *printed != kExitOk) return *printed;
  if (!printed) print_status(session, c);
  std::fflush(stdout);
  // The status is printed and flushed first, so a missing driver still gives a full report before
  // the command returns no_driver's code.
  if (!session.connected()) return no_driver(call, session.why());
  return kExitOk;
}

}  // namespace rzctl
