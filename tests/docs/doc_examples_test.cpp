// The shell examples of README.md and docs/*.md, run as the reader would run
// them, and their output compared with what the document shows.
//
// Which blocks run: fenced blocks marked ```console. In them "$ COMMAND" is
// a command and the lines after it, up to the next "$ " or the end of the
// block, are its output (standard output and error together). Blocks that
// show commands without their output, or that must not run here (long
// builds, a display), are marked ```sh; synopses are plain ``` blocks.
//
// How they run: the examples of one document run in document order in one
// /bin/sh (what one command exports or starts holds for the next), against
// a fresh device root made for that document ($RZ_ROOT; $HOME and $TMPDIR
// are fresh too, so "export RZ_ROOT=$(mktemp -d)" also gives a fresh root),
// with the built programs first on the PATH, the source tree as the working
// folder, no display (RZ_HEADLESS=1) and empty standard input. Emulators an
// example starts with --daemon are ended by their pid file at the end.
//
// What may vary: "…" (U+2026) inside an output line matches any run of
// characters of that line; a line that is only "…" matches any number of
// lines. Everything else must match exactly.
//
// A failure names the document and line of the example that no longer
// holds, with what the document shows and what the command printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tests/docs/doc_runner.h"

namespace {

namespace fs = std::filesystem;

// README.md, then every Markdown file of docs/, by name.
std::vector<std::string> documents() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(RZ_SOURCE_DIR) / "docs", ec)) {
    if (e.path().extension() == ".md") out.push_back("docs/" + e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  out.insert(out.begin(), "README.md");
  return out;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class DocExamples : public ::testing::TestWithParam<std::string> {};

TEST_P(DocExamples, PrintWhatTheDocShows) {
  const rz::docs::DocRun run{fs::path(RZ_SOURCE_DIR) / GetParam(), GetParam(), RZ_BIN_DIR, RZ_SOURCE_DIR};
  for (const rz::docs::DocFailure& f : rz::docs::run_document(run)) ADD_FAILURE() << f.message;
}

INSTANTIATE_TEST_SUITE_P(Docs, DocExamples, ::testing::ValuesIn(documents()), test_name);

}  // namespace
