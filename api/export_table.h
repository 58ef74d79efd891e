#pragma once
// The library's exports and their ordinals, from exports.def. Each exported
// function records its ordinal right after its definition:
//
//   extern "C" RZRESULT RZFooGet(int32_t* Val) { ... }
//   RZ_API_ORDINAL(RZFooGet)
//
// The ordinal is looked up here at compile time, so a name missing from
// exports.def does not build.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/loader/ordinal_table.h"

namespace rz::api {

struct ExportEntry {
  std::uint16_t ordinal;
  const char* name;
};

inline constexpr ExportEntry kExports[] = {
#define RZ_EXPORT(ordinal, name) {ordinal, #name},
#include "api/exports.def"
#undef RZ_EXPORT
};

inline constexpr std::size_t kExportCount = sizeof(kExports) / sizeof(kExports[0]);
static_assert(kExportCount == 182);

consteval std::uint16_t ordinal_of(std::string_view name) {
  for (const ExportEntry& e : kExports) {
    if (name == e.name) return e.ordinal;
  }
  throw "not an export of the library (exports.def)";
}

}  // namespace rz::api

// A record of the loader's ordinal table (platform/loader/ordinal_table.h)
// whose ordinal comes from exports.def. The record is named after the
// export, so an export recorded twice does not build.
#define RZ_API_ORDINAL(name)                                                              \
  static_assert(sizeof(&name) != 0 && sizeof(#name) <= RZ_ORDINAL_NAME_MAX,               \
                "ordinal table: name too long: " #name);                                  \
  [[gnu::used, gnu::section(RZ_ORDINAL_SECTION), gnu::aligned(64)]] static const           \
      rz_ordinal_entry rz_api_ordinal_##name = {RZ_ORDINAL_MAGIC, ::rz::api::ordinal_of(#name), \
                                               0, #name};
