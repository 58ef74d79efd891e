/* Somebody else's program, built against the installed library with
 * pkg-config: the first profile of a fresh device. */
#include <rzapi.h>
#include <stdio.h>

int main(void) {
  uint32_t handle = 0;
  uint32_t size = 256;
  RZCHAR name[256];
  if (RZInitializeProfiles() != RZ_SUCCESS) return 10;
  if (RZFirstProfileHandleGet(&handle) != RZ_SUCCESS) return 11;
  if (RZConfigNameGet(handle, name, &size) != RZ_SUCCESS) return 12;
  printf("%u ", (unsigned)handle);
  for (uint32_t i = 0; i < size; ++i) putchar((char)name[i]);
  putchar('\n');
  return 0;
}
