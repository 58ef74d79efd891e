/*
 * Dispatches published items to sinks and connects providers with subscribers. Publish,
 * AddProvider and Start set idle_ to 0 while they call out, then restore it and call
 * RunDeferredWork, which acts once the outermost of them has ended. Separately, walking_ counts
 * running list walks, so that nodes emptied meanwhile stay in place until the last walk is over.
 * Subscription serials let a postponed unsubscribe tell older subscriptions from newer ones.
 */
#include "monitor/model/status_bus.h"

#include <utility>

#include "monitor/model/adapter_access.h"

namespace rz::model {

namespace {

// The list of one item type (ids are checked by the caller).
template <class Lists>
auto& at(Lists& lists, ItemTypeId id) {
  return lists[static_cast<std::size_t>(id)];
}

bool valid_id(ItemTypeId id) { return id >= 0 && id < kItemTypeCount; }

}  // namespace

// Marks a walk over the bus's lists; nodes emptied during it are freed when
// the last walk ends.
class StatusBus::WalkGuard {
 public:
  // Needed besides idle_: Subscribe walks the providers while idle_ may be 1, so a Connect made
  // there can remove a provider at once, in the middle of the walk.
  explicit WalkGuard(StatusBus& bus) : bus_(bus) { ++bus_.walking_; }
  ~WalkGuard() {
    if (--bus_.walking_ == 0 && bus_.emptied_) bus_.PurgeEmptiedNodes();
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  StatusBus& bus_;
};

template <class T, class Fn>
void StatusBus::ForEachLive(const RefChain<T>& list, Fn fn) {
  WalkGuard walk(*this);
  // n->next is read after fn returns, so the node must outlive the call even if fn unlinks its
  // element.
  for (auto* n = list.head(); n; n = n->next) {
    if (!n->ref) continue;
    // fn may unlink this element and drop the list's reference; this one keeps the object alive
    // until fn returns.
    Ref<T> held = n->ref;
    fn(held.get());
  }
}

template <class T>
void StatusBus::Unlink(RefChain<T>& list, T* p, std::uint64_t up_to) {
  if (list.remove_first(p, walking(), up_to) && walking()) emptied_ = true;
}

Ref<StatusBus> StatusBus::Create(AgentFactory factory) {
  return Ref<StatusBus>(new StatusBus(std::move(factory)));
}

StatusBus::StatusBus(AgentFactory factory) : factory_(std::move(factory)) {}

StatusBus::~StatusBus() {
  // Runs first, so providers are detached while the agent is still held. The queued removals below
  // are then dropped without being carried out.
  Stop();
  agent_ = {};
  Ref<ItemSink> sink;
  while (pending_unsubscribe_.pop_front(&sink, nullptr)) sink.reset();
  Ref<ItemProvider> provider;
  while (pending_removal_.pop_front(&provider, nullptr)) provider.reset();
}

HResult StatusBus::Subscribe(ItemSink* sink, ItemTypeId type_id) {
  if (!sink || !valid_id(type_id)) return E_INVALIDARG;
  SinkList& list = at(lists_, type_id);
  list.exists = true;
  // Removing the old entry first keeps the sink in the list once, now at the head and with a fresh
  // serial.
  Unlink(list.sinks, sink);
  list.sinks.push_front(sink, type_id, ++subscriptions_);
  if (!started_) return E_PENDING;

  // Not deferred by `idle`: the running delivery has passed the head and
  // does not reach the new node.
  ForEachLive(providers_, [&](ItemProvider* provider) {
    // Starts at 0, so a provider that leaves the flag untouched is not connected.
    std::int32_t flag = 0;
    provider->Provides(type_id, &flag);
    if (flag == 1) provider->Connect(sink);
  });
  return S_OK;
}

HResult StatusBus::Unsubscribe(ItemSink* sink, ItemTypeId type_id) {
  if (!sink) return E_INVALIDARG;
  // Example: an unsubscribe queued at serial 5 spares the same sink's subscription made afterwards
  // with serial 6.
  if (idle_ == 0) {
    // Carried out later, it must not undo a subscription made meanwhile.
    pending_unsubscribe_.push_back(sink, type_id, subscriptions_);
    return S_OK;
  }
  UnsubscribeNow(sink, type_id, subscriptions_);
  return S_OK;
}

void StatusBus::UnsubscribeNow(ItemSink* sink, ItemTypeId type_id, std::uint64_t up_to) {
  auto unlink = [&](SinkList& list) {
    if (list.exists) Unlink(list.sinks, sink, up_to);
  };
  if (valid_id(type_id)) {
    unlink(at(lists_, type_id));
  } else if (type_id == kAllItemTypes) {
    for (SinkList& list : lists_) unlink(list);
  }
}

HResult StatusBus::AddProvider(ItemProvider* provider) {
  if (!provider) return E_INVALIDARG;
  providers_.push_back(provider);
  if (!started_) return E_PENDING;

  Ref<ItemProvider> hold(provider);
  // Saved instead of assuming 1: when called inside a delivery the value is 0 and must stay 0, or
  // deferred work would run too early.
  const std::int32_t saved = idle_;
  idle_ = 0;
  // Attach comes before connecting, so the provider has its bus when sinks ask it for items.
  provider->Attach(this);
  ConnectProviderToSubscribers(provider);
  idle_ = saved;
  RunDeferredWork();
  return S_OK;
}

void StatusBus::ConnectProviderToSubscribers(ItemProvider* provider) {
  for (ItemTypeId id = 0; id < kItemTypeCount; ++id) {
    std::int32_t flag = 0;
    provider->Provides(id, &flag);
    if (flag != 1 || !at(lists_, id).exists) continue;
    ForEachLive(at(lists_, id).sinks, [provider](ItemSink* sink) { provider->Connect(sink); });
  }
}

HResult StatusBus::RemoveProvider(ItemProvider* provider) {
  if (!provider) return E_INVALIDARG;
  if (idle_ == 0) {
    pending_removal_.push_back(provider);
    return S_OK;
  }
  RemoveProviderNow(provider);
  return S_OK;
}

void StatusBus::RemoveProviderNow(ItemProvider* provider) {
  Ref<ItemProvider> hold(provider);
  provider->Detach();
  Unlink(providers_, provider);
}

HResult StatusBus::Publish(StatusItem* item) {
  if (!item) return E_INVALIDARG;
  if (!started_) return E_PENDING;
  // Nested example: the outer call saves 1 and sets 0, the inner one saves and restores 0 and so
  // runs no deferred work; the outer one restores 1 and runs it.
  const std::int32_t saved = idle_;
  idle_ = 0;
  ItemTypeId type = -1;
  item->GetType(&type);
  if (valid_id(type) && at(lists_, type).exists) {
    Ref<StatusItem> hold(item);
    ForEachLive(at(lists_, type).sinks, [item](ItemSink* sink) { sink->OnItem(item); });
  }
  idle_ = saved;
  RunDeferredWork();
  return S_OK;
}

HResult StatusBus::GetAgent(AdapterAccess** access) {
  if (!access) return E_INVALIDARG;
  *access = agent_.access.get();
  if (!*access) return E_FAIL;
  (*access)->AddRef();
  return S_OK;
}

HResult StatusBus::HasSubscribers(ItemTypeId type_id, std::int32_t* flag) {
  if (!flag) return E_INVALIDARG;
  *flag = valid_id(type_id) && at(lists_, type_id).exists && at(lists_, type_id).sinks.has_live() ? 1 : 0;
  return S_OK;
}

void StatusBus::RunDeferredWork() {
  // Still inside an outer delivery; that one will do the work when it ends.
  if (idle_ != 1) return;
  Ref<ItemSink> sink;
  ItemTypeId type_id = 0;
  std::uint64_t asked_at = 0;
  while (pending_unsubscribe_.pop_front(&sink, &type_id, &asked_at)) {
    UnsubscribeNow(sink.get(), type_id, asked_at);
    sink.reset();
  }
  Ref<ItemProvider> provider;
  while (pending_removal_.pop_front(&provider, nullptr)) {
    // idle_ is 1 here, so unsubscribes that the provider makes in Detach are carried out at once.
    RemoveProviderNow(provider.get());
    provider.reset();
  }
}

void StatusBus::AttachAll() {
  ForEachLive(providers_, [this](ItemProvider* provider) { provider->Attach(this); });
}

HResult StatusBus::Start() {
  if (!agent_.access && factory_) agent_ = factory_();
  // Stands before the started_ test, so a repeated Start adds the agent's provider too;
  // AddProvider then also attaches it.
  if (agent_.provider) AddProvider(agent_.provider.get());
  if (started_) return E_PENDING;

  const std::int32_t saved = idle_;
  idle_ = 0;
  AttachAll();
  // Raised between the passes: in the first, Subscribe and Publish answer E_PENDING; in the second
  // they take full effect.
  started_ = 1;
  AttachAll();
  idle_ = saved;
  RunDeferredWork();
  return S_OK;
}

void StatusBus::Stop() {
  // Takes the first live provider anew each round, because Detach may change the list.
  while (ItemProvider* head = providers_.first_live()) {
    Ref<ItemProvider> provider(head);
    provider->Detach();
    Unlink(providers_, head);
  }
  for (SinkList& list : lists_) {
    // A list cleared during a walk leaves its nodes to the purge, which WalkGuard runs only when
    // this flag is set.
    if (walking() && list.sinks.head()) emptied_ = true;
    list.sinks.clear(walking());
    list.exists = false;
  }
}

void StatusBus::PurgeEmptiedNodes() {
  emptied_ = false;
  providers_.purge();
  for (SinkList& list : lists_) list.sinks.purge();
}

}  // namespace rz::model
