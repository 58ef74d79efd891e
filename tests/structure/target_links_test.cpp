// Every target links what it includes and includes what it links. CMake lists
// each rz target in rz_targets.txt: its sources, its own headers and its
// direct links to other rz targets. A file of a target may include the
// target's own headers and those of each target it links, with their public
// links in turn; a static or header-only library's headers, which its users
// include, only what it links publicly. Each direct link must give the target
// at least one header it includes (a library linked whole or marked as linked
// for its code, and one without headers, are linked for their code only).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Dep {
  std::string name;
  bool is_public = false;
  bool for_code = false;  // linked whole or for its code, not its headers
};

struct Target {
  bool is_library = false;
  bool is_archive = false;  // static or header-only: its headers reach its users
  std::vector<std::string> sources;  // files
  std::vector<std::string> headers;  // files
  std::vector<Dep> deps;
};

struct Manifest {
  std::map<std::string, Target> targets;
  std::map<std::string, std::set<std::string>> owners;  // header name -> targets
  std::map<std::string, std::string> header_files;      // header name -> file
};

Manifest read_manifest(std::istream& in) {
  Manifest m;
  Target* current = nullptr;
  std::string current_name;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "target") {
      std::string type;
      words >> current_name >> type;
      current = &m.targets[current_name];
      current->is_library = type != "EXECUTABLE";
      current->is_archive = type == "STATIC_LIBRARY" || type == "INTERFACE_LIBRARY";
    } else if (!current) {
      continue;
    } else if (kind == "source") {
      std::string file;
      words >> file;
      current->sources.push_back(file);
    } else if (kind == "header") {
      std::string entry;
      words >> entry;
      const auto eq = entry.find('=');
      const std::string name = entry.substr(0, eq);
      m.owners[name].insert(current_name);
      m.header_files[name] = entry.substr(eq + 1);
      current->headers.push_back(entry.substr(eq + 1));
    } else if (kind == "dep") {
      Dep d;
      std::string how, extra;
      words >> d.name >> how >> extra;
      d.is_public = how == "public";
      d.for_code = extra == "whole" || extra == "code";
      current->deps.push_back(d);
    }
  }
  return m;
}

// The project includes ("...") of one file.
using IncludeReader = std::function<std::vector<std::string>(const std::string& file)>;

std::vector<std::string> includes_of_file(const std::string& file) {
  static const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string text;
  std::smatch m;
  while (std::getline(in, text))
    if (std::regex_search(text, m, include_re)) out.push_back(m[1].str());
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

std::string shown(const std::string& file) {
  const std::string root = std::string(RZ_SOURCE_DIR) + "/";
  return file.starts_with(root) ? file.substr(root.size()) : file;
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
        const std::string what = name + ": " + shown(file) + " includes " + header + " of " +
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

TEST(TargetLinks, EveryTargetLinksWhatItIncludes) {
  std::ifstream in(RZ_TARGET_MANIFEST);
  ASSERT_TRUE(in) << "cannot read " << RZ_TARGET_MANIFEST;
  const Manifest m = read_manifest(in);
  ASSERT_FALSE(m.targets.empty());
  std::string all;
  for (const auto& p : problems(m, includes_of_file)) all += p + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

}  // namespace
