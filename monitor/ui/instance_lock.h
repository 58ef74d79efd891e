#pragma once
// The single-instance lock of rzmon: an exclusive lock on
// $RZ_ROOT/run/rzmon.lock, held for as long as the process runs (the
// system drops it when the process ends in any way, so no stale lock is
// left). Whether another instance runs does not depend on reaching that
// instance's window or its automation endpoint.

#include <string>

namespace rz::monitor {

class InstanceLock {
 public:
  enum class Result {
    kHeld,         // this is the first instance
    kOtherRunning, // another process holds the lock
    kUnavailable,  // the lock file could not be opened (see error())
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result acquire();
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace rz::monitor
