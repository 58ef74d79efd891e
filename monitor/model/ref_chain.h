#pragma once
// A singly linked list (head, tail) of references, as the bus keeps its
// providers, subscribers and pending work.
//
// A delivery walks a list while the sinks it calls may subscribe and
// unsubscribe. A node is therefore never freed while a walk may stand on
// it: removal during a walk only empties the node (its reference is
// released at once, and walkers skip empty nodes); purge() frees the empty
// nodes once no walk is running.

#include <cstddef>
#include <cstdint>

#include "monitor/model/item_types.h"
#include "monitor/model/ref.h"

namespace rz::model {

template <class T>
struct ChainNode {
  Ref<T> ref;  // empty once removed during a walk
  ChainNode* next = nullptr;
  ItemTypeId type_id = 0;  // used by the pending-unsubscribe list
  // Subscriber lists: when the node was subscribed. Pending unsubscribes:
  // the last subscription made before the unsubscribe was asked for.
  std::uint64_t serial = 0;
};

template <class T>
class RefChain {
 public:
  using Node = ChainNode<T>;

  RefChain() = default;
  RefChain(const RefChain&) = delete;
  RefChain& operator=(const RefChain&) = delete;
  ~RefChain() { free_all(); }

  Node* head() const { return head_; }

  void push_front(T* p, ItemTypeId type_id = 0, std::uint64_t serial = 0) {
    Node* n = new Node{Ref<T>(p), head_, type_id, serial};
    head_ = n;
    if (!tail_) tail_ = n;
  }
  void push_back(T* p, ItemTypeId type_id = 0, std::uint64_t serial = 0) {
    Node* n = new Node{Ref<T>(p), nullptr, type_id, serial};
    if (tail_) tail_->next = n;
    else head_ = n;
    tail_ = n;
  }

  // Removes the first live node holding p whose serial is at most
  // up_to. Returns true when one was found.
  bool remove_first(T* p, bool walking, std::uint64_t up_to = UINT64_MAX) {
    Node* prev = nullptr;
    for (Node* n = head_; n; prev = n, n = n->next) {
      if (!n->ref || n->ref.get() != p || n->serial > up_to) continue;
      if (walking) {
        n->ref.reset();
      } else {
        unlink(prev, n);
      }
      return true;
    }
    return false;
  }

  // Removes every node (emptying them while a walk runs).
  void clear(bool walking) {
    if (!walking) {
      free_all();
      return;
    }
    for (Node* n = head_; n; n = n->next) n->ref.reset();
  }

  // Takes the first node off the list (lists that nobody walks).
  bool pop_front(Ref<T>* ref, ItemTypeId* type_id, std::uint64_t* serial = nullptr) {
    while (head_) {
      Node* n = head_;
      head_ = n->next;
      if (!head_) tail_ = nullptr;
      const bool live = static_cast<bool>(n->ref);
      if (live) {
        *ref = std::move(n->ref);
        if (type_id) *type_id = n->type_id;
        if (serial) *serial = n->serial;
      }
      delete n;
      if (live) return true;
    }
    return false;
  }

  T* first_live() const {
    for (Node* n = head_; n; n = n->next)
      if (n->ref) return n->ref.get();
    return nullptr;
  }
  bool has_live() const { return first_live() != nullptr; }

  // Frees the nodes emptied during walks.
  void purge() {
    Node* prev = nullptr;
    for (Node* n = head_; n;) {
      Node* next = n->next;
      if (!n->ref) unlink(prev, n);
      else prev = n;
      n = next;
    }
  }

 private:
  void unlink(Node* prev, Node* n) {
    if (prev) prev->next = n->next;
    else head_ = n->next;
    if (tail_ == n) tail_ = prev;
    // Reset before delete: the release may reach back into this list.
    Ref<T> held = std::move(n->ref);
    delete n;
  }
  void free_all() {
    while (head_) {
      Node* n = head_;
      head_ = n->next;
      if (!head_) tail_ = nullptr;
      Ref<T> held = std::move(n->ref);
      delete n;
    }
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
};

}  // namespace rz::model
