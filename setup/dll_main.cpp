// DllMain keeps the instance handle whatever the reason, as the hooks only
// ever need the latest one.

#include "setup/module_instance.h"
#include "setup/setup_hooks.h"

namespace rz::setup {
namespace {

void* g_instance = nullptr;

}  // namespace

void set_module_instance(void* instance) { g_instance = instance; }
void* module_instance() { return g_instance; }

}  // namespace rz::setup

extern "C" __attribute__((visibility("default"))) int DllMain(void* instance, uint32_t /*reason*/,
                                                              void* /*reserved*/) {
  rz::setup::set_module_instance(instance);
  return 1;
}
