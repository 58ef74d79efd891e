/*
 * Carries record reads, writes, actions and diagnostics to the driver over the connection stored
 * with the current adapter, and queues the driver's notifications for later pickup. Failures pass
 * through Report into last_error_, which the operations share: a fatal code closes the connection
 * and blocks further requests until a later open reports a code that is not fatal. The fast tick
 * does that reopening and drains the mailbox into queue_ when notices have subscribers; TakeNotice
 * also drains it on demand.
 */
#include "monitor/model/adapter_agent.h"

#include <algorithm>
#include <cstring>

#include "driver/adapter_context.h"
#include "driver/os_type.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/test_frame.h"
#include "profiles/adapter_list.h"

namespace rz::model {

namespace {

using rz::adapters::AdapterConnection;
using rz::adapters::AdapterConnectionSet;
using rz::adapters::AdapterInstanceKey;
using rz::adapters::CurrentAdapter;
using rz::driver::AdapterContext;

constexpr char16_t kOemCode[] = u"ZEB";
constexpr std::uint32_t kMailboxReadBytes = 3004;
constexpr int kReadAttempts = 11;
// Results stored at most as this while a connection is held.
constexpr std::int32_t kHighestResult = 63;
// With a connection held, Report first cuts codes above 63 to 63, so 64 counts as fatal there but
// not without a connection. 66 and 69 match as themselves only when no connection is held.
constexpr std::int32_t kFatalResults[] = {3, 5, 7, 63, 66, 69};

bool fatal(std::int32_t code) {
  return std::find(std::begin(kFatalResults), std::end(kFatalResults), code) != std::end(kFatalResults);
}

// The record's own length plus its header; callers cap it by the bytes held.
std::size_t claimed_bytes(const std::uint8_t* record) {
  // The length word counts the type word and the data, so a record of length 3 ends at byte 8
  // while this gives 10. The cap at the bytes held is what keeps a copy inside the record.
  return 2 * static_cast<std::size_t>(le16(record)) + 4;
}

// Looked up on each use and not cached, so requests follow a change of the current adapter.
AdapterContext* connection() { return AdapterConnection(CurrentAdapter()); }

// The stored pointer must be cleared along with the close: OpenConnection returns early while one
// is set and would never reopen.
void close_connection() {
  AdapterContext* ctx = connection();
  rz::driver::adapter_close(&ctx);
  AdapterConnectionSet(CurrentAdapter(), nullptr);
}

}  // namespace

Ref<AdapterAgent> AdapterAgent::Create() { return Ref<AdapterAgent>(new AdapterAgent()); }

AdapterAgent::AdapterAgent() {
  // The detection sets the process-wide OS type; its name is not needed.
  rz::driver::GetOSType(nullptr);
}

AdapterAgent::~AdapterAgent() = default;

HResult AdapterAgent::Report(std::int32_t code) {
  if (code == rz::driver::UIL_SUCCESS) {
    last_error_ = 0;
    return S_OK;
  }
  last_error_ = code;
  // Without a connection the code is stored as it came and there is nothing to close.
  if (connection()) {
    if (code > kHighestResult) last_error_ = kHighestResult;
    if (fatal(last_error_)) close_connection();
  }
  return E_FAIL;
}

bool AdapterAgent::Latched() const { return fatal(last_error_); }

void AdapterAgent::OpenConnection(bool keep_failed) {
  if (connection()) return;
  const char16_t* key = AdapterInstanceKey(CurrentAdapter());
  AdapterContext* ctx = nullptr;
  const std::int32_t r = rz::driver::adapter_open(key ? key : u"", kOemCode, &ctx);
  // last_error_ keeps its earlier value on this path, and the next tick tries the open again.
  if (r == rz::driver::UIL_ERR_NO_DRV) return;  // the context is already gone
  if (!CurrentAdapter()) {
    // No adapter to own the connection: it would only leak.
    rz::driver::adapter_close(&ctx);
    Report(r);
    return;
  }
  // The context is stored before Report runs, so a fatal code on a kept context closes it again at
  // once. A kept context with a non-fatal code stays, and later ticks leave it alone.
  if (r == rz::driver::UIL_SUCCESS || keep_failed) {
    AdapterConnectionSet(CurrentAdapter(), ctx);
  } else {
    rz::driver::adapter_close(&ctx);
    AdapterConnectionSet(CurrentAdapter(), nullptr);
  }
  Report(r);
}

// local must hold kMaxRecordBytes whatever size_bytes is, because each attempt clears all of it.
// *filled is set only on S_OK.
HResult AdapterAgent::Read(std::uint16_t record_type, std::uint8_t* local,
                           std::uint32_t size_bytes, std::size_t* filled) {
  if (Latched()) {
    // Repeating the latched code closes a connection that is open by now, for instance after the
    // current adapter changed. Otherwise OpenConnection would find it, return early and leave the
    // latch set.
    Report(last_error_);
    return E_FAIL;
  }
  if (size_bytes < 4 || size_bytes > kMaxRecordBytes) return E_FAIL;
  auto* record = reinterpret_cast<rz::driver::Ltv*>(local);
  // Capacity is in words without the length word: 32 bytes give 15. A reply of length 3 then makes
  // *filled 2 * 3 + 2 = 8.
  const auto capacity = static_cast<std::uint16_t>(size_bytes / 2 - 1);
  std::int32_t r = rz::driver::UIL_SUCCESS;
  bool retrying = false;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    // Each attempt offers the same capacity again: the previous reply's
    // length word may claim more than the buffer holds.
    std::memset(local, 0, kMaxRecordBytes);
    record->length = capacity;
    record->type = record_type;
    r = rz::driver::adapter_get(connection(), record);
    if (r == rz::driver::UIL_SUCCESS) {
      if (record->type == record_type || record_type == kMailboxRecord ||
          record_type == kAnyTypeRecord)
        break;
      retrying = true;
      continue;
    }
    // A failure on the first attempt ends the loop, but once a record of another type has come
    // back, failures are retried too until the attempts run out.
    if (!retrying) break;
  }
  if (r != rz::driver::UIL_SUCCESS) {
    Report(r);
    return E_FAIL;
  }
  // The channel fills the length and type words and as many data words as
  // both the capacity and the reply hold.
  const std::size_t words = std::min<std::size_t>(capacity, record->length);
  *filled = std::max<std::size_t>(4, 2 * words + 2);
  return S_OK;
}

