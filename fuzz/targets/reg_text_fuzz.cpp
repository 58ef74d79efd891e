// The registry's text import on any text. A text is applied whole or not at
// all; what it left exports to a text that imports back to the same
// registry (export, import, export give the same text).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_root.h"
#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"

namespace {

// Every key below the root goes, so each input starts from an empty registry.
void clear_registry() {
  std::vector<std::u16string> names;
  for (std::uint32_t i = 0;; ++i) {
    char16_t name[512];
    std::uint32_t len = 512;
    if (rz::reg::enum_key(rz::reg::kLocalMachine, i, name, &len) != rz::reg::kSuccess) break;
    names.emplace_back(name, len);
  }
  for (const auto& n : names) rz::reg::delete_tree(rz::reg::kLocalMachine, n.c_str());
}

std::string export_all() {
  std::string out;
  if (rz::reg::export_text(u"", true, &out) != rz::reg::kSuccess) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  clear_registry();
  const std::string before = export_all();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!rz::reg::import_text(text, "fuzz.reg")) {
    // Nothing of a refused text stays.
    if (export_all() != before) std::abort();
    return 0;
  }
  const std::string first = export_all();
  clear_registry();
  if (!rz::reg::import_text(first, "export.reg")) std::abort();
  if (export_all() != first) std::abort();
  return 0;
}
