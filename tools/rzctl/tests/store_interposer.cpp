// Put before librzapi.so in an rzctl under test (LD_PRELOAD), so that
// another program changes the store at one exact moment of a command: just
// before the store RZ_TEST_STORE_NUMBER of the run (1 = the first
// RZCurrentProfileSet), the shell command RZ_TEST_BEFORE_STORE runs; then
// the library's own call goes ahead. Without both settings it only passes
// the call on.

#include <dlfcn.h>

#include <cstdlib>

#include "rzapi.h"

namespace {

using StoreCall = RZRESULT (*)();

StoreCall library_store() {
  static const StoreCall real =
      reinterpret_cast<StoreCall>(::dlsym(RTLD_NEXT, "RZCurrentProfileSet"));
  return real;
}

void run_other_program() {
  const char* at = std::getenv("RZ_TEST_STORE_NUMBER");
  const char* run = std::getenv("RZ_TEST_BEFORE_STORE");
  static int stores = 0;
  if (at == nullptr || run == nullptr || ++stores != std::atoi(at)) return;
  ::unsetenv("LD_PRELOAD");  // the other program runs unchanged
  if (std::system(run) != 0) std::abort();
}

}  // namespace

extern "C" RZRESULT RZCurrentProfileSet(void) {
  run_other_program();
  const StoreCall real = library_store();
  return real != nullptr ? real() : RZ_GENERAL_ERROR;
}
