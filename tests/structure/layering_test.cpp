// Includes and links run one way, down the layers of cmake/Layers.cmake (the
// build writes the table to rz_layers.txt): a file may use its own layer and
// the layers its layer names; tests, benchmarks and fuzz targets beside the
// layers may use every layer, and no layer uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/structure/layer_table.h"
#include "tests/structure/manifest.h"

namespace rz::structure {
namespace {

namespace fs = std::filesystem;

LayerTable read_layers() {
  std::ifstream in(RZ_LAYER_TABLE);
  EXPECT_TRUE(in) << "cannot read " << RZ_LAYER_TABLE;
  return LayerTable::read(in);
}

Manifest read_targets() {
  std::ifstream in(RZ_TARGET_MANIFEST);
  EXPECT_TRUE(in) << "cannot read " << RZ_TARGET_MANIFEST;
  return read_manifest(in);
}

bool is_code(const fs::path& file) {
  static const std::vector<std::string> kExtensions = {".cpp", ".h", ".c", ".def", ".inc", ".in"};
  const std::string ext = file.extension().string();
  return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

// The code files of the tree, paths from the source root (build trees and
// hidden folders left out).
std::vector<std::string> tree_files() {
  std::vector<std::string> out;
  const fs::path root(RZ_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_directory() && (rel.starts_with("build") || rel.starts_with("."))) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && is_code(it->path())) {
      out.push_back(rel);
    }
  }
  return out;
}

// Where an include leads, as a path from the source root: a target's header
// by its name, else a file of the tree by its path; empty for a system or
// file-local header. owned tells whether a target holds it.
struct Found {
  std::string path;
  bool owned = false;
};

Found find_header(const Manifest& m, const std::string& name) {
  const auto it = m.header_files.find(name);
  if (it != m.header_files.end()) return {from_root(it->second), true};
  if (fs::is_regular_file(fs::path(RZ_SOURCE_DIR) / name)) return {name, false};
  return {};
}

// Where a target's code lives: its first source, else its first header,
// else the folder that declares it.
std::string place_of(const Target& t) {
  if (!t.sources.empty()) return from_root(t.sources.front());
  if (!t.headers.empty()) return from_root(t.headers.front());
  return from_root(t.dir) + "/";
}

TEST(Layering, RefusalsFollowTheTable) {
  std::istringstream text(
      "layer platform\nfolder platform\n"
      "layer wire\nuses platform\nfolder wire\nfolder profiles/keycodec\n"
      "layer driver\nuses wire\nuses platform\nfolder driver\n"
      "layer profiles\nuses driver\nuses wire\nuses platform\nfolder profiles\n"
      "layer setup\nuses platform\nfolder setup\n"
      "beside tests\nbeside */tests\n");
  const LayerTable table = LayerTable::read(text);
  const struct {
    const char* from;
    const char* to;
    const char* refusal;
  } cases[] = {
      {"driver/channel.cpp", "platform/device/device.h", ""},
      {"driver/channel.cpp", "driver/ltv.h", ""},
      {"platform/os/os.cpp", "driver/ltv.h",
       "layer platform/ may not use layer driver/ (platform/ may use no other layer)"},
      {"driver/channel.cpp", "profiles/adapter_list.h",
       "layer driver/ may not use layer profiles/ (driver/ may use wire/, platform/)"},
      // The longest folder decides: profiles/keycodec sits in the wire layer.
      {"driver/channel.cpp", "wire/keycodec/key_codec.h", ""},
      {"wire/keycodec/key_codec.h", "profiles/adapter_list.h",
       "layer wire/ may not use layer profiles/ (wire/ may use platform/)"},
      // A layer uses only the layers it names, not every layer below it.
      {"setup/hooks.cpp", "wire/request_block.h",
       "layer setup/ may not use layer wire/ (setup/ may use platform/)"},
      {"setup/hooks.cpp", "tests/support/child_process.h",
       "layer setup/ may not use the tests beside the layers"},
      {"driver/tests/x_test.cpp", "profiles/adapter_list.h", ""},
      {"tests/reliability/x.cpp", "setup/hooks.h", ""},
      {"scenarios/x.cpp", "driver/ltv.h", ""},
      {"driver/channel.cpp", "cmake/rz_version.h", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(table.refusal(c.from, c.to), c.refusal);
  }
}

// The files of this build's targets, paths from the source root.
std::set<std::string> built_files(const Manifest& m) {
  std::set<std::string> out;
  for (const auto& [name, target] : m.targets) {
    for (const std::string& f : target.sources) out.insert(from_root(f));
    for (const std::string& f : target.headers) out.insert(from_root(f));
  }
  return out;
}

// Every file of the tree, built here or not (the fuzz targets need clang);
// a file this build compiles includes only targets' headers.
TEST(Layering, NoIncludeRunsUpTheLayers) {
  const LayerTable layers = read_layers();
  const Manifest targets = read_targets();
  ASSERT_FALSE(layers.layers().empty());
  const std::set<std::string> built = built_files(targets);
  std::string all;
  for (const std::string& file : tree_files()) {
    for (const IncludeLine& inc : includes_of_file(std::string(RZ_SOURCE_DIR) + "/" + file)) {
      const Found header = find_header(targets, inc.name);
      if (header.path.empty()) continue;
      const std::string where = file + ":" + std::to_string(inc.line) + ": includes " + inc.name;
      if (!header.owned && built.contains(file)) all += where + ", which is no target's header\n";
      const std::string why = layers.refusal(file, header.path);
      if (!why.empty()) all += where + ": " + why + "\n";
    }
  }
  EXPECT_TRUE(all.empty()) << all;
}

TEST(Layering, NoLinkRunsUpTheLayers) {
  const LayerTable layers = read_layers();
  const Manifest targets = read_targets();
  ASSERT_FALSE(targets.targets.empty());
  std::string all;
  for (const auto& [name, target] : targets.targets) {
    for (const Dep& d : target.deps) {
      const auto dep = targets.targets.find(d.name);
      if (dep == targets.targets.end()) continue;
      const std::string why = layers.refusal(place_of(target), place_of(dep->second));
      if (!why.empty()) all += name + " links " + d.name + ": " + why + "\n";
    }
  }
  EXPECT_TRUE(all.empty()) << all;
}

}  // namespace
}  // namespace rz::structure
