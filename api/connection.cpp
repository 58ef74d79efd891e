#include "api/connection.h"

#include "api/channel_result.h"
#include "api/library_connection.h"
#include "api/library_reset.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"
#include "wire/record_types.h"

namespace rz::api {
namespace {

bool g_connected = false;

void reset_connection() {
  // The result is ignored here, so the flag ends up clear even when the disconnect fails.
  uil_disconnect();
  g_connected = false;
}
const ResetHook kReset{&reset_connection};

}  // namespace

void set_library_connected(bool connected) { g_connected = connected; }
bool library_connected() { return g_connected; }

TemporaryConnection::TemporaryConnection() : temporary_(!g_connected), usable_(true) {
  if (temporary_) usable_ = RZConnect() == RZ_SUCCESS;
}

TemporaryConnection::~TemporaryConnection() {
  // Tests the choice stored at construction, because a successful nested RZConnect has set
  // g_connected by now.
  if (temporary_) RZDisconnect();
}

// The configuration records from 0xFC00 up to the first of the records
// that take effect without the apply action.
constexpr std::uint16_t kFirstApplied = rz::wire::rec::kPortType;
constexpr std::uint16_t kFirstNotApplied = rz::wire::rec::kGroupAddresses;

bool needs_apply(std::uint16_t type) {
  namespace rec = rz::wire::rec;
  if (type >= kFirstApplied && type < kFirstNotApplied) return type != rec::kDesiredSsid;
  return type == rec::kApMode || type == rec::kRadioEnable;
}

RZRESULT generic_read(rz::driver::Ltv* record) {
  if (record == nullptr) return RZ_DATA_NOT_AVAILABLE;
  const TemporaryConnection connection;
  if (!connection.usable()) return RZ_DATA_NOT_AVAILABLE;
  const RZRESULT read =
      map_channel_result("uil_get_info", rz::driver::adapter_get(held_adapter(), record));
  return read == RZ_SUCCESS && record->length != 0 ? RZ_SUCCESS : RZ_DATA_NOT_AVAILABLE;
}

RZRESULT generic_write(rz::driver::Ltv* record) {
  if (record == nullptr) return RZ_INVALID_PARAMETER;
  const TemporaryConnection connection;
  if (!connection.usable()) return RZ_DATA_NOT_WRITEABLE;
  const std::uint16_t type = record->type;  // the reply refreshes the record
  const std::int32_t put = rz::driver::adapter_put(held_adapter(), record);
  bool ok = map_channel_result("uil_put_info", put) == RZ_SUCCESS;
  if (needs_apply(type)) {
    const std::int32_t applied = rz::driver::adapter_action(held_adapter(), rz::driver::UIL_ACT_APPLY);
    ok = map_channel_result("uil_action", applied) == RZ_SUCCESS && ok;
  }
  return ok ? RZ_SUCCESS : RZ_DATA_NOT_WRITEABLE;
}

}  // namespace rz::api
