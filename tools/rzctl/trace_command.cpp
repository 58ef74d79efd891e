// rzctl trace on|off|show|clear: the library's trace log. The library writes
// it exactly while the file "rzlog.txt" exists in the device root (found the
// way the platform maps a bare file name), so switching it is making or
// removing that file, and emptying it keeps tracing on.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/os/device_root.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/log_tail.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kDefaultLines = 20;

fs::path log_path() { return rz::os::map_path(u"rzlog.txt"); }

// The log holds the trace of every call: private to the user, whatever the
// umask.
int run_trace_on(const Invocation& call) {
  const fs::path p = log_path();
  if (fs::exists(p)) return kExitOk;
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    if (fd >= 0) ::close(fd);
    return refused(call, "cannot create " + terminal_text(p.string()));
  }
  ::close(fd);
  return kExitOk;
}

int run_trace_off(const Invocation& call) {
  std::error_code ec;
  fs::remove(log_path(), ec);
  if (ec) return refused(call, "cannot remove " + terminal_text(log_path().string()) + ": " + ec.message());
  return kExitOk;
}

// The log grows by every traced call: clearing it cuts the file to nothing
// and keeps it, with its mode, so the library goes on tracing into it (an
// append after the cut starts at the top). A log that is not there is not
// made: that would switch tracing on.
int run_trace_clear(const Invocation& call) {
  const fs::path p = log_path();
  const int fd = ::open(p.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) {
    std::printf("tracing is off (%s does not exist)\n", terminal_text(p.string()).c_str());
    return kExitOk;
  }
  if (fd < 0) return refused(call, "cannot empty " + terminal_text(p.string()) + ": " + std::strerror(errno));
  ::close(fd);
  return kExitOk;
}

int run_trace_show(const Invocation& call) {
  std::uint32_t n = kDefaultLines;
  if (const std::string* v = call.value("--lines")) {
    const auto parsed = parse_count(*v, 1, UINT32_MAX);
    if (!parsed) return usage_error(call, "--lines needs a number: " + *v);
    n = *parsed;
  }
  const fs::path p = log_path();
  const bool on = fs::exists(p);
  const std::vector<std::string> lines = on ? last_lines(p, n) : std::vector<std::string>{};
  if (call.flag("--json")) {
    // The log is stored as UTF-8; the writer replaces whatever is not.
    print_json(Json{{"enabled", on}, {"file", p.string()}, {"lines", lines}});
    return kExitOk;
  }
  if (!on) {
    std::printf("tracing is off (%s does not exist)\n", terminal_text(p.string()).c_str());
    return kExitOk;
  }
  for (const std::string& line : lines) std::printf("%s\n", terminal_text(line).c_str());
  return kExitOk;
}

constexpr Option kShowOptions[] = {{"--lines", "", "N", "the last N lines (20)"},
                                   {"--json", "-j", "", "print JSON"}};

// The trace switch is a file of the device root: none of them checks the device.
constexpr Command kTraceCommands[] = {
    {.name = "on", .help = "switches the library's trace log on (creates rzlog.txt)",
     .run = run_trace_on},
    {.name = "off", .help = "switches it off (removes rzlog.txt and its lines)",
     .run = run_trace_off},
    {.name = "show", .help = "shows the end of the trace log", .options = kShowOptions,
     .run = run_trace_show},
    {.name = "clear", .help = "empties the trace log and keeps it, so tracing stays on",
     .run = run_trace_clear},
};

}  // namespace

std::span<const Command> trace_commands() { return kTraceCommands; }

}  // namespace rzctl
