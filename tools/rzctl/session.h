#pragma once
// The run's one library connection: RZConnect once, so the calls of a
// command share it instead of each opening and closing a temporary one.

#include <string>

#include "rzapi.h"

namespace rzctl {

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool connected() const { return result_ == RZ_SUCCESS; }
  // RZConnect's code, and why it failed ("RZ_GENERAL_ERROR (low level ...)").
  RZRESULT result() const { return result_; }
  const std::string& why() const { return why_; }

  // After the driver went away and came back: a fresh connection.
  bool reconnect();

 private:
  void connect();

  RZRESULT result_ = RZ_NOT_CONNECTED;
  std::string why_;
};

}  // namespace rzctl
