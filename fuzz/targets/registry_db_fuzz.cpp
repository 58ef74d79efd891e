// A registry.db of any bytes (a hand-edited, foreign or damaged store)
// opened, exported and deleted from. It is either refused as a whole with a
// store failure that names the file, or it exports, every key below the
// root can be deleted (or the deletion fails as a store failure), and once
// they are gone the export shows no key. Never a crash or a hang.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_root.h"
#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"

namespace {

namespace fs = std::filesystem;

void install_store(const std::uint8_t* data, std::size_t size) {
  rz::reg::reset();
  const fs::path db = rz::fuzz::fuzz_root() / "registry.db";
  std::error_code ec;
  fs::remove(db.string() + "-wal", ec);
  fs::remove(db.string() + "-shm", ec);
  std::ofstream(db, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A refusal is a store failure whose message names the file.
void expect_refusal(std::int32_t rc) {
  if (rc != rz::reg::kStoreFailed) std::abort();
  if (rz::reg::last_store_error().find("registry.db") == std::string::npos) std::abort();
}

std::vector<std::u16string> root_subkeys() {
  std::vector<std::u16string> names;
  for (std::uint32_t i = 0;; ++i) {
    std::vector<char16_t> name(256);
    auto len = static_cast<std::uint32_t>(name.size());
    std::int32_t rc = rz::reg::enum_key(rz::reg::kLocalMachine, i, name.data(), &len);
    if (rc == rz::reg::kMoreData) {
      name.resize(len + 1);
      len = static_cast<std::uint32_t>(name.size());
      rc = rz::reg::enum_key(rz::reg::kLocalMachine, i, name.data(), &len);
    }
    if (rc != rz::reg::kSuccess) break;
    names.emplace_back(name.data(), len);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  install_store(data, size);
  std::string text;
  const std::int32_t rc = rz::reg::export_text(u"", true, &text);
  if (rc != rz::reg::kSuccess) {
    expect_refusal(rc);
    return 0;
  }
  if (!text.starts_with("REGEDIT4\n\n")) std::abort();
  for (const auto& name : root_subkeys()) {
    const std::int32_t del = rz::reg::delete_tree(rz::reg::kLocalMachine, name.c_str());
    if (del != rz::reg::kSuccess && del != rz::reg::kNotFound) {
      expect_refusal(del);
      return 0;
    }
  }
  const std::int32_t again = rz::reg::export_text(u"", true, &text);
  if (again != rz::reg::kSuccess) {
    expect_refusal(again);
    return 0;
  }
  if (text.find("[HKEY_LOCAL_MACHINE\\") != std::string::npos) std::abort();  // a key is left
  return 0;
}
