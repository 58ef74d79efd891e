/*
 * Reads scenario JSON into the structs the emulator starts from, checking values on the way. The
 * text is parsed first, then read_scenario descends section by section, handing each reader a
 * value and its JSON pointer so that an error can be tied to its place. Readers begin with
 * default-constructed structs and overwrite what the document mentions. Bad values leave the
 * readers as a ScenarioError, which the public functions turn into an Error result, so callers get
 * a whole scenario or a message.
 */
#include "emulator/scenario_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "emulator/card_defaults.h"
#include "emulator/control_commands.h"
#include "emulator/json_reader.h"
#include "emulator/record_table.h"
#include "emulator/station_reader.h"

namespace rz::emu {
namespace {

using Json = nlohmann::json;
using R = JsonReader;

Identity read_identity(const R& r, const Json& v, const std::string& ptr) {
  const auto& a = r.array(v, ptr);
  // The size must be settled before the loop indexes four elements; this and later checks rely on
  // fail not returning.
  if (a.size() != 4) r.fail(ptr, "an identity is [component, variant, major, minor]");
  std::uint16_t w[4];
  for (std::size_t i = 0; i < 4; ++i) {
    w[i] = static_cast<std::uint16_t>(r.integer(a[i], R::child(ptr, i), 0, 0xFFFF));
  }
  return {w[0], w[1], w[2], w[3]};
}

// A missing role or id stays 0, but entries must be present, though the array may be empty.
CompatibilityRange read_range(const R& r, const Json& v, const std::string& ptr) {
  r.object(v, ptr);
  r.only_keys(v, ptr, {"role", "id", "entries"});
  CompatibilityRange range;
  if (const auto* m = r.member(v, "role")) {
    range.role = static_cast<std::uint16_t>(r.integer(*m, R::child(ptr, "role"), 0, 0xFFFF));
  }
  if (const auto* m = r.member(v, "id")) {
    range.id = static_cast<std::uint16_t>(r.integer(*m, R::child(ptr, "id"), 0, 0xFFFF));
  }
  const auto* entries = r.member(v, "entries");
  if (!entries) r.fail(ptr, "a range needs \"entries\": [[variant, bottom, top], ...]");
  const std::string eptr = R::child(ptr, "entries");
  r.array(*entries, eptr);
  // Role, id and 20 triples come to 2 + 20 * 3 = 62 data words.
  if (entries->size() > 20) r.fail(eptr, "a range record holds at most 20 entries");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const std::string ip = R::child(eptr, i);
    const auto& e = r.array((*entries)[i], ip);
    if (e.size() != 3) r.fail(ip, "an entry is [variant, bottom, top]");
    range.entries.push_back(
        {static_cast<std::uint16_t>(r.integer(e[0], R::child(ip, 0), 0, 0xFFFF)),
         static_cast<std::uint16_t>(r.integer(e[1], R::child(ip, 1), 0, 0xFFFF)),
         static_cast<std::uint16_t>(r.integer(e[2], R::child(ip, 2), 0, 0xFFFF))});
  }
  return range;
}

void read_identities(const R& r, const Json& v, const std::string& ptr, CardSetup& card) {
  r.object(v, ptr);
  r.only_keys(v, ptr, {"primary", "nic", "station", "driver"});
  struct Slot {
    const char* key;
    Identity CardSetup::*field;
  };
  // Each key is paired with the CardSetup member it fills. A new identity needs a row here and its
  // key in the only_keys list above, or it is either refused or ignored.
  static constexpr Slot kSlots[] = {{"primary", &CardSetup::primary},
                                    {"nic", &CardSetup::nic},
                                    {"station", &CardSetup::station},
                                    {"driver", &CardSetup::driver}};
  for (const Slot& s : kSlots) {
    if (const auto* m = r.member(v, s.key))
      card.*s.field = read_identity(r, *m, R::child(ptr, s.key));
  }
}

void read_ranges(const R& r, const Json& v, const std::string& ptr, CardSetup& card) {
  r.object(v, ptr);
  // The defaults serve only as the set of types that are compatibility ranges. Their entries are
  // not merged in: a range given in the scenario stands alone under its type.
  const auto defaults = default_ranges();
  for (const auto& [key, value] : v.items()) {
    const std::string p = R::child(ptr, key);
    // The key is wrapped in a Json value because record_type reads the type from one. If two keys
    // resolve to the same type, the one visited later replaces the earlier.
    const std::uint16_t type = r.record_type(Json(key), p);
    if (!defaults.contains(type)) r.fail(p, "record " + key + " is not a compatibility range");
    card.ranges[type] = read_range(r, value, p);
  }
}

void read_raw_records(const R& r, const Json& v, const std::string& ptr, CardSetup& card) {
  r.object(v, ptr);
  for (const auto& [key, value] : v.items()) {
    const std::string p = R::child(ptr, key);
    const std::uint16_t type = r.record_type(Json(key), p);
    const RecordRow* row = find_record(type);
    // Live and mailbox records get their contents at the moment of reading, so fixed words make
    // sense for stored ones only. The null test comes first because an unknown type has no row.
    if (!row || row->source != Source::kStored)
      r.fail(p, "record " + key + " is not stored by the card");
    const auto& words = r.array(value, p);
    // max_length is a length word, which counts the type word as well as the data. A row with
    // max_length 18 therefore takes 17 words, and the message subtracts one for the same reason.
    if (words.size() + 1 > row->max_length) {
      r.fail(p,
             "record " + key + " holds at most " + std::to_string(row->max_length - 1) + " words");
    }
    Words w;
    for (std::size_t i = 0; i < words.size(); ++i) {
      w.push_back(static_cast<std::uint16_t>(r.integer(words[i], R::child(p, i), 0, 0xFFFF)));
    }
    card.records[type] = std::move(w);
  }
}

CardSetup read_card(const R& r, const Json& v, const std::string& ptr) {
  r.object(v, ptr);
  r.only_keys(v, ptr,
              {"mac", "vendor", "features", "rates", "serial", "regulatory_domains", "channel_list",
               "cis_size", "identities", "ranges", "records", "absent"});
  CardSetup c;
  // Builds the pointer of a member, so at("mac") under "/card" names "/card/mac" in messages.
  const auto at = [&](const char* key) { return R::child(ptr, key); };
  if (const auto* m = r.member(v, "mac")) {
    c.mac = r.mac(*m, at("mac"));
    if (is_group_address(c.mac))
      r.fail(at("mac"), "the card's own address cannot be a group address");
  }
  if (const auto* m = r.member(v, "vendor"))
    c.vendor = static_cast<std::uint8_t>(r.integer(*m, at("vendor"), 0, 255));
  if (const auto* m = r.member(v, "features"))
    c.features = static_cast<std::uint16_t>(r.integer(*m, at("features"), 0, 0xFFFF));
  if (const auto* m = r.member(v, "rates"))
    c.rates = static_cast<std::uint16_t>(r.integer(*m, at("rates"), 0, 0xFFFF));
  if (const auto* m = r.member(v, "serial")) c.serial = r.string(*m, at("serial"), 12);
  if (const auto* m = r.member(v, "regulatory_domains")) {
    const auto& a = r.array(*m, at("regulatory_domains"));
    if (a.size() > 32) r.fail(at("regulatory_domains"), "at most 32 domains");
    // A given list replaces the default domains; without the clear, its values would be appended
    // to the six already there. An empty array leaves the card with none.
    c.regulatory_domains.clear();
    for (std::size_t i = 0; i < a.size(); ++i) {
      c.regulatory_domains.push_back(static_cast<std::uint8_t>(
          r.integer(a[i], R::child(at("regulatory_domains"), i), 0, 255)));
    }
  }
  // The upper bound 0x3FFF has 14 bits set, one for each of channels 1 to 14.
  if (const auto* m = r.member(v, "channel_list"))
    c.channel_list = static_cast<std::uint16_t>(r.integer(*m, at("channel_list"), 0, 0x3FFF));
  if (const auto* m = r.member(v, "cis_size"))
    c.cis_size = static_cast<std::size_t>(r.integer(*m, at("cis_size"), 64, 480));
  if (const auto* m = r.member(v, "identities")) read_identities(r, *m, at("identities"), c);
  if (const auto* m = r.member(v, "ranges")) read_ranges(r, *m, at("ranges"), c);
  if (const auto* m = r.member(v, "records")) read_raw_records(r, *m, at("records"), c);
  if (const auto* m = r.member(v, "absent")) {
    const auto& a = r.array(*m, at("absent"));
    for (std::size_t i = 0; i < a.size(); ++i)
      c.absent.push_back(r.record_type(a[i], R::child(at("absent"), i)));
  }
  return c;
}

DriverSetup read_driver(const R& r, const Json& v, const std::string& ptr) {
  r.object(v, ptr);
  r.only_keys(v, ptr,
              {"instance", "name", "mailbox_limit", "scan_delay_ms", "search_ms", "bus_type"});
  DriverSetup d;
  const auto at = [&](const char* key) { return R::child(ptr, key); };
  if (const auto* m = r.member(v, "instance"))
    d.instance = static_cast<int>(r.integer(*m, at("instance"), 1, 9));
  if (const auto* m = r.member(v, "name")) d.name = r.string(*m, at("name"), 8);
  if (const auto* m = r.member(v, "mailbox_limit"))
    d.mailbox_limit = static_cast<std::size_t>(r.integer(*m, at("mailbox_limit"), 1, 1024));
  if (const auto* m = r.member(v, "scan_delay_ms"))
    d.scan_delay_ms = static_cast<std::uint32_t>(r.integer(*m, at("scan_delay_ms"), 0, 499));
  if (const auto* m = r.member(v, "search_ms"))
    d.search_ms = static_cast<std::uint32_t>(r.integer(*m, at("search_ms"), 0, 60000));
  if (const auto* m = r.member(v, "bus_type"))
    d.bus_type = static_cast<std::uint32_t>(r.integer(*m, at("bus_type"), 0, 0xFFFF));
  return d;
}

// Splits at runs of whitespace and knows no quoting, so an argument that contains a space needs
// the array form of a command. A blank string yields no words.
std::vector<std::string> split_words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TimelineEvent read_event(const R& r, const Json& v, const std::string& ptr,
                         const std::string& origin, const JsonLines& lines) {
  r.object(v, ptr);
  r.only_keys(v, ptr, {"at_ms", "command"});
  TimelineEvent e;
  const auto* at = r.member(v, "at_ms");
  const auto* cmd = r.member(v, "command");
  if (!at || !cmd) r.fail(ptr, "an event needs \"at_ms\" and \"command\"");
  // The limit of 2^40 ms is roughly 34 years of emulated time.
  e.at_ms =
      static_cast<std::uint64_t>(r.integer(*at, R::child(ptr, "at_ms"), 0, std::int64_t{1} << 40));
  const std::string cptr = R::child(ptr, "command");
  if (cmd->is_string()) {
    e.argv = split_words(cmd->get<std::string>());
  } else {
    const auto& a = r.array(*cmd, cptr);
    for (std::size_t i = 0; i < a.size(); ++i)
      e.argv.push_back(r.string(a[i], R::child(cptr, i), 4096));
  }
  // Commands are checked at load time, so a mistake is reported against the scenario instead of
  // surfacing when the event falls due. The argv[0] test below relies on an empty argv having been
  // refused here.
  if (const Status checked = check_control_command(e.argv); !checked) {
    r.fail(cptr, checked.message());
  }
  if (e.argv[0] == "advance") r.fail(cptr, "a timeline cannot advance time");
  e.origin = origin + ":" + std::to_string(lines.line_of(cptr));
  return e;
}

Scenario read_scenario(const R& r, const Json& doc, const std::string& origin,
                       const JsonLines& lines) {
  r.object(doc, "");
  r.only_keys(doc, "", {"description", "card", "driver", "stations", "timeline"});
  Scenario s;
  if (const auto* m = r.member(doc, "description"))
    s.description = r.string(*m, "/description", 4096);
  if (const auto* m = r.member(doc, "card")) s.card = read_card(r, *m, "/card");
  if (const auto* m = r.member(doc, "driver")) s.driver = read_driver(r, *m, "/driver");
  if (const auto* m = r.member(doc, "stations")) {
    r.array(*m, "/stations");
    std::set<MacAddress> seen;
    for (std::size_t i = 0; i < m->size(); ++i) {
      const std::string p = R::child("/stations", i);
      Station st = read_station(r, (*m)[i], p);
      // insert reports false for an address already seen. Radio looks stations up by address and
      // its constructor takes the vector as it comes, so duplicates have to be caught here.
      if (!seen.insert(st.address).second)
        r.fail(R::child(p, "address"), "a second station with address " + format_mac(st.address));
      s.stations.push_back(std::move(st));
    }
  }
  if (const auto* m = r.member(doc, "timeline")) {
    r.array(*m, "/timeline");
    for (std::size_t i = 0; i < m->size(); ++i) {
      s.timeline.push_back(read_event(r, (*m)[i], R::child("/timeline", i), origin, lines));
    }
  }
  return s;
}

// Parses text; a syntax error reads "ORIGIN:LINE: reason".
Result<Json> parse_json(std::string_view text, const std::string& origin) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // The library puts its own error id and position in front; cutting at "syntax error" leaves
    // the reason, since the line is added below.
    if (const auto pos = what.find("syntax error"); pos != std::string::npos)
      what = what.substr(pos);
    // byte counts from 1 while line_at is given an offset from 0, so byte 5 becomes offset 4. The
    // test for 0 keeps the unsigned subtraction from wrapping.
    return Error{origin + ":" + std::to_string(line_at(text, e.byte > 0 ? e.byte - 1 : 0)) + ": " +
                 what};
  } catch (const Json::exception& e) {
    // The parser also stops at a number too large for any value ("1e999"),
    // with an error that carries no position.
    return Error{origin + ": " + e.what()};
  }
}

}  // namespace

