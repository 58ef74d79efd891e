#include "api/trace_log.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "api/export_table.h"
#include "api/library_reset.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr char16_t kLogName[] = u"rzlog.txt";  // bare name: the device's root folder
constexpr std::size_t kLineUnits = 512;
constexpr std::size_t kConversionUnits = 1024;

struct TraceState {
  bool written = false;    // a line has been written: no more existence tests
  bool first_call = true;  // the next traced call fixes the start tick
  std::uint32_t start_tick = 0;
};

TraceState g_state;
char16_t g_conversion[kConversionUnits];

bool log_exists() {
  std::FILE* f = rz::os::open_file(kLogName, "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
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

std::int32_t trace_vlog(const char16_t* format, va_list args) {
  if (!g_state.written && !log_exists()) return -1;
  if (g_state.first_call) {
    g_state.first_call = false;
    g_state.start_tick = rz::os::tick_count();
  }
  const std::uint32_t stamp = (rz::os::tick_count() - g_state.start_tick) / 10;
  char16_t framed[kLineUnits];
  frame_format(framed, format, stamp);
  char16_t line[kLineUnits];
  rz::text::vwformat(line, kLineUnits, framed, args);
  // A file that cannot be opened for appending loses this line silently.
  if (std::FILE* f = rz::os::open_file(kLogName, "a+")) {
    g_state.written = true;
    rz::os::write_wide_text(f, line);
    std::fclose(f);
  }
  return 0;
}

}  // namespace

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
