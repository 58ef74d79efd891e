#pragma once
// The card's record types: one row per record of the wire's table
// (wire/record_types.def) with its length bounds, who may write it, where its
// contents come from and how a write is checked. The card model, the default
// contents and the control interface all walk these rows.

#include <cstdint>
#include <span>

namespace rz::emu {

enum class Access : std::uint8_t {
  kReadWrite,
  kReadOnly,
  // Keys: accepted on write; a read shows the key lengths but never the key
  // bytes, so no client can take keys back out of the card.
  kWriteOnly,
};

enum class Source : std::uint8_t {
  kStored,   // contents held by the card (defaults, scenario, writes)
  kLive,     // computed from the radio link when read
  kMailbox,  // reading takes the oldest notification
};

// How a write is checked (and how the control interface prints it).
enum class Content : std::uint8_t {
  kWord,      // one data word
  kAddress,   // 6 address bytes; group addresses refused where the row says so
  kText,      // text length word (0..32) and 32 bytes
  kBytes,     // a byte string of some length
  kIdentity,  // component, variant, major, minor
  kRange,     // role, id, (variant, bottom, top) triples
  kKeys,      // the default-keys record: four slots of length word + 14 bytes
  kKeyText,   // the stored key text of an activated profile
  kOther,     // fixed layout described in docs/emulator.md
};

struct RecordRow {
  std::uint16_t type;
  const char* name;
  std::uint16_t min_length;  // length word bounds for writes (and stored contents)
  std::uint16_t max_length;
  Access access;
  Source source;
  Content content;
  bool unicast_only;  // address records that refuse group addresses
};

// nullptr for a type the card does not know.
const RecordRow* find_record(std::uint16_t type);
std::span<const RecordRow> all_records();

}  // namespace rz::emu
