#pragma once
// StatusBus: the one dispatcher of the station monitor. Providers are added
// to it and publish their items through it; sinks subscribe to item type
// ids and receive every published item of those types, the most recent
// subscriber first.
//
// Re-entrancy is the only concern (everything runs on the UI thread): a
// delivery may publish, subscribe, unsubscribe and add or remove providers.
// `idle` is 0 while any delivery runs; unsubscribes and provider removals
// made then are deferred until the outermost delivery ends, so a list never
// shrinks under the delivery that walks it.

#include <array>
#include <cstdint>
#include <functional>

#include "monitor/model/item_provider.h"
#include "monitor/model/ref.h"
#include "monitor/model/ref_chain.h"

namespace rz::model {

class AdapterAccess;

// The adapter agent as the bus keeps it: its record access (handed out by
// GetAgent) and its provider interface (added at every Start); both point
// to the same object.
struct AgentParts {
  Ref<AdapterAccess> access;
  Ref<ItemProvider> provider;
};
using AgentFactory = std::function<AgentParts()>;

class StatusBus : public Object<Unknown> {
 public:
  // A bus whose Start creates its agent with factory (an empty factory, or
  // one that returns no agent, gives a bus without agent: GetAgent fails).
  static Ref<StatusBus> Create(AgentFactory factory);

  // Subscribes sink to type_id (0 to 49), moving it to the head of the list
  // if it is there already. Before Start: E_PENDING, the subscription stays.
  // After Start every provider that provides type_id Connects the sink at
  // once. An id outside 0..49: E_INVALIDARG, nothing changes.
  virtual HResult Subscribe(ItemSink* sink, ItemTypeId type_id);
  // type_id kAllItemTypes (-1) removes the sink from every list; other ids
  // outside 0..49 do nothing. Deferred while a delivery runs; the deferred
  // removal spares a subscription made after the call.
  virtual HResult Unsubscribe(ItemSink* sink, ItemTypeId type_id);
  // Appends the provider (no duplicate check). Before Start: E_PENDING and
  // Start attaches it; after Start it is attached and connected at once.
  virtual HResult AddProvider(ItemProvider* provider);
  // Detaches the provider and unlinks it. Deferred while a delivery runs.
  virtual HResult RemoveProvider(ItemProvider* provider);
  // Delivers the item to the subscribers of its type. Before Start:
  // E_PENDING and nothing is delivered.
  virtual HResult Publish(StatusItem* item);
  // The agent's record access, AddRef'd; E_FAIL and null without agent.
  virtual HResult GetAgent(AdapterAccess** access);
  // *flag = 1 when the list for type_id exists and holds a sink.
  virtual HResult HasSubscribers(ItemTypeId type_id, std::int32_t* flag);

  // Creates the agent (once), adds it as a provider (on every call), and,
  // the first time only, attaches every provider twice: the first pass
  // creates their items while subscriptions only queue, the second
  // connects their own subscriptions. A second call returns E_PENDING.
  HResult Start();
  // Detaches and unlinks every provider, then destroys all subscriber lists.
  // `started` keeps its value.
  void Stop();

  bool started() const { return started_ != 0; }

 protected:
  explicit StatusBus(AgentFactory factory);
  ~StatusBus() override;

 private:
  struct SinkList {
    bool exists = false;
    RefChain<ItemSink> sinks;
  };
  class WalkGuard;

  bool walking() const { return walking_ > 0; }
  // Calls fn with every live element of list, each held for the call, inside
  // one walk.
  template <class T, class Fn>
  void ForEachLive(const RefChain<T>& list, Fn fn);
  // Removes p from list; a node emptied during a walk is freed after it.
  // Only a node whose serial is at most up_to is removed.
  template <class T>
  void Unlink(RefChain<T>& list, T* p, std::uint64_t up_to = UINT64_MAX);
  // Removes only subscriptions made up to the serial up_to.
  void UnsubscribeNow(ItemSink* sink, ItemTypeId type_id, std::uint64_t up_to);
  void RemoveProviderNow(ItemProvider* provider);
  void AttachAll();
  void ConnectProviderToSubscribers(ItemProvider* provider);
  void RunDeferredWork();
  void PurgeEmptiedNodes();

  // Fields in the order of the object model.
  RefChain<ItemProvider> providers_;
  std::array<SinkList, kItemTypeCount> lists_;
  RefChain<ItemSink> pending_unsubscribe_;
  RefChain<ItemProvider> pending_removal_;
  std::int32_t idle_ = 1;
  std::int32_t started_ = 0;
  AgentParts agent_;

  AgentFactory factory_;
  std::uint64_t subscriptions_ = 0;  // serial of the last Subscribe
  int walking_ = 0;                  // walks in progress over any list
  bool emptied_ = false;
};

}  // namespace rz::model
