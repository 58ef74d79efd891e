/*
 * Holds at most one temporary connection: open_ records that this object made it, so a connection
 * found open at construction is never closed here.
 */
#include "api/scan_connection.h"

#include "api/connection.h"

namespace rz::api {

ScanConnection::ScanConnection() : open_(false), usable_(true) {
  if (library_connected()) return;
  usable_ = RZConnect() == RZ_SUCCESS;
  open_ = usable_;
}

ScanConnection::~ScanConnection() {
  if (open_) RZDisconnect();
}

StepResult ScanConnection::close(StepResult work) {
  if (!open_) return work;
  // Cleared before the call, so the destructor does not disconnect again even when this disconnect
  // fails.
  open_ = false;
  if (RZDisconnect() != RZ_SUCCESS && work.check == nullptr) {
    return {RZ_NOT_CONNECTED, kDisconnectCheck};
  }
  return work;
}

}  // namespace rz::api
