// rz_history_client: a program that keeps librzapi loaded for the whole
// history test, as a profile editor or any other application does, and
// acts on the profile store and the card when told. It uses nothing but
// rzapi.h. One command per line on standard input, one answer line each:
//
//   list                   slots=1:Default,2:n12,...
//   add NAME CHANNEL       rc=R number=N channel=C      (full: no free slot in memory)
//   edit N CHANNEL         slots=... rc=R number=M name=X channel=C   (absent: N not listed)
//   rename-current NAME L  rc=R number=N channel=C      (skip number=N: the current one is below L)
//
// Numbers after a store are those the profile was stored under.
//   delete N               slots=... rc=R               (absent: N not listed; read again after)
//   identity               rc=R minor=M
//   card-get               rc=R channel=C
//   card-set CHANNEL       rc=R
//   quit
//
// Names are plain ASCII words. "list", "edit" and "delete" read the store
// afresh (RZInitializeProfiles) first; the others work on the library's
// memory as it is, so this process's view lives on between commands.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "rzapi.h"

namespace {

constexpr std::uint32_t kTextUnits = 256;
constexpr std::uint32_t kLastProfile = 14;

std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string narrow(const RZCHAR* text, std::uint32_t size) {
  std::string out;
  for (std::uint32_t i = 0; i < size && text[i] != 0; ++i) out += static_cast<char>(text[i] & 0xff);
  return out;
}

std::string config_name(std::uint32_t n) {
  RZCHAR text[kTextUnits + 1] = {};
  std::uint32_t size = kTextUnits;
  return RZConfigNameGet(n, text, &size) == RZ_SUCCESS ? narrow(text, size) : std::string();
}

// The profiles as the library's memory lists them: "1:Default,2:n12".
std::string slots() {
  std::string out;
  std::uint32_t h = 0;
  for (RZRESULT rc = RZFirstProfileHandleGet(&h); rc == RZ_SUCCESS && h != 0; rc = RZNextProfileHandleGet(h, &h)) {
    if (!out.empty()) out += ',';
    out += std::to_string(h) + ":" + config_name(h);
    if (h >= kLastProfile) break;
  }
  return out;
}

bool listed(std::uint32_t n) {
  std::uint32_t h = 0;
  for (RZRESULT rc = RZFirstProfileHandleGet(&h); rc == RZ_SUCCESS && h != 0; rc = RZNextProfileHandleGet(h, &h)) {
    if (h == n) return true;
    if (h >= kLastProfile) break;
  }
  return false;
}

std::uint32_t current_number() {
  std::uint32_t n = 0;
  return RZCurrentProfileNumberGet(&n) == RZ_SUCCESS ? n : 0;
}

std::int32_t record_channel() {
  std::int32_t c = -1;
  RZCurrentProfileChannelGet(&c);
  return c;
}

std::string record_name() {
  RZCHAR text[kTextUnits + 1] = {};
  std::uint32_t size = kTextUnits;
  return RZCurrentProfileNameGet(text, &size) == RZ_SUCCESS ? narrow(text, size) : std::string();
}

RZRESULT set_name(const std::string& name) {
  const std::u16string w = widen(name);
  return RZCurrentProfileNameSet(w.c_str(), static_cast<std::uint32_t>(w.size()));
}

using Words = std::vector<std::string>;

std::string list(const Words&) {
  RZInitializeProfiles();
  return "slots=" + slots();
}

std::string add(const Words& w) {
  std::uint32_t n = 0;
  if (RZProfileIns(&n) != RZ_SUCCESS) return "full";
  set_name(w.at(1));
  RZCurrentProfileChannelSet(std::stoi(w.at(2)));
  const RZRESULT rc = RZCurrentProfileSet();
  return "rc=" + std::to_string(rc) + " number=" + std::to_string(current_number()) +
         " channel=" + std::to_string(record_channel());
}

std::string edit(const Words& w) {
  const std::uint32_t n = static_cast<std::uint32_t>(std::stoul(w.at(1)));
  RZInitializeProfiles();
  const std::string seen = "slots=" + slots();
  if (!listed(n)) return "absent " + seen;
  RZCurrentProfileGet(n);
  const std::string name = record_name();
  const std::int32_t loaded = record_channel();
  RZCurrentProfileChannelSet(std::stoi(w.at(2)));
  const RZRESULT rc = RZCurrentProfileSet();
  return seen + " rc=" + std::to_string(rc) + " number=" + std::to_string(current_number()) + " name=" + name +
         " channel=" + std::to_string(loaded);
}

std::string rename_current(const Words& w) {
  const std::uint32_t lowest = static_cast<std::uint32_t>(std::stoul(w.at(2)));
  const std::uint32_t n = current_number();
  if (n < lowest || n > kLastProfile) return "skip number=" + std::to_string(n);
  const std::int32_t channel = record_channel();
  set_name(w.at(1));
  const RZRESULT rc = RZCurrentProfileSet();
  // The number it was stored under, should the store have moved it.
  return "rc=" + std::to_string(rc) + " number=" + std::to_string(current_number()) +
         " channel=" + std::to_string(channel);
}

// An editor shows the list again after a delete. Without that re-read the
// deleted profile would stay the library's current one, and its next store
// would write the name "CONFIG DELETED" back into the slot (the name
// mirror the profile calls keep for the device's programs).
std::string remove(const Words& w) {
  const std::uint32_t n = static_cast<std::uint32_t>(std::stoul(w.at(1)));
  RZInitializeProfiles();
  const std::string seen = "slots=" + slots();
  if (!listed(n)) return "absent " + seen;
  const RZRESULT rc = RZProfileDel(n);
  RZInitializeProfiles();
  return seen + " rc=" + std::to_string(rc);
}

std::string identity(const Words&) {
  IdentityBuffer id{};
  id.TS.Type = IdentityBufferType;
  id.TS.Size = sizeof id;
  const RZRESULT rc = RZREGIdentityGet(&id);
  return "rc=" + std::to_string(rc) + " minor=" + std::to_string(id.Minor);
}

std::string card_get(const Words&) {
  std::int32_t c = -1;
  const RZRESULT rc = RZChannelGet(&c);
  return "rc=" + std::to_string(rc) + " channel=" + std::to_string(c);
}

std::string card_set(const Words& w) {
  const std::int32_t c = std::stoi(w.at(1));
  return "rc=" + std::to_string(RZChannelSet(c));
}

struct Command {
  const char* word;
  std::size_t operands;
  std::string (*run)(const Words&);
};

constexpr Command kCommands[] = {
    {"list", 0, list},         {"add", 2, add},           {"edit", 2, edit},
    {"rename-current", 2, rename_current}, {"delete", 1, remove}, {"identity", 0, identity},
    {"card-get", 0, card_get}, {"card-set", 1, card_set},
};

std::string answer(const Words& words) {
  for (const Command& c : kCommands) {
    if (words[0] != c.word) continue;
    if (words.size() != c.operands + 1) return "error operands";
    try {
      return c.run(words);
    } catch (const std::exception&) {
      return "error number";
    }
  }
  return "error unknown command";
}

}  // namespace

int main() {
  // An application looks for the card first. It keeps no connection: the
  // card serves one client at a time, and every card call here opens a
  // temporary one, as rzctl's calls do.
  const RZRESULT found = RZConnect();
  RZDisconnect();
  std::printf("ready rc=%d\n", found);
  std::fflush(stdout);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    Words words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    if (words[0] == "quit") break;
    std::printf("%s\n", answer(words).c_str());
    std::fflush(stdout);
  }
  return 0;
}
