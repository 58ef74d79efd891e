/* A C program against the public header and -lrzapi: the header compiles as
 * C (its static assertions included) and the library links and runs. */

#define _DEFAULT_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "rzapi.h"

static int failures = 0;

static void expect(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

/* The return string narrowed, for a substring test. */
static void last_exit(char* out, size_t cap) {
  RZCHAR text[256];
  uint32_t size = 256;
  size_t i = 0;
  out[0] = 0;
  if (RZReturnStringGet(text, &size) != RZ_SUCCESS) return;
  for (; i < size && i + 1 < cap; ++i) out[i] = (char)text[i];
  out[i] = 0;
}

int main(void) {
  char root[] = "/tmp/rzapi-c-XXXXXX";
  char line[256];
  const RZCHAR empty[] = {0};
  int32_t value = 0;
  uint32_t size = 4;
  if (mkdtemp(root) == NULL) return 2;
  setenv("RZ_ROOT", root, 1);

  expect(RZLog(u"tracing is off") == -1, "RZLog without rzlog.txt");
  expect(RZChannelSet(15) == RZ_INVALID_PARAMETER, "RZChannelSet (15)");
  last_exit(line, sizeof line);
  expect(strstr(line, "[!INTERVAL (0, <=, Val, <=, 14)]") != NULL, "interval check text");
  expect(RZChannelGet(NULL) == RZ_INVALID_PARAMETER, "RZChannelGet (NULL)");
  expect(RZGeneralErrorStringGet(NULL, &size) == RZ_INVALID_PARAMETER, "missing text");
  expect(RZSSIDSet(empty, 33) == RZ_INVALID_PARAMETER, "RZSSIDSet size 33");
  /* Nothing serves the device here: the read fails and leaves the value. */
  value = 77;
  expect(RZChannelGet(&value) == RZ_DATA_NOT_AVAILABLE && value == 77, "read without a card");
  expect(sizeof(ScanResultBuffer) == 112 && sizeof(KeyBuffer) == 160, "buffer sizes");

  rmdir(root);
  return failures == 0 ? 0 : 1;
}
