#include "tests/structure/manifest.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace rz::structure {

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
    } else if (kind == "dir") {
      words >> current->dir;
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

std::vector<IncludeLine> includes_of_file(const std::string& file) {
  static const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<IncludeLine> out;
  std::ifstream in(file);
  std::string text;
  std::smatch m;
  for (int n = 1; std::getline(in, text); ++n)
    if (std::regex_search(text, m, include_re)) out.push_back({m[1].str(), n});
  return out;
}

std::string from_root(const std::string& file) {
  const std::string root = std::string(RZ_SOURCE_DIR) + "/";
  return file.starts_with(root) ? file.substr(root.size()) : file;
}

}  // namespace rz::structure
