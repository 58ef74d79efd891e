/*
 * Turns what the programs printed into read effects on an Op, one register and its text value at a
 * time. Registry exports are first parsed into a map of lower-cased sections and value names, and
 * the lookups then run over that map, so a missing key or value becomes a read of kNothing. JSON
 * answers and slot lists are checked for shape instead, and a false return tells the caller that
 * the answer could not be understood. Contradictions within one export go to op.problems, apart
 * from the reads.
 */
#include "tests/history/store_reads.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

namespace rz::history {
namespace {

using Json = nlohmann::json;

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char may hold.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// rzreg names HKLM in full in its exports.
std::string section_of(const std::string& key) {
  // The key must begin with "HKLM", which is cut off unchecked: "HKLM\Software\History" becomes
  // "hkey_local_machine\software\history", the form parse_export gives its section names.
  return lower("HKEY_LOCAL_MACHINE" + key.substr(std::string("HKLM").size()));
}

std::string config_value(unsigned slot) {
  char name[16];
  // Slot 4 gives "config04", already in lower case as the keys of Sections are.
  std::snprintf(name, sizeof name, "config%02u", slot);
  return name;
}

// Section (lower case) -> value name (lower case) -> value as text: a
// number in decimal, a text as it is.
using Sections = std::map<std::string, std::map<std::string, std::string>>;

// "dword:0000003c" gives "60" and a quoted text gives its contents. Other kinds of data give
// nullopt, so parse_export leaves them out. std::stoul throws when no hex digits follow, which
// parse_export catches for that line alone.
std::optional<std::string> parse_value(const std::string& data) {
  if (data.rfind("dword:", 0) == 0) return std::to_string(std::stoul(data.substr(6), nullptr, 16));
  if (data.size() < 2 || data.front() != '"' || data.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < data.size(); ++i) {
    // A backslash is dropped and the character after it taken as it stands, so "a\"b" in quotes
    // gives a"b. The bound keeps the closing quote from being taken as the escaped character.
    if (data[i] == '\\' && i + 2 < data.size()) ++i;
    text += data[i];
  }
  return text;
}

Sections parse_export(const std::string& text) {
  Sections out;
  std::istringstream in(text);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // With CRLF line ends the '\r' would otherwise stay last and hide the closing ']' or '"' that
    // the tests below look for.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = lower(line.substr(1, line.size() - 2));
      // Creates the section even if no value follows. profile_reads asks with count() whether a
      // key exists, and a key without values must still count.
      out[section];
      continue;
    }
    if (line.empty() || line.front() != '"') continue;
    // For "DriverMinor"=dword:00000041 the closing quote is at 12, so the name is the 11
    // characters from 1 and the data starts at 14.
    const std::size_t close = line.find("\"=", 1);
    if (close == std::string::npos) continue;
    try {
      if (const auto v = parse_value(line.substr(close + 2))) out[section][lower(line.substr(1, close - 1))] = *v;
    } catch (const std::exception&) {
      // A number that does not parse is no value of ours.
    }
  }
  return out;
}

// A missing section and a missing value give the same answer. The section must come in lower case
// already; only the value name is lowered here.
std::string value_or_nothing(const Sections& s, const std::string& section, const std::string& value) {
  const auto sec = s.find(section);
  if (sec == s.end()) return kNothing;
  const auto v = sec->second.find(lower(value));
  return v == sec->second.end() ? std::string(kNothing) : v->second;
}

// The profile list and the profiles' keys, read at one moment, must agree:
// every listed profile has its key holding the same name, and no key is
// left without its list entry. Slot 1's "Default" is listed before any
// program stores its key.
void profile_reads(const Sections& s, Op& op) {
  const std::string base = section_of(kProfileBaseKey);
  for (unsigned slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    const std::string listed = value_or_nothing(s, base, config_value(slot));
    // The name register follows the list entry, not the key's ConfigName, which serves only for
    // the agreement checks below.
    op.effects.push_back(read_of(name_reg(slot), listed));
    const std::string key = base + "\\" + config_value(slot);
    const bool has_key = s.count(key) != 0;
    const std::string stored = value_or_nothing(s, key, "ConfigName");
    // A channel is read only for a profile that is both listed and has its key; otherwise this
    // export says nothing about that register.
    if (!listed.empty() && has_key) {
      // A key without the value loads the channel's default.
      const std::string channel = value_or_nothing(s, key, "OwnChannel");
      op.effects.push_back(read_of(channel_reg(slot), channel.empty() ? kDefaultChannel : channel));
    }
    const std::string where = "Config" + config_value(slot).substr(6);
    if (!listed.empty() && !has_key && !(slot == kFirstSlot && listed == "Default")) {
      op.problems.push_back({"store agrees", "the list names \"" + listed + "\" as profile " + std::to_string(slot) +
                                                 " but there is no key " + where});
    } else if (!listed.empty() && has_key && stored != listed) {
      op.problems.push_back({"store agrees", "the list names \"" + listed + "\" as profile " + std::to_string(slot) +
                                                 " but its key " + where + " holds ConfigName \"" + stored + "\""});
    } else if (listed.empty() && has_key) {
      op.problems.push_back({"store agrees", "key " + where + " (ConfigName \"" + stored +
                                                 "\") is left without its list entry"});
    }
  }
  op.effects.push_back(read_of(kLoadUnloadReg, value_or_nothing(s, base, kLoadUnloadValue)));
}

