#pragma once
// The card's stored records and the rules by which the driver writes them.
// Live records and the mailbox are served elsewhere; the card holds what
// stays put until someone writes it.

#include <cstdint>
#include <optional>
#include <span>

#include "emulator/record_table.h"
#include "emulator/record_words.h"

namespace rz::emu {

class Card {
 public:
  explicit Card(RecordMap records) : records_(std::move(records)) {}

  // Stored contents, or nullptr when the card has no such stored record.
  const Words* stored(std::uint16_t type) const;
  // What a read shows: stored contents, with key bytes blanked for
  // write-only records.
  std::optional<Words> readable(std::uint16_t type) const;

  // A write by the driver's client: checked against the record table.
  // Returns a status (uil_status.h); on success the record holds data.
  std::uint16_t write(std::uint16_t type, std::span<const std::uint16_t> data);

  // Direct access for the driver itself, the scenario and the control
  // interface (no checks).
  void set(std::uint16_t type, Words data) { records_[type] = std::move(data); }
  void remove(std::uint16_t type) { records_.erase(type); }

  // Convenience for one-word records; fallback when absent.
  std::uint16_t word(std::uint16_t type, std::uint16_t fallback = 0) const;

 private:
  RecordMap records_;
};

// The content check of a write (length already checked). 0 or a status.
std::uint16_t check_content(const RecordRow& row, std::span<const std::uint16_t> data);

}  // namespace rz::emu
