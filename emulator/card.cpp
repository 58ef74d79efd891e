/*
 * Keeps the card's records by type and decides which client reads and writes they allow. A write
 * passes through the record table's row: presence, access, length and then content, and the record
 * changes only when all of them succeed. Reads through readable hide the contents of write-only
 * records, while stored gives the real words.
 */
#include "emulator/card.h"

#include <algorithm>

#include "emulator/key_record_text.h"
#include "emulator/record_types.h"
#include "emulator/uil_status.h"

namespace rz::emu {
namespace {

constexpr std::size_t kKeySlotWords = 8;  // length word and 14 key bytes

bool valid_key_length(std::uint16_t n) { return n == 0 || n == 5 || n == 13; }

// Keeps the length word of each eight-word slot and zeros the rest, so a reader sees which keys
// are set but not their bytes.
Words blank_keys(const Words& keys) {
  Words shown(keys.size(), 0);
  for (std::size_t slot = 0; slot * kKeySlotWords < keys.size(); ++slot) {
    shown[slot * kKeySlotWords] = keys[slot * kKeySlotWords];
  }
  return shown;
}

}  // namespace

const Words* Card::stored(std::uint16_t type) const {
  const auto it = records_.find(type);
  return it == records_.end() ? nullptr : &it->second;
}

std::optional<Words> Card::readable(std::uint16_t type) const {
  const Words* w = stored(type);
  if (!w) return std::nullopt;
  const RecordRow* row = find_record(type);
  if (row && row->access == Access::kWriteOnly) {
    return row->content == Content::kKeys ? blank_keys(*w) : Words(w->size(), 0);
  }
  return *w;
}

std::uint16_t check_content(const RecordRow& row, std::span<const std::uint16_t> data) {
  switch (row.content) {
    case Content::kAddress:
      if (row.unicast_only && !data.empty() && (data[0] & 1) != 0) return status::kCommandRefused;
      return status::kSuccess;
    case Content::kText: {
      // The first word is the byte count and must be present; the rest is text. Four words leave
      // room for 6 bytes, so a count of 7 is refused.
      const std::size_t room = (data.size() - 1) * 2;
      return data[0] <= kTextBytes && data[0] <= room ? status::kSuccess : status::kCommandRefused;
    }
    case Content::kKeys:
      for (std::size_t slot = 0; slot * kKeySlotWords < data.size(); ++slot) {
        if (!valid_key_length(data[slot * kKeySlotWords])) return status::kCommandRefused;
      }
      return status::kSuccess;
    case Content::kKeyText:
      return decode_key_text(bytes_from_words(data)) ? status::kSuccess : status::kCommandRefused;
    default:
      return status::kSuccess;
  }
}

std::uint16_t Card::write(std::uint16_t type, std::span<const std::uint16_t> data) {
  const RecordRow* row = find_record(type);
  if (!row) return status::kLength;
  // Only records the table marks as stored must already exist; others may be created by their
  // first write.
  const bool present = row->source != Source::kStored || stored(type);
  if (!present) return status::kLength;
  if (row->access == Access::kReadOnly) return status::kCommandRefused;
  // Table limits count the type word too, so two data words make length 3.
  const std::size_t length = data.size() + 1;
  if (length < row->min_length || length > row->max_length) return status::kLength;
  if (const std::uint16_t s = check_content(*row, data); s != status::kSuccess) return s;
  Words w(data.begin(), data.end());
  // Fixed-size texts keep their size: a short write leaves zeros behind.
  if (row->content == Content::kText) w.resize(row->max_length - 1, 0);
  records_[type] = std::move(w);
  return status::kSuccess;
}

std::uint16_t Card::word(std::uint16_t type, std::uint16_t fallback) const {
  const Words* w = stored(type);
  return w && !w->empty() ? (*w)[0] : fallback;
}

}  // namespace rz::emu
