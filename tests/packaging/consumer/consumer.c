/* A program of somebody else's, built against an installed prefix: it
 * prints the first profile of a fresh device ("1 Default"). */
#include <rzapi.h>
#include <stdio.h>

int main(void) {
  uint32_t handle = 0;
  uint32_t size = 256; /* a profile name's full size */
  uint32_t i;
  RZCHAR name[257];
  if (RZInitializeProfiles() != RZ_SUCCESS) return 10;
  if (RZFirstProfileHandleGet(&handle) != RZ_SUCCESS) return 11;
  if (RZConfigNameGet(handle, name, &size) != RZ_SUCCESS) return 12;
  printf("%u ", (unsigned)handle);
  for (i = 0; i < size; ++i) putchar((char)name[i]);
  putchar('\n');
  return 0;
}
