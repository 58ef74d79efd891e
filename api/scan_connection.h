#pragma once
// The temporary connection of the scan and of the access point name
// request. Unlike the record accessors' (connection.h) it reports its own
// failures: a failed connect ends the call with RZ_NOT_CONNECTED before any
// work, and a failed disconnect turns the call's result into
// RZ_NOT_CONNECTED. A library that is connected is left alone.

#include "rzapi.h"

namespace rz::api {

// A code and the check text for the exit line (null: normal return).
struct StepResult {
  RZRESULT code;
  const char* check = nullptr;
};

class ScanConnection {
 public:
  // Connects (nested RZConnect) when the library is not connected.
  ScanConnection();
  // Closes a temporary connection that is still open, quietly.
  ~ScanConnection();
  ScanConnection(const ScanConnection&) = delete;
  ScanConnection& operator=(const ScanConnection&) = delete;

  // False when the temporary connect failed: RZ_NOT_CONNECTED,
  // "RZConnect () != RZ_SUCCESS".
  bool usable() const { return usable_; }

  // Closes a temporary connection (nested RZDisconnect) and gives the
  // call's result: the work's own, or, when the work itself succeeded as
  // far as its steps go (no check text), the failed disconnect.
  StepResult close(StepResult work);

 private:
  bool open_;  // a temporary connection is held
  bool usable_;
};

inline constexpr const char* kConnectCheck = "RZConnect () != RZ_SUCCESS";
inline constexpr const char* kDisconnectCheck = "RZDisconnect () != RZ_SUCCESS";

}  // namespace rz::api