void extra_reads(const Sections& s, Op& op) {
  for (const char* v : kExtraValues) op.effects.push_back(read_of(extra_reg(v), value_or_nothing(s, section_of(kExtraKey), v)));
}

// accept() runs first because parse() throws on malformed text; the caller gets nullopt instead.
std::optional<Json> parsed(const std::string& text) {
  if (!Json::accept(text)) return std::nullopt;
  return Json::parse(text);
}

// Names by slot from a JSON list of profiles; slots not listed read as empty.
bool read_named_profiles(const Json& profiles, Op& op, bool with_channels) {
  if (!profiles.is_array()) return false;
  std::map<unsigned, std::string> names;
  for (const Json& p : profiles) {
    if (!p.contains("number") || !p["number"].is_number_unsigned() || !p.contains("name")) return false;
    const unsigned n = p["number"].get<unsigned>();
    names[n] = p["name"].get<std::string>();
    // Channel reads are added while the list is walked, name reads only after every entry was
    // accepted. An entry without a channel adds no channel read.
    if (with_channels && p.contains("channel")) op.effects.push_back(read_of(channel_reg(n), std::to_string(p["channel"].get<int>())));
  }
  for (unsigned slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    // count() comes first so that operator[] is used only for slots that are there. A slot absent
    // from the answer is itself a finding: it had no profile.
    op.effects.push_back(read_of(name_reg(slot), names.count(slot) ? names[slot] : std::string(kNothing)));
  }
  return true;
}

}  // namespace

void read_export(const std::string& text, ExportScope scope, Op& op) {
  const Sections s = parse_export(text);
  // kProfiles skips the extra values, kExtra skips the profiles, and kAll takes both and the
  // driver's value. Empty text is valid input and reads every covered register as kNothing, which
  // RzregActor::export_key uses when the test's own key is missing.
  if (scope != ExportScope::kExtra) profile_reads(s, op);
  if (scope != ExportScope::kProfiles) extra_reads(s, op);
  if (scope == ExportScope::kAll) {
    op.effects.push_back(read_of(kDriverMinorReg, value_or_nothing(s, section_of(kDriverParmsKey), kDriverMinorValue)));
  }
}

std::map<std::string, std::string> registers_of_export(const std::string& text) {
  // The Op is only a carrier here: its effects become the map, and agreement problems found in the
  // export are dropped with it.
  Op op;
  read_export(text, ExportScope::kAll, op);
  std::map<std::string, std::string> out;
  for (const Effect& e : op.effects) out[e.reg] = e.values.front();
  return out;
}

bool read_profile_list(const std::string& json, Op& op) {
  const auto doc = parsed(json);
  return doc && doc->contains("profiles") && read_named_profiles((*doc)["profiles"], op, false);
}

bool read_profile_export(const std::string& json, Op& op) {
  const auto doc = parsed(json);
  return doc && doc->contains("profiles") && read_named_profiles((*doc)["profiles"], op, true);
}

bool read_profile_show(const std::string& json, unsigned slot, Op& op) {
  const auto doc = parsed(json);
  if (!doc || !doc->contains("fields")) return false;
  const Json& f = (*doc)["fields"];
  // Both fields are looked for before anything is added, so an answer lacking one leaves op
  // without half a profile.
  if (!f.contains("name") || !f.contains("channel")) return false;
  op.effects.push_back(read_of(name_reg(slot), f["name"].get<std::string>()));
  op.effects.push_back(read_of(channel_reg(slot), std::to_string(f["channel"].get<int>())));
  return true;
}

bool read_slots(const std::string& words, Op& op) {
  // word_value returns the same for a missing word and an empty one. An empty "slots=" means that
  // no slot is used, while a missing word makes the answer unreadable.
  if (words.find("slots=") == std::string::npos) return false;
  std::map<unsigned, std::string> names;
  std::istringstream in(word_value(words, "slots"));
  for (std::string item; std::getline(in, item, ',');) {
    const std::size_t colon = item.find(':');
    // The first character that is not a digit must be the first colon, with at least one digit
    // before it. "4:n12" passes; ":n12", "x4:n12" and "4" do not. Later colons belong to the name.
    if (colon == 0 || colon == std::string::npos || item.find_first_not_of("0123456789") != colon) return false;
    names[static_cast<unsigned>(std::stoul(item.substr(0, colon)))] = item.substr(colon + 1);
  }
  for (unsigned slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    op.effects.push_back(read_of(name_reg(slot), names.count(slot) ? names[slot] : std::string(kNothing)));
  }
  return true;
}

std::string word_value(const std::string& answer, const std::string& key) {
  std::istringstream in(answer);
  for (std::string w; in >> w;) {
    // Matches only at the start of a word, and the first match wins: "number" in "rc=0 number=4"
    // gives "4".
    if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
  }
  return {};
}

}  // namespace rz::history
