#pragma once
// The library's connected state and the calls every record accessor makes
// through it: the generic read and write, each with the temporary
// connection that a call made while the library is not connected opens
// around itself, and the needs-apply rule for written records.

#include <cstdint>

#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {

// Set by a successful RZConnect, cleared by a successful RZDisconnect
// (connection_calls.cpp, the only writer).
bool library_connected();
void set_library_connected(bool connected);

// The temporary connection: when the library is not connected, the
// constructor makes a nested (traced) RZConnect and the destructor a nested
// RZDisconnect, also after a failed connect (which the trace then shows
// refused). A library that is connected is left alone. Keep it in a scope
// that ends before the caller's exit line.
class TemporaryConnection {
 public:
  TemporaryConnection();
  ~TemporaryConnection();
  TemporaryConnection(const TemporaryConnection&) = delete;
  TemporaryConnection& operator=(const TemporaryConnection&) = delete;

  // False when the temporary connect failed: skip the work.
  bool usable() const { return usable_; }

 private:
  bool temporary_;
  bool usable_;
};

// Types 0xFC00 to 0xFC7F except 0xFC02, and 0x0901 and 0x0902: a write of
// them is followed at once by the apply action 128.
bool needs_apply(std::uint16_t type);

// A record read (traced as uil_get_info) with a temporary connection if
// needed. RZ_SUCCESS only when the read succeeded and the record came back
// with a nonzero length, else RZ_DATA_NOT_AVAILABLE (the general error
// string keeps the channel code).
RZRESULT generic_read(rz::driver::Ltv* record);

// A record write (traced as uil_put_info) with a temporary connection if
// needed, then action 128 when the type needs applying (whether the put
// succeeded or not). RZ_SUCCESS, RZ_INVALID_PARAMETER without a record, or
// RZ_DATA_NOT_WRITEABLE.
RZRESULT generic_write(rz::driver::Ltv* record);

}  // namespace rz::api
