#pragma once
// The library's records by readable name, for "rzctl get" and "rzctl set":
// each name maps to its RZ...Get/RZ...Set pair. One table per kind of
// record (one word, address, text, byte string); a name is in one of them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rzapi.h"

namespace rzctl {

// How a one-word value reads to a person.
enum class Unit {
  kNumber,
  kChannelMask,  // shown as channel numbers
  kRateBits,     // shown in Mbit/s
};

struct NumberRecord {
  const char* name;
  RZRESULT (*get)(std::int32_t*);
  RZRESULT (*set)(std::int32_t);  // nullptr: read only
  const char* function;           // "RZChannel" (Get/Set appended)
  Unit unit = Unit::kNumber;
};

struct AddressRecord {
  const char* name;
  RZRESULT (*get)(std::uint8_t*);
  RZRESULT (*set)(const std::uint8_t*);
  const char* function;
};

// Texts travel as UTF-16 with a size in characters; Val holds one more.
struct TextRecord {
  const char* name;
  RZRESULT (*get)(RZCHAR*, std::uint32_t*);
  RZRESULT (*set)(const RZCHAR*, std::uint32_t);
  const char* function;
  std::uint32_t capacity;  // the size a read offers
  bool bytes;              // not readable text: shown as hexadecimal bytes
};

struct ByteRecord {
  const char* name;
  RZRESULT (*get)(std::uint8_t*, std::uint32_t*);
  RZRESULT (*set)(const std::uint8_t*, std::uint32_t);
  const char* function;
  std::uint32_t capacity;
  bool text;  // readable text (serial number, file name): shown as text
  std::uint32_t unit = 1;             // a value is whole units of this many bytes
  const char* unit_rule = nullptr;    // the sentence that says so
};

std::span<const NumberRecord> number_records();
std::span<const AddressRecord> address_records();
std::span<const TextRecord> text_records();
std::span<const ByteRecord> byte_records();

struct RecordRef {
  const NumberRecord* number = nullptr;
  const AddressRecord* address = nullptr;
  const TextRecord* text = nullptr;
  const ByteRecord* bytes = nullptr;

  bool found() const { return number || address || text || bytes; }
  bool writable() const;
};

RecordRef find_record(std::string_view name);

}  // namespace rzctl
