#include "api/trace_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/export_table.h"
#include "api/library_reset.h"
#include "api/printable.h"
#include "platform/os/clock.h"
#include "platform/os/host_path.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr char16_t kLogName[] = u"rzlog.txt";  // bare name: the device's root folder
constexpr std::size_t kLineUnits = 512;
constexpr std::size_t kConversionUnits = 1024;
constexpr mode_t kLogMode = 0600;

struct TraceState {
  bool first_call = true;  // the next traced line fixes the start tick
  std::uint32_t start_tick = 0;
};

// The exported call a thread is in: how deep its trace scopes are nested,
// and what its outermost scope found.
struct CallState {
  int depth = 0;
  bool on = false;
  bool mode_checked = false;  // the log's mode was looked at during this call
  std::string log;            // the log's host path, found by the outermost scope
};

TraceState g_state;
thread_local CallState t_call;
char16_t g_conversion[kConversionUnits];

// Whether the log exists (opens for reading), looked for once per call.
bool log_exists(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The log holds the trace of every call: readable by its owner only.
void keep_private(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
  if ((st.st_mode & 07777) != kLogMode) ::fchmod(fd, kLogMode);
}

// Appends one line, without creating the log: a file removed since the call
// began gets no lines. A log that is gone or does not open loses the line.
void append_line(std::u16string_view line) {
  const int fd = ::open(t_call.log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  if (!t_call.mode_checked) {
    keep_private(fd);
    t_call.mode_checked = true;
  }
  const std::string bytes = rz::text::to_utf8(line);  // the platform's wide-text encoding
  [[maybe_unused]] const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
}

// The caller's format embedded in the prefix; the caller's own directives
// are applied afterwards, exactly as in a direct printf.
void frame_format(char16_t (&framed)[kLineUnits], const char16_t* format, std::uint32_t stamp) {
  rz::text::wformat(framed, kLineUnits - 1, u"RZ %05d: %s", static_cast<int>(stamp),
                    format != nullptr ? format : u"");
  const std::size_t n = rz::text::wlen(framed);
  if (n == 0 || framed[n - 1] != u'\n') {
    framed[n] = u'\n';
    framed[n + 1] = 0;
  }
}

// Control characters other than the line feed become "\xNN": a text from
// the air cannot drive the terminal of whoever reads the log. Backslashes
// stay as they are: registry paths in the lines read as they are stored.
constexpr std::size_t kEscapedUnits = 4 * kLineUnits;

std::u16string_view escape(const char16_t* line, char16_t (&out)[kEscapedUnits]) {
  constexpr char16_t kHex[] = u"0123456789abcdef";
  std::size_t n = 0;
  for (const char16_t* p = line; *p != 0; ++p) {
    if (*p == u'\n' || is_printable_unit(*p)) {
      out[n++] = *p;
    } else {
      out[n++] = u'\\';
      out[n++] = u'x';
      out[n++] = kHex[(*p >> 4) & 0xF];
      out[n++] = kHex[*p & 0xF];
    }
  }
  return {out, n};
}

std::int32_t trace_vlog(const char16_t* format, va_list args) {
  const TraceScope scope;
  if (!scope.on()) return -1;
  if (g_state.first_call) {
    g_state.first_call = false;
    g_state.start_tick = rz::os::tick_count();
  }
  const std::uint32_t stamp = (rz::os::tick_count() - g_state.start_tick) / 10;
  char16_t framed[kLineUnits];
  frame_format(framed, format, stamp);
  char16_t line[kLineUnits];
  rz::text::vwformat(line, kLineUnits, framed, args);
  char16_t escaped[kEscapedUnits];
  append_line(escape(line, escaped));
  return 0;
}

}  // namespace

TraceScope::TraceScope() {
  if (t_call.depth++ == 0) {
    // Looked for as spelled first: the common answers (no log, or a log of
    // that name) cost one open.
    t_call.log.clear();
    t_call.on = rz::os::detail::attempt_existing(kLogName, [](const std::string& host) {
      if (!log_exists(host)) return false;
      t_call.log = host;
      return true;
    });
    t_call.mode_checked = false;
  }
}

TraceScope::~TraceScope() { --t_call.depth; }

bool TraceScope::on() const { return t_call.on; }

const char16_t* widen_for_trace(const char* text, std::size_t max_bytes) {
  if (max_bytes > kConversionUnits - 1) max_bytes = kConversionUnits - 1;
  std::size_t i = 0;
  for (; text != nullptr && i < max_bytes && text[i] != 0; ++i) {
    g_conversion[i] = static_cast<unsigned char>(text[i]);
  }
  g_conversion[i] = 0;
  return g_conversion;
}

void reset_trace_state() {
  g_state = TraceState{};
  g_conversion[0] = 0;
}
namespace {
const ResetHook kReset{&reset_trace_state};
}

}  // namespace rz::api

extern "C" std::int32_t RZLog(const RZCHAR* Format, ...) {
  va_list args;
  va_start(args, Format);
  const std::int32_t result = rz::api::trace_vlog(Format, args);
  va_end(args);
  return result;
}
RZ_API_ORDINAL(RZLog)
