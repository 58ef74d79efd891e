// A tiny library for the loader tests, built twice: the main one (which = 1,
// with an ordinal table) and the "alt" one (which = 2, without a table).

#include "platform/loader/ordinal_table.h"

extern "C" {
__attribute__((visibility("default"))) int rz_test_which(void) { return RZ_TEST_WHICH; }
__attribute__((visibility("default"))) int rz_test_add(int a, int b) { return a + b; }
__attribute__((visibility("default"))) const char* rz_test_name(void) { return "rz test library"; }
}

#ifndef RZ_TEST_NO_ORDINALS
RZ_ORDINAL(1, rz_test_which);
RZ_ORDINAL(2, rz_test_add);
RZ_ORDINAL(300, rz_test_name);
#endif
