/*
 * Writes prefixed lines to standard error unless a process-wide atomic flag, clear at start,
 * silences them.
 */
#include "emulator/log.h"

#include <atomic>
#include <cstdio>

namespace rz::emu {
namespace {

std::atomic<bool> g_quiet{false};

}  // namespace

void log_line(const std::string& line) {
  if (g_quiet) return;
  std::fprintf(stderr, "rzcardd: %s\n", line.c_str());
}

void set_quiet(bool quiet) { g_quiet = quiet; }

}  // namespace rz::emu
