/*
 * Answers record reads from the mailbox, the live source or the card, then lays forced faults over
 * the reply. Writes go to the card unless a status is forced, and the after-write hook runs only
 * on success.
 */
#include "emulator/record_service.h"

#include <algorithm>

#include "emulator/record_types.h"
#include "emulator/uil_status.h"

namespace rz::emu {

std::optional<Notification> RecordService::lookup(std::uint16_t type) {
  if (type == rec::kMailbox) {
    if (auto n = mailbox_.take()) return n;
    return Notification{rec::kMailbox, {}};
  }
  const RecordRow* row = find_record(type);
  if (!row) return std::nullopt;
  if (row->source == Source::kLive) {
    if (auto w = live_(type)) return Notification{type, std::move(*w)};
    return std::nullopt;
  }
  if (auto w = card_.readable(type)) return Notification{type, std::move(*w)};
  return std::nullopt;
}

// lookup() runs before the faults are consulted, so a mailbox read with a forced status still uses
// up its notification.
ReadReply RecordService::read(std::uint16_t type, std::uint16_t offered_length) {
  ReadReply r;
  r.type = type;
  std::optional<Notification> record = lookup(type);
  if (record) {
    r.type = record->type;
    r.length = static_cast<std::uint16_t>(std::min<std::size_t>(record->data.size() + 1, 0xFFFF));
  } else {
    r.status = status::kLength;
  }
  // A fault set on the returned type (a notification) wins over one on the
  // type asked for (the mailbox).
  const RecordFault* fault = faults_.find(r.type);
  if (!fault) fault = faults_.find(type);
  if (fault && fault->status) r.status = *fault->status;
  if (fault && fault->length) r.length = *fault->length;
  // With three data words the length is 4; an offer of 2 fills one word while the reply still says
  // 4. A forced length beyond the data leaves zeros at the end.
  const std::size_t words = offered_length == 0 ? 0 : std::min(offered_length, r.length);
  if (words > 1) {
    r.fill.assign(words - 1, 0);
    if (record) {
      const std::size_t have = std::min(r.fill.size(), record->data.size());
      std::copy_n(record->data.begin(), have, r.fill.begin());
    }
  }
  return r;
}

std::uint16_t RecordService::write(std::uint16_t type, std::span<const std::uint16_t> data) {
  // A forced length has no effect on writes.
  if (const RecordFault* fault = faults_.find(type); fault && fault->status) return *fault->status;
  const std::uint16_t s = card_.write(type, data);
  if (s == status::kSuccess && after_write_) after_write_(type);
  return s;
}

}  // namespace rz::emu
