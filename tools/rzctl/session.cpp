/*
 * Opens the library connection on construction and closes it on destruction if it was made,
 * keeping the result code and a readable reason for failure.
 */
#include "tools/rzctl/session.h"

#include "tools/rzctl/failure.h"

namespace rzctl {

Session::Session() { connect(); }

Session::~Session() {
  if (connected()) RZDisconnect();
}

void Session::connect() {
  result_ = RZConnect();
  why_ = connected() ? std::string() : "cannot reach the driver: " + last_failure(result_).text();
}

bool Session::reconnect() {
  if (connected()) RZDisconnect();
  connect();
  return connected();
}

}  // namespace rzctl
