#pragma once
// The process's open devices: small integer handles, each naming one
// Handler. Thread-safe; a call in progress keeps its device alive while
// another thread closes the handle.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/device/device.h"

namespace rz::device::detail {

struct OpenDevice {
  explicit OpenDevice(std::unique_ptr<Handler> h) : handler(std::move(h)) {}
  std::mutex mu;  // one call at a time per handle
  std::unique_ptr<Handler> handler;
};

class HandleTable {
 public:
  Handle add(std::unique_ptr<Handler> handler);
  std::shared_ptr<OpenDevice> find(Handle h) const;
  bool remove(Handle h);

 private:
  mutable std::mutex mu_;
  std::unordered_map<Handle, std::shared_ptr<OpenDevice>> open_;
  Handle next_ = 1;  // handles are not reused, so a stale one never reaches a new device
};

HandleTable& handle_table();

}  // namespace rz::device::detail
