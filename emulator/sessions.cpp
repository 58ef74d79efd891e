/*
 * Tracks who holds the driver separately from the handles: connect takes both, while disconnect
 * gives up the hold and leaves the handle valid.
 */
#include "emulator/sessions.h"

#include "emulator/uil_status.h"

namespace rz::emu {

void Sessions::opened(ClientId id) { handles_.emplace(id, 0); }

void Sessions::closed(ClientId id) {
  handles_.erase(id);
  if (holder_ == id) holder_.reset();
}

void Sessions::reset() {
  handles_.clear();
  if (holder_ != kControlHolder) holder_.reset();
}

std::uint32_t Sessions::next_handle() {
  // Zero marks a device that never connected, so a wrap past 0xFFFFFFFF continues at 1.
  if (++last_handle_ == 0) last_handle_ = 1;
  return last_handle_;
}

std::uint16_t Sessions::connect(ClientId id, std::uint32_t* handle) {
  const auto it = handles_.find(id);
  if (it == handles_.end()) return status::kFailure;
  // Checked before a handle is given, so a refused first connect leaves the device without one.
  if (holder_ && *holder_ != id) return status::kInUse;
  if (it->second == 0) it->second = next_handle();
  holder_ = id;
  *handle = it->second;
  return status::kSuccess;
}

std::uint16_t Sessions::disconnect(ClientId id, std::uint32_t handle) {
  if (!owns(id, handle)) return status::kWrongBlock;
  // A device with a valid handle but no hold still succeeds, and another's hold stays.
  if (holder_ == id) holder_.reset();
  return status::kSuccess;
}

bool Sessions::owns(ClientId id, std::uint32_t handle) const {
  const auto it = handles_.find(id);
  return it != handles_.end() && it->second != 0 && it->second == handle;
}

bool Sessions::hold_for_control() {
  if (holder_ && *holder_ != kControlHolder) return false;
  holder_ = kControlHolder;
  return true;
}

bool Sessions::release_for_control() {
  if (holder_ != kControlHolder) return false;
  holder_.reset();
  return true;
}

std::uint32_t Sessions::handle_of(ClientId id) const {
  const auto it = handles_.find(id);
  return it == handles_.end() ? 0 : it->second;
}

}  // namespace rz::emu
