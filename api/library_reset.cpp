#include "api/library_reset.h"

namespace rz::api {
namespace {

// An intrusive list, so that loading the library allocates nothing.
ResetHook* g_first = nullptr;

}  // namespace

ResetHook::ResetHook(Fn fn) : fn_(fn), next_(g_first) { g_first = this; }

void reset_library_for_tests() {
  for (const ResetHook* hook = g_first; hook != nullptr; hook = hook->next_) hook->fn_();
}

}  // namespace rz::api
