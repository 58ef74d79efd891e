// Every target links what it includes and includes what it links. CMake lists
// each rz target in rz_targets.txt: its sources, its own headers and its
// direct links to other rz targets. A file of a target may include the
// target's own headers and those of each target it links, with their public
// links in turn; a static or header-only library's headers, which its users
// include, only what it links publicly. Each direct link must give the target
// at least one header it includes (a library linked whole or marked as linked
// for its code, and one without headers, are linked for their code only).
// Every target compiles with the source root as its include folder, so this
// test, not the compiler, is what refuses an include of a library the
// target does not link. The links form no circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/structure/manifest.h"

namespace rz::structure {
namespace {

// The project includes ("...") of one file.
using IncludeReader = std::function<std::vector<std::string>(const std::string& file)>;

std::vector<std::string> include_names(const std::string& file) {
  std::vector<std::string> out;
  for (const IncludeLine& inc : includes_of_file(file)) out.push_back(inc.name);
  return out;
}

// A target and the public links of it, transitively: what a file sees when it
// links the target.
void add_interface(const Manifest& m, const std::string& name, std::set<std::string>& seen) {
  if (!seen.insert(name).second) return;
  const auto it = m.targets.find(name);
  if (it == m.targets.end()) return;
  for (const Dep& d : it->second.deps)
    if (d.is_public) add_interface(m, d.name, seen);
}

std::string owners_text(const std::set<std::string>& owners) {
  std::string out;
  for (const auto& o : owners) out += (out.empty() ? "" : ", ") + o;
  return out;
}

// One line per problem: "TARGET: FILE includes HEADER of OWNER, which TARGET
// does not link" (or "links only privately", from a library's header), or
// "TARGET links DEP but includes none of its headers".
std::vector<std::string> problems(const Manifest& m, const IncludeReader& includes) {
  std::vector<std::string> out;
  for (const auto& [name, target] : m.targets) {
    std::set<std::string> visible = {name};
    std::set<std::string> exported = {name};  // what a library's headers may include
    for (const Dep& d : target.deps) {
      add_interface(m, d.name, visible);
      if (d.is_public) add_interface(m, d.name, exported);
    }
    const std::set<std::string> own_headers(target.headers.begin(), target.headers.end());

    std::set<std::string> used;
    std::set<std::string> scanned;
    // A library's headers are all its own; a program's are those its
    // sources reach (it may share its folder with a library).
    std::vector<std::string> pending = target.sources;
    if (target.is_library) pending.insert(pending.end(), target.headers.begin(), target.headers.end());
    while (!pending.empty()) {
      const std::string file = pending.back();
      pending.pop_back();
      if (!scanned.insert(file).second) continue;
      for (const std::string& header : includes(file)) {
        const auto owner = m.owners.find(header);
        if (owner == m.owners.end()) continue;  // a system header or a file-local one
        bool seen = false;
        bool exports = false;
        for (const auto& o : owner->second) {
          used.insert(o);
          seen = seen || visible.contains(o);
          exports = exports || exported.contains(o);
        }
        if (owner->second.contains(name)) pending.push_back(m.header_files.at(header));
        const std::string what = name + ": " + from_root(file) + " includes " + header + " of " +
                                 owners_text(owner->second) + ", which " + name;
        if (!seen)
          out.push_back(what + " does not link");
        else if (!exports && target.is_archive && own_headers.contains(file))
          out.push_back(what + " links only privately");
      }
    }
    for (const Dep& d : target.deps) {
      const auto dep = m.targets.find(d.name);
      if (d.for_code || dep == m.targets.end() || dep->second.headers.empty()) continue;
      if (!used.contains(d.name))
        out.push_back(name + " links " + d.name + " but includes none of its headers");
    }
  }
  return out;
}

TEST(TargetLinks, ProblemsAreRecognised) {
  // app links lib (whose public link is base, private link is hidden) and
  // blob whole; lib's header includes base's header.
  std::istringstream text(
      "target base STATIC_LIBRARY\nsource base.cpp\nheader base/b.h=base/b.h\n"
      "target hidden STATIC_LIBRARY\nheader hidden/h.h=hidden/h.h\n"
      "target blob STATIC_LIBRARY\nheader blob/x.h=blob/x.h\n"
      "target lib STATIC_LIBRARY\nsource lib.cpp\nheader lib/l.h=lib/l.h\n"
      "dep base public\ndep hidden private\n"
      "target app EXECUTABLE\nsource app.cpp\ndep lib private\ndep blob private whole\n");
  const Manifest m = read_manifest(text);
  const struct {
    std::vector<std::string> app_includes;
    std::vector<std::string> expected;
  } cases[] = {
      {{"lib/l.h"}, {}},
      {{"lib/l.h", "base/b.h"}, {}},
      {{"lib/l.h", "hidden/h.h"},
       {"app: app.cpp includes hidden/h.h of hidden, which app does not link"}},
      {{"base/b.h"}, {"app links lib but includes none of its headers"}},
      {{"lib/l.h", "<vector>", "app/local.h"}, {}},
  };
  // lib's header including its private link's header is refused.
  const auto with_private_header = [](const std::string& file) -> std::vector<std::string> {
    if (file == "lib/l.h") return {"base/b.h", "hidden/h.h"};
    if (file == "app.cpp") return {"lib/l.h"};
    return {};
  };
  EXPECT_EQ(problems(m, with_private_header),
            std::vector<std::string>{
                "lib: lib/l.h includes hidden/h.h of hidden, which lib links only privately"});
  for (const auto& c : cases) {
    const auto reader = [&](const std::string& file) -> std::vector<std::string> {
      if (file == "app.cpp") return c.app_includes;
      if (file == "lib.cpp") return {"lib/l.h", "hidden/h.h"};
      if (file == "lib/l.h") return {"base/b.h"};
      if (file == "base.cpp") return {"base/b.h"};
      return {};
    };
    EXPECT_EQ(problems(m, reader), c.expected);
  }
}

// A circle of links, "a -> b -> a", or empty.
std::string circle(const Manifest& m) {
  std::map<std::string, int> state;  // 1 on the path walked, 2 done
  std::vector<std::string> path;
  std::function<std::string(const std::string&)> walk = [&](const std::string& name) {
    state[name] = 1;
    path.push_back(name);
    const auto it = m.targets.find(name);
    if (it != m.targets.end()) {
      for (const Dep& d : it->second.deps) {
        if (state[d.name] == 1) {
          std::string out;
          auto from = std::find(path.begin(), path.end(), d.name);
          for (; from != path.end(); ++from) out += *from + " -> ";
          return out + d.name;
        }
        if (state[d.name] == 0) {
          const std::string found = walk(d.name);
          if (!found.empty()) return found;
        }
      }
    }
    path.pop_back();
    state[name] = 2;
    return std::string();
  };
  for (const auto& [name, target] : m.targets) {
    if (state[name] != 0) continue;
    const std::string found = walk(name);
    if (!found.empty()) return found;
  }
  return {};
}

TEST(TargetLinks, CirclesAreFound) {
  std::istringstream text(
      "target a STATIC_LIBRARY\ndep b public\n"
      "target b STATIC_LIBRARY\ndep c private\n"
      "target c STATIC_LIBRARY\ndep a private\n"
      "target d EXECUTABLE\ndep a private\n");
  EXPECT_EQ(circle(read_manifest(text)), "a -> b -> c -> a");
  std::istringstream line("target a STATIC_LIBRARY\ndep b public\ntarget b STATIC_LIBRARY\n");
  EXPECT_EQ(circle(read_manifest(line)), "");
}

TEST(TargetLinks, EveryTargetLinksWhatItIncludes) {
  std::ifstream in(RZ_TARGET_MANIFEST);
  ASSERT_TRUE(in) << "cannot read " << RZ_TARGET_MANIFEST;
  const Manifest m = read_manifest(in);
  ASSERT_FALSE(m.targets.empty());
  std::string all;
  for (const auto& p : problems(m, include_names)) all += p + "\n";
  EXPECT_TRUE(all.empty()) << all;
  EXPECT_EQ(circle(m), "");
}

}  // namespace
}  // namespace rz::structure
