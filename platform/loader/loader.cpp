/*
 * Turns a library name into a heap-allocated record holding the dlopen handle, the absolute path
 * and the ordinal table, and hands it out as an opaque Module. Lookup by name goes to dlsym;
 * lookup by ordinal first finds a name in the sorted table and then takes the same route. Each
 * Module is to be given to free_library once and not used afterwards. A shared helper stores the
 * error code and a per-thread message.
 */
#include "platform/loader/loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "platform/loader/library_search.h"
#include "platform/loader/ordinal_reader.h"
#include "platform/os/last_error.h"

namespace rz::loader {

namespace {

constexpr std::uint32_t kInvalidParameter = 87;
constexpr std::uint32_t kModNotFound = 126;
constexpr std::uint32_t kProcNotFound = 127;
constexpr std::uint32_t kBadExeFormat = 193;

// Successful calls leave this text as it was, so it means something only after a failure.
thread_local std::string t_error;

// What a Module points at.
struct Library {
  void* handle;
  std::filesystem::path path;
  OrdinalTable ordinals;  // read from the same file that was loaded
};

Library* as_library(Module m) { return static_cast<Library*>(m); }

// Takes the result as an argument so that pointer and bool functions can report and return in one
// statement.
template <typename T>
T failed(std::uint32_t code, std::string message, T result) {
  os::set_last_error(code);
  t_error = std::move(message);
  return result;
}

}  // namespace

Module load_library(std::u16string_view name) {
  LibrarySearch found = find_library(name);
  if (!found.path) {
    // A name refused for its form gives 87; an acceptable name with no file behind it gives 126.
    return failed<Module>(found.refused ? kInvalidParameter : kModNotFound, std::move(found.error),
                          nullptr);
  }
  const std::filesystem::path path = std::filesystem::absolute(*found.path);
  // A path with a slash makes dlopen take exactly this file, no search.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    return failed<Module>(kBadExeFormat, "cannot load " + path.string() + ": " + (why ? why : "?"),
                          nullptr);
  }
  // A damaged table leaves the library usable by name.
  return new Library{handle, path, read_ordinal_table(path).value_or({})};
}

void* get_proc(Module m, const char* name) {
  if (m == nullptr || name == nullptr) {
    return failed<void*>(kInvalidParameter, "get_proc: no library or no name", nullptr);
  }
  Library* lib = as_library(m);
  ::dlerror();
  void* p = ::dlsym(lib->handle, name);
  if (p == nullptr) {
    return failed<void*>(kProcNotFound, std::string(name) + " not found in " + lib->path.string(),
                         nullptr);
  }
  return p;
}

void* get_proc_by_ordinal(Module m, std::uint16_t ordinal) {
  if (m == nullptr)
    return failed<void*>(kInvalidParameter, "get_proc_by_ordinal: no library", nullptr);
  const Library* lib = as_library(m);
  // lower_bound gives the first entry not below the ordinal. With entries 1, 2 and 300, a search
  // for 3 lands on 300, and the equality test turns it away.
  const auto it =
      std::lower_bound(lib->ordinals.begin(), lib->ordinals.end(), ordinal,
                       [](const auto& entry, std::uint16_t o) { return entry.first < o; });
  if (it == lib->ordinals.end() || it->first != ordinal) {
    return failed<void*>(
        kProcNotFound,
        "ordinal " + std::to_string(ordinal) + " not in the table of " + lib->path.string(),
        nullptr);
  }
  // A listed name that the library does not export fails in get_proc with 127.
  return get_proc(m, it->second.c_str());
}

bool free_library(Module m) {
  if (m == nullptr) return failed(kInvalidParameter, "free_library: no library", false);
  Library* lib = as_library(m);
  const bool ok = ::dlclose(lib->handle) == 0;
  // The record is deleted whatever dlclose returned, so m is dangling even after a false result.
  delete lib;
  return ok;
}

std::string last_load_error() { return t_error; }

}  // namespace rz::loader
