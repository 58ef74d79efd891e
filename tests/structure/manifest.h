#pragma once
// The list of targets CMake writes (build/rz_targets.txt, cmake/RzHeaders.cmake):
// per target its type, source folder, sources, own headers and direct links
// to other rz targets; and the project includes ("...") of a file.

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rz::structure {

struct Dep {
  std::string name;
  bool is_public = false;
  bool for_code = false;  // linked whole or for its code, not its headers
};

struct Target {
  bool is_library = false;
  bool is_archive = false;  // static or header-only: its headers reach its users
  std::string dir;                   // the folder of the CMakeLists.txt that declares it
  std::vector<std::string> sources;  // files
  std::vector<std::string> headers;  // files
  std::vector<Dep> deps;
};

struct Manifest {
  std::map<std::string, Target> targets;
  std::map<std::string, std::set<std::string>> owners;  // header name -> targets
  std::map<std::string, std::string> header_files;      // header name -> file
};

Manifest read_manifest(std::istream& in);

// What a file includes with #include "...", in order.
struct IncludeLine {
  std::string name;
  int line;
};
std::vector<IncludeLine> includes_of_file(const std::string& file);

// A file's path from the source root (RZ_SOURCE_DIR); other paths as given.
std::string from_root(const std::string& file);

}  // namespace rz::structure
