#include "api/library_connection.h"

#include "driver/adapter_context.h"
#include "driver/instance_walk.h"
#include "driver/uil_codes.h"

namespace rz::api {
namespace {

using rz::driver::AdapterContext;

struct LibraryConnection {
  AdapterContext* context = nullptr;
  const char16_t* oem_code = nullptr;  // only while uil_connect runs
};

LibraryConnection g_connection;

// One step of the instance walk: open the first instance whose device opens
// and pass over the rest.
std::int32_t try_instance(const char16_t* instance_key, const char16_t* /*instance_name*/,
                          void* /*user*/) {
  if (g_connection.context != nullptr) return 1;
  const std::int32_t result =
      rz::driver::adapter_open(instance_key, g_connection.oem_code, &g_connection.context);
  if (result == rz::driver::UIL_SUCCESS || result == rz::driver::UIL_ERR_IN_USE) {
    rz::driver::adapter_claim(g_connection.context);  // its result is not used
    return 1;
  }
  if (result == rz::driver::UIL_ERR_NO_DRV) return 1;  // context already gone
  return 0;
}

}  // namespace

std::int32_t uil_connect(const char16_t* oem_code) {
  // The library only connects while it holds no connection; should one be
  // left, closing it keeps its device from leaking.
  rz::driver::adapter_close(&g_connection.context);
  g_connection.oem_code = oem_code;
  rz::driver::walk_instances(&try_instance, oem_code);
  g_connection.oem_code = nullptr;
  if (g_connection.context == nullptr) return rz::driver::UIL_ERR_NO_NIC;
  const std::int32_t result = g_connection.context->open_result;
  if (result != rz::driver::UIL_SUCCESS) rz::driver::adapter_close(&g_connection.context);
  return result;
}

std::int32_t uil_disconnect() {
  if (g_connection.context == nullptr) return rz::driver::UIL_SUCCESS;
  rz::driver::adapter_disconnect(g_connection.context);
  rz::driver::adapter_close(&g_connection.context);
  return rz::driver::UIL_SUCCESS;
}

AdapterContext* held_adapter() { return g_connection.context; }

}  // namespace rz::api
