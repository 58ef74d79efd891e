/*
 * Turns a device library name into a host file, or into an error that says why there is none. The
 * form of the name picks the route: a path goes through os::map_path() alone, a bare name through
 * two folders in a fixed order. refused marks a name that is unacceptable in itself, as opposed to
 * a file that is missing.
 */
#include "platform/loader/library_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/os/device_root.h"
#include "platform/os/path_match.h"
#include "platform/text/wide_string.h"

namespace rz::loader {

namespace fs = std::filesystem;

namespace {

// stat() follows symbolic links, so a link to a regular file counts too.
bool is_plain_file(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<fs::path> in_folder(const fs::path& dir, const std::string& name) {
  // program_folder() may return an empty path, and joining a name to that would search the current
  // folder.
  if (dir.empty()) return std::nullopt;
  const std::optional<std::string> entry = os::find_entry_nocase(dir, name);
  if (!entry || !is_plain_file(dir / *entry)) return std::nullopt;
  return dir / *entry;
}

LibrarySearch not_found(std::string what) { return {std::nullopt, false, std::move(what)}; }
LibrarySearch refused(std::string what) { return {std::nullopt, true, std::move(what)}; }
LibrarySearch found(fs::path p) { return {std::move(p), false, {}}; }

}  // namespace

fs::path program_folder() {
  char buf[PATH_MAX];
  // readlink() adds no terminating NUL, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return fs::path(std::string(buf, static_cast<std::size_t>(n))).parent_path();
}

LibrarySearch find_library(std::u16string_view name) {
  name = name.substr(0, text::wlen_bounded(name.data(), name.size()));
  const std::string utf8 = text::to_utf8(name);
  if (name.empty()) return refused("empty library name");
  // Tested before the backslash, so a name containing both is refused.
  if (utf8.find('/') != std::string::npos) {
    return refused("library " + utf8 + ": a host path ('/') is not a device name");
  }
  if (utf8.find('\\') != std::string::npos) {
    fs::path p = os::map_path(name);
    if (is_plain_file(p)) return found(p);
    return not_found("library " + utf8 + " not found at " + p.string());
  }
  const fs::path program = program_folder();
  // The program's folder comes first, so its copy wins over one in \Windows.
  if (auto p = in_folder(program, utf8)) return found(*p);
  const fs::path windows = os::map_path(u"\\Windows");
  if (auto p = in_folder(windows, utf8)) return found(*p);
  return not_found("library " + utf8 + " not found in " + program.string() + " or " +
                   windows.string());
}

}  // namespace rz::loader
