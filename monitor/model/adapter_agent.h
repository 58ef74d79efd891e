#pragma once
// AdapterAgent: the only object of the station monitor that talks to the
// driver. It uses the connection of the current adapter (profiles/),
// offers the other providers record access (AdapterAccess, from the bus's
// GetAgent), latches fatal driver results so a broken connection is closed
// once and reopened on the next fast tick, and drains the notification
// mailbox into a short queue whose entries it publishes as DriverNotice
// items (type 12), but only while some sink wants them.
//
// The bus creates it at Start (CreateMonitorBus) and keeps it for its life.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "monitor/model/adapter_access.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"

namespace rz::model {

class AdapterAgent final : public Object<AdapterAccess, ItemProvider, ItemSink> {
 public:
  static Ref<AdapterAgent> Create();

  HResult GetRecord(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes) override;
  HResult TakeNotice(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes,
                     std::uint16_t tag) override;
  HResult Action(std::uint16_t code) override;
  HResult PutRecord(rz::driver::Ltv* record) override;
  HResult SendDiagnostic(const void* buffer, std::uint32_t length_bytes,
                         std::uint16_t message_type) override;
  HResult GetConnectionError(std::int32_t* code) override;

  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  // Every item is a fast tick: reconnect if needed, then poll the mailbox
  // when notifications are wanted.
  HResult OnItem(StatusItem* item) override;

  std::size_t queue_count() const { return queue_.size(); }

  static constexpr std::uint32_t kQueueLimit = 5;
  // A mailbox that never runs empty must not hold the UI thread: one poll
  // drains at most this many notifications, the rest wait for the next tick.
  static constexpr std::uint32_t kMaxDrainPerPoll = 64;

 private:
  AdapterAgent();
  ~AdapterAgent() override;

  HResult Report(std::int32_t code);
  bool Latched() const;
  // Opens the current adapter's connection; keep_failed: a failed context
  // (other than 66) becomes the connection too, as Attach does.
  void OpenConnection(bool keep_failed);
  // GetRecord into a local buffer; *filled: bytes the driver wrote.
  HResult Read(std::uint16_t record_type, std::uint8_t* local, std::uint32_t size_bytes,
               std::size_t* filled);
  void PollMailbox();
  void Trim(std::size_t limit);

  Ref<StatusBus> bus_;
  std::int32_t last_error_ = 0;
  std::deque<Ref<DriverNoticeItem>> queue_;  // oldest first
};

// The factory the station monitor's bus creates its agent with.
AgentFactory AdapterAgentFactory();
// The station monitor's bus: its Start creates the adapter agent.
Ref<StatusBus> CreateMonitorBus();

}  // namespace rz::model