HResult AdapterAgent::GetRecord(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes) {
  if (!buffer) return E_FAIL;
  alignas(4) std::uint8_t local[kMaxRecordBytes];
  std::size_t filled = 0;
  if (Read(record_type, local, size_bytes, &filled) != S_OK) return E_FAIL;
  // Copies the full size_bytes; what the reply did not fill is zero from the clearing in Read. On
  // failure the caller's buffer is left untouched.
  std::memcpy(buffer, local, size_bytes);
  return S_OK;
}

void AdapterAgent::PollMailbox() {
  alignas(4) std::uint8_t local[kMaxRecordBytes];
  for (std::uint32_t n = 0; n < kMaxDrainPerPoll; ++n) {
    std::size_t filled = 0;
    if (Read(kMailboxRecord, local, kMailboxReadBytes, &filled) != S_OK) return;
    if (le16(local + 2) == kMailboxRecord) break;
    const std::size_t held = std::min(claimed_bytes(local), filled);
    Ref<DriverNoticeItem> notice(new DriverNoticeItem(local, held));
    notice->Set(kStateValid);
    // Queued before publishing, so a sink that calls TakeNotice from its callback can find it. The
    // local references keep the notice and the bus alive if that callback takes the notice or
    // detaches the agent.
    queue_.push_back(notice);
    Ref<StatusBus> bus = bus_;
    if (bus) bus->Publish(notice.get());
  }
  // Twice the limit is kept here, so TakeNotice can search up to ten entries before it cuts the
  // queue to five.
  Trim(2 * kQueueLimit);
}

