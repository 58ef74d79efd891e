/*
 * Turns the text of registry exports into nested maps, and keeps one thread collecting them. run()
 * starts one child process after another and appends each parsed result to moments_ under mutex_,
 * which count() takes as well. stop() reads moments_ without the lock, since the thread that fills
 * it has been joined by then.
 */
#include "api/profiles/tests/export_reader.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace rz::profiles::testing {
namespace {

// A quoted name up to its closing quote, escapes undone; pos ends after it.
std::string quoted(const std::string& line, std::size_t& pos) {
  std::string out;
  for (++pos; pos < line.size() && line[pos] != '"'; ++pos) {
    if (line[pos] == '\\' && pos + 1 < line.size()) ++pos;
    out += line[pos];
  }
  ++pos;
  return out;
}

constexpr std::string_view kRootPrefix = "HKEY_LOCAL_MACHINE\\";

}  // namespace

RegistryMoment parse_export(const std::string& text) {
  RegistryMoment moment;
  std::map<std::string, std::string>* values = nullptr;
  for (const std::string& line : rz::testing::split_lines(text)) {
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      std::string key = line.substr(1, line.size() - 2);
      if (key.rfind(kRootPrefix, 0) == 0) key.erase(0, kRootPrefix.size());
      // Creates the entry at once, so a key without values still shows as an empty map. Map
      // elements do not move, so the pointer survives later insertions.
      values = &moment[key];
    } else if (values && !line.empty() && line.front() == '"') {
      std::size_t pos = 0;
      const std::string name = quoted(line, pos);
      if (pos < line.size() && line[pos] == '=') (*values)[name] = line.substr(pos + 1);
    }
  }
  return moment;
}

// thread_ is declared last in the class, so the flag, mutex and vector that run() uses exist
// before it starts.
ExportReader::ExportReader(std::string key) : thread_([this, key] { run(key); }) {}

ExportReader::~ExportReader() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void ExportReader::run(const std::string& key) {
  while (!stop_) {
    const rz::testing::RunResult r =
        rz::testing::run_program(rz::testing::command("rzreg", {"export", key}));
    EXPECT_EQ(r.code, 0) << r.err;
    if (r.code != 0) continue;
    const std::lock_guard<std::mutex> lock(mutex_);
    moments_.push_back(parse_export(r.out));
  }
}

std::size_t ExportReader::count() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return moments_.size();
}

std::vector<RegistryMoment> ExportReader::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  return moments_;
}

}  // namespace rz::profiles::testing
