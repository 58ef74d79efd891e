/*
 * Expands the record definitions into a constant table, sorts a copy by type at compile time and
 * answers lookups by binary search, so the pointers and the span handed out refer to static data.
 */
#include "emulator/record_table.h"

#include <algorithm>
#include <array>

namespace rz::emu {
namespace {

// The card's rows of the wire's record table.
constexpr RecordRow kRecords[] = {
#define RZ_RECORD(name, type, text, min_length, max_length, access, source, content, unicast) \
  {type, text, min_length, max_length, Access::k##access, Source::k##source, Content::k##content, \
   unicast},
#define RZ_NOTICE(name, type)
#include "wire/record_types.def"
};

constexpr auto sorted_records() {
  std::array<RecordRow, std::size(kRecords)> rows{};
  std::copy(std::begin(kRecords), std::end(kRecords), rows.begin());
  std::sort(rows.begin(), rows.end(),
            [](const RecordRow& a, const RecordRow& b) { return a.type < b.type; });
  return rows;
}

constexpr auto kSorted = sorted_records();

}  // namespace

const RecordRow* find_record(std::uint16_t type) {
  // lower_bound stops at the first type not below the wanted one, so the equality test is what
  // turns a gap between rows into nullptr.
  const auto it = std::lower_bound(kSorted.begin(), kSorted.end(), type,
                                   [](const RecordRow& r, std::uint16_t t) { return r.type < t; });
  return it != kSorted.end() && it->type == type ? &*it : nullptr;
}

std::span<const RecordRow> all_records() { return kSorted; }

}  // namespace rz::emu
