// A second file of the test library: the linker joins its ordinal records
// with those of test_library.cpp into one table.

#include "platform/loader/ordinal_table.h"

extern "C" __attribute__((visibility("default"))) int rz_test_last(void) { return 65535; }

#ifndef RZ_TEST_NO_ORDINALS
RZ_ORDINAL(65535, rz_test_last);
#endif
