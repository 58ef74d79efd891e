// Includes run one way, down the layers. A file may include its own layer and
// the layers below it; the emulator plays the other side of the wire and shares
// only the platform, the stored-key codec and the request block layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string_view folder;  // prefix of a path relative to the source root
  int rank;
};

// Longest prefix wins, so sub-folders that sit lower than their parent come
// first in meaning, not in order.
constexpr Layer kLayers[] = {
    {"platform/", 0},
    {"wire/", 1},
    {"profiles/regaccess/", 1},
    {"profiles/keycodec/", 1},
    {"driver/", 2},
    {"api/", 3},
    {"profiles/", 4},
    {"setup/", 4},
    {"emulator/", 4},
    {"monitor/model/", 5},
    {"monitor/ui/", 6},
    {"tools/", 7},
    {"tests/support/", 0},  // test helpers, reachable from every test
    {"tests/", 8},
    {"bench/", 8},
    {"fuzz/", 8},
};

// Folders whose own code may reach only the listed prefixes (beside itself).
struct Restriction {
  std::string_view folder;
  std::vector<std::string_view> allowed;
};

const std::vector<Restriction>& restrictions() {
  static const std::vector<Restriction> table = {
      {"setup/", {"setup/", "platform/"}},
      {"emulator/",
       {"emulator/", "platform/", "wire/"}},
  };
  return table;
}

const Layer* layer_of(std::string_view path) {
  const Layer* best = nullptr;
  for (const Layer& l : kLayers) {
    if (path.starts_with(l.folder) && (!best || l.folder.size() > best->folder.size())) best = &l;
  }
  return best;
}

bool is_test_file(std::string_view path) {
  return path.find("/tests/") != std::string_view::npos || path.starts_with("tests/") ||
         path.starts_with("bench/") || path.starts_with("fuzz/");
}

struct Include {
  std::string file;
  int line;
  std::string target;
};

std::vector<Include> project_includes(const fs::path& root) {
  static const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".c" && ext != ".def" && ext != ".in") continue;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (rel.starts_with("build") || rel.starts_with(".")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include_re)) out.push_back({rel, n, m[1].str()});
    }
  }
  return out;
}

// Returns why the include is refused, or empty when it is fine.
std::string violation(const Include& inc) {
  const Layer* from = layer_of(inc.file);
  const Layer* to = layer_of(inc.target);
  if (!from || !to) return {};  // a file-local include or a folder outside the layers
  const bool test_file = is_test_file(inc.file);
  if (!test_file && (inc.target.find("/tests/") != std::string::npos ||
                     inc.target.starts_with("tests/")))
    return "code outside tests includes test support";
  if (!test_file) {
    for (const Restriction& r : restrictions()) {
      if (!inc.file.starts_with(r.folder)) continue;
      const bool ok = std::any_of(r.allowed.begin(), r.allowed.end(),
                                  [&](std::string_view a) { return inc.target.starts_with(a); });
      if (!ok) return std::string(r.folder) + " may not include " + inc.target;
    }
  }
  if (inc.target.starts_with("emulator/") && !inc.file.starts_with("emulator/") && !test_file)
    return "only the emulator and tests include the emulator";
  if (to->rank > from->rank)
    return std::string(from->folder) + " includes from the layer above it, " +
           std::string(to->folder);
  return {};
}

TEST(Layering, ViolationsAreRecognised) {
  const struct {
    Include inc;
    bool refused;
  } cases[] = {
      {{"driver/channel.cpp", 1, "platform/device/device.h"}, false},
      {{"driver/channel.cpp", 1, "api/codes.h"}, true},
      {{"profiles/regaccess/reg_access.cpp", 1, "driver/adapter_context.h"}, true},
      {{"profiles/profile_api/x.cpp", 1, "api/codes.h"}, false},
      {{"monitor/model/x.cpp", 1, "monitor/ui/page.h"}, true},
      {{"setup/hooks.cpp", 1, "wire/request_block.h"}, true},
      {{"emulator/card.cpp", 1, "wire/request_block.h"}, false},
      {{"emulator/card.cpp", 1, "driver/channel.h"}, true},
      {{"api/x.cpp", 1, "tests/support/temp_device_root.h"}, true},
      {{"api/tests/x.cpp", 1, "tests/support/temp_device_root.h"}, false},
      {{"tools/rzctl/x.cpp", 1, "emulator/card.h"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inc.file + " -> " + c.inc.target);
    EXPECT_EQ(!violation(c.inc).empty(), c.refused);
  }
}

TEST(Layering, NoIncludeRunsUpTheLayers) {
  std::vector<std::string> found;
  for (const Include& inc : project_includes(RZ_SOURCE_DIR)) {
    const std::string why = violation(inc);
    if (!why.empty())
      found.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + " (" + why + ")");
  }
  std::string all;
  for (const auto& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

}  // namespace
