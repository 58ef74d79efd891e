/*
 * Translates card states into record words and serves them in the byte layout a reader expects.
 * The setters replace whole records in one table, and GetRecord looks there at each read, so a
 * change shows only at the next read. The bus receives the same object in both agent roles, so one
 * script drives both.
 */
#include "monitor/ui/tests/scripted_agent.h"

#include <cstring>

namespace rz::monitor::testing {
namespace {

constexpr std::uint16_t kRadioStatus = 0x0825;
constexpr std::uint16_t kPortStatus = 0xFD40;
constexpr std::uint16_t kChannel = 0xFDC1;
constexpr std::uint16_t kEncryption = 0xFC20;
constexpr std::uint16_t kBssid = 0xFD42;
constexpr std::uint16_t kSsid = 0xFD41;
constexpr std::uint16_t kQuality = 0xFD43;
// Radio status data word 10: the driver's readiness bits.
constexpr std::uint16_t kReadyFlags = 0xC000;
constexpr std::uint16_t kIncompatibleFlag = 0x1000;

void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

rz::model::Ref<rz::model::StatusBus> ScriptedAgent::BusWith(const rz::model::Ref<ScriptedAgent>& agent) {
  return rz::model::StatusBus::Create([agent] {
    return rz::model::AgentParts{rz::model::Ref<rz::model::AdapterAccess>(agent.get()),
                                 rz::model::Ref<rz::model::ItemProvider>(agent.get())};
  });
}

// Replaces all 14 words, so a call with true also clears the flag set by driver_incompatible().
void ScriptedAgent::driver_ready(bool ready) {
  std::vector<std::uint16_t> words(14, 0);
  words[10] = ready ? kReadyFlags : 0;
  set(kRadioStatus, words);
}

void ScriptedAgent::driver_incompatible() {
  std::vector<std::uint16_t> words(14, 0);
  words[10] = kReadyFlags | kIncompatibleFlag;
  set(kRadioStatus, words);
}

void ScriptedAgent::port(std::uint16_t status, std::uint16_t channel, std::uint16_t encryption) {
  set(kPortStatus, {status});
  set(kChannel, {channel});
  set(kEncryption, {encryption});
}

void ScriptedAgent::quality(std::int16_t quality, std::int16_t signal, std::int16_t noise) {
  set(kQuality, {static_cast<std::uint16_t>(quality), static_cast<std::uint16_t>(signal),
                 static_cast<std::uint16_t>(noise)});
}

void ScriptedAgent::network(const char* ssid, std::uint8_t bssid_last) {
  set(kBssid, {0x5202, 0x105a, static_cast<std::uint16_t>(bssid_last << 8)});
  std::vector<std::uint16_t> words(17, 0);
  const std::size_t n = std::strlen(ssid);
  words[0] = static_cast<std::uint16_t>(n);
  for (std::size_t i = 0; i < n && i < 32; ++i) {
    // Characters are packed two to a word, the first in the low byte: "RZ" becomes 0x5A52 in
    // words[1]. The cast to an unsigned byte stops characters above 0x7F from sign-extending into
    // the neighbour.
    words[1 + i / 2] |= static_cast<std::uint16_t>(static_cast<std::uint8_t>(ssid[i]) << (8 * (i % 2)));
  }
  set(kSsid, words);
}

rz::model::HResult ScriptedAgent::GetRecord(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes) {
  // Counted before the checks, so failed reads count too.
  ++reads_[record_type];
  auto it = records_.find(record_type);
  if (it == records_.end() || !buffer || size_bytes < 4) return rz::model::E_FAIL;
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::memset(out, 0, size_bytes);
  // The length word counts the type word but not itself: three quality words give 4.
  put16(out, static_cast<std::uint16_t>(it->second.size() + 1));
  put16(out + 2, record_type);
  // Copies only words that fit whole: an 8-byte buffer takes two, at offsets 4 and 6.
  for (std::size_t i = 0; i < it->second.size() && 4 + 2 * i + 1 < size_bytes; ++i) {
    put16(out + 4 + 2 * i, it->second[i]);
  }
  return rz::model::S_OK;
}

}  // namespace rz::monitor::testing
