#pragma once
/* The ordinal table of a library: which export each ordinal names.
 *
 * A library lists its exports with RZ_ORDINAL at file scope:
 *
 *   extern "C" int RZConnect(void);
 *   RZ_ORDINAL(1, RZConnect);
 *
 * Each entry is a fixed 64-byte record in the ELF section "rzordinals". The
 * records are file-local objects, so they add nothing to the library's
 * dynamic symbol table: the library exports exactly its functions. The loader
 * reads the section from the library's file and resolves ordinal -> name ->
 * symbol, so the named functions must be exported unmangled (extern "C").
 *
 * The ordinal must be an integer literal (it also names the record, so an
 * ordinal used twice in one file does not compile). Usable from C and C++. */

#include <stdint.h>

#define RZ_ORDINAL_SECTION "rzordinals"
#define RZ_ORDINAL_MAGIC 0x314F5A52u /* "RZO1" in file order */
#define RZ_ORDINAL_NAME_MAX 56        /* name bytes, terminator included */

struct rz_ordinal_entry {
  uint32_t magic;   /* RZ_ORDINAL_MAGIC; zero in alignment padding */
  uint16_t ordinal;
  uint16_t reserved; /* zero */
  char name[RZ_ORDINAL_NAME_MAX];
};

#ifdef __cplusplus
#define RZ_ORDINAL_ASSERT_(cond, msg) static_assert(cond, msg)
#else
#define RZ_ORDINAL_ASSERT_(cond, msg) _Static_assert(cond, msg)
#endif

RZ_ORDINAL_ASSERT_(sizeof(struct rz_ordinal_entry) == 64, "ordinal records are 64 bytes");

/* Records are aligned to their size, so the section is a plain array of them
 * whatever the linker puts together from several files. */
#define RZ_ORDINAL(ordinal, name)                                                           \
  RZ_ORDINAL_ASSERT_(sizeof(&name) != 0 && sizeof(#name) <= RZ_ORDINAL_NAME_MAX,            \
                     "ordinal table: unknown export or name too long: " #name);             \
  static const struct rz_ordinal_entry rz_ordinal_entry_##ordinal                           \
      __attribute__((used, section(RZ_ORDINAL_SECTION), aligned(64))) = {RZ_ORDINAL_MAGIC, \
                                                                         (ordinal), 0, #name}