void AdapterAgent::Trim(std::size_t limit) {
  while (queue_.size() > limit) queue_.pop_front();
}

HResult AdapterAgent::TakeNotice(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes,
                                 std::uint16_t tag) {
  if (!buffer || size_bytes < 4) return E_FAIL;
  auto* out = static_cast<std::uint8_t*>(buffer);
  // The empty record goes in first, so each later failure leaves it in the buffer; this is why at
  // least 4 bytes are required.
  put_le16(out, 1);
  put_le16(out + 2, kMailboxRecord);
  PollMailbox();
  bool taken = false;
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    const DriverNoticeItem& n = **it;
    if (n.record_type() != record_type) continue;
    // The tag is compared with a single byte, so a tag above 255 matches nothing. The size test
    // comes first to keep the index inside the notice.
    if (record_type == kTestAnswerRecord &&
        (n.size() <= kAnswerTagRecordOffset || n.bytes()[kAnswerTagRecordOffset] != tag))
      continue;
    const std::size_t copied =
        std::min({claimed_bytes(n.bytes()), static_cast<std::size_t>(size_bytes), n.size()});
    std::memcpy(out, n.bytes(), copied);
    // Erasing may free the notice that n refers to and invalidates the iterator, so the copy comes
    // before it and the loop ends right after.
    queue_.erase(it);
    taken = true;
    break;
  }
  Trim(kQueueLimit);
  return taken ? S_OK : E_FAIL;
}

HResult AdapterAgent::Action(std::uint16_t code) {
  // While latched the action is dropped but S_OK is returned, unlike PutRecord and SendDiagnostic,
  // so the result does not tell whether the driver was asked.
  if (Latched()) return S_OK;
  return Report(rz::driver::adapter_action(connection(), code));
}

HResult AdapterAgent::PutRecord(rz::driver::Ltv* record) {
  if (Latched() || !record) return E_FAIL;
  return Report(rz::driver::adapter_put(connection(), record));
}

HResult AdapterAgent::SendDiagnostic(const void* buffer, std::uint32_t length_bytes,
                                     std::uint16_t message_type) {
  if (Latched()) return E_FAIL;
  return Report(rz::driver::adapter_send_diag(connection(), buffer, length_bytes, message_type));
}

HResult AdapterAgent::GetConnectionError(std::int32_t* code) {
  if (!code) return E_FAIL;
  *code = last_error_;
  return S_OK;
}

HResult AdapterAgent::Connect(ItemSink*) { return S_OK; }

HResult AdapterAgent::Attach(StatusBus* bus) {
  bus_ = bus;
  // Clears a latch left from earlier use; a success leaves an already open connection in place.
  Report(rz::driver::UIL_SUCCESS);
  OpenConnection(true);
  bus_->Subscribe(this, kTickFast);
  return S_OK;
}

// The connection stays open, as it is stored with the adapter and not with this object.
HResult AdapterAgent::Detach() {
  if (bus_) bus_->Unsubscribe(this, kTickFast);
  bus_.reset();
  return S_OK;
}

HResult AdapterAgent::Provides(ItemTypeId type_id, std::int32_t* flag) {
  if (!flag) return E_FAIL;
  *flag = type_id == kDriverNotice ? 1 : 0;
  return S_OK;
}

HResult AdapterAgent::OnItem(StatusItem*) {
  OpenConnection(false);
  std::int32_t wanted = 0;
  if (bus_) bus_->HasSubscribers(kDriverNotice, &wanted);
  if (wanted) PollMailbox();
  return S_OK;
}

AgentFactory AdapterAgentFactory() {
  return [] {
    Ref<AdapterAgent> agent = AdapterAgent::Create();
    // One object fills both parts, so record access and the tick work on the same latch and queue.
    return AgentParts{agent, agent};
  };
}

Ref<StatusBus> CreateMonitorBus() { return StatusBus::Create(AdapterAgentFactory()); }

}  // namespace rz::model
