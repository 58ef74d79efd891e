/*
 * Holds the library connection from construction to destruction, with RZDisconnect called only
 * after an RZConnect that succeeded.
 */
#include "tools/rzctl/session.h"

#include "tools/rzctl/device_check.h"
#include "tools/rzctl/failure.h"

namespace rzctl {

Session::Session() { connect(); }

Session::~Session() {
  if (connected()) RZDisconnect();
}

void Session::connect() {
  result_ = RZConnect();
  if (connected()) {
    why_.clear();
    return;
  }
  // When missing_driver gives a text, last_failure's text follows it in parentheses; otherwise
  // that stands alone.
  const auto plain = missing_driver();
  why_ = "cannot reach the driver: " + (plain ? *plain + " (" : std::string()) +
         last_failure(result_).text() + (plain ? ")" : "");
}

bool Session::reconnect() {
  if (connected()) RZDisconnect();
  connect();
  return connected();
}

}  // namespace rzctl