Result<Scenario> parse_scenario(std::string_view text, const std::string& origin) {
  // A syntax error returns from here. The line index is then built from the same text, so that
  // pointers found while reading map to its lines.
  RZ_TRY_ASSIGN(const Json doc, parse_json(text, origin));
  const JsonLines lines(text);
  try {
    return read_scenario(JsonReader(origin, lines), doc, origin, lines);
  } catch (const ScenarioError& e) {
    return Error{e.what()};
  }
}

Result<Scenario> load_scenario_file(const std::filesystem::path& path) {
  // Binary mode leaves line endings untranslated, so the parser sees the file's bytes as they are.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path.string() + ": cannot open the scenario file: " + std::strerror(errno)};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_scenario(text.str(), path.string());
}

// Reads a lone station object by the same rules as one in a scenario. Its root pointer is empty
// and "station" stands in for a file name in messages. Clashes with existing addresses are not
// looked for here; Radio::add refuses them.
Result<Station> parse_station(std::string_view json) {
  RZ_TRY_ASSIGN(const Json doc, parse_json(json, "station"));
  const JsonLines lines(json);
  try {
    return read_station(JsonReader("station", lines), doc, "");
  } catch (const ScenarioError& e) {
    return Error{e.what()};
  }
}

}  // namespace rz::emu
