// The EXAMPLES of every program's manual page, run as the documents'
// examples run: each one in order in one shell against a fresh device root
// (after the setup of its program's row), each expected to succeed. The
// manual shows commands without their output, so an example passes when it
// exits 0; a failure shows its exit code and what it wrote to standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/docs/doc_runner.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

struct ManualCase {
  const char* program;
  // Shell commands before the examples: what the reader has already (a card
  // for the device root).
  std::vector<std::string> setup;
};

const ManualCase kManuals[] = {
    {"rzctl", {"rzcardd --daemon"}},
    {"rzcardd", {}},
    {"rzreg", {}},
    {"rzmon", {}},
    {"rzui", {}},
    {"rzinstall", {}},
};

// roff as the manual renderer writes it, back to plain text.
std::string plain(std::string line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const char next = line[++i];
    if (next == '-') out += '-';
    if (next == 'e') out += '\\';
    // "\&" only keeps a line from starting as a request: nothing to print.
  }
  return out;
}

// The command lines of the manual's EXAMPLES section.
std::vector<std::string> manual_examples(const std::string& man) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : rz::testing::split_lines(man)) {
    if (line.starts_with(".SH ")) {
      inside = line == ".SH EXAMPLES";
      continue;
    }
    if (!inside || line.empty() || line.starts_with(".")) continue;
    out.push_back(plain(line));
  }
  return out;
}

// A document of console blocks for the runner: a command that succeeds
// prints nothing, one that fails prints its code and its error output.
std::string as_document(const ManualCase& c, const std::vector<std::string>& examples) {
  std::string doc = "```console\n";
  for (const std::string& s : c.setup) doc += "$ " + s + "\n";
  for (const std::string& e : examples) {
    doc += "$ { " + e + "; } >/dev/null 2>\"$TMPDIR/err\" || { echo \"exit $?\"; cat \"$TMPDIR/err\"; }\n";
  }
  return doc + "```\n";
}

void PrintTo(const ManualCase& c, std::ostream* os) { *os << c.program; }

class ManualExamples : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualExamples, EveryExampleRunsAndSucceeds) {
  const ManualCase& c = GetParam();
  const auto man = rz::testing::run_program(rz::testing::command(c.program, {"--man"}));
  ASSERT_EQ(man.code, 0) << man.err;
  const std::vector<std::string> examples = manual_examples(man.out);
  if (examples.empty()) GTEST_SKIP() << c.program << "'s manual has no examples";
  std::string tmpl = (fs::temp_directory_path() / "rzman-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path doc = fs::path(tmpl) / (std::string(c.program) + ".1.md");
  std::ofstream(doc) << as_document(c, examples);
  const rz::docs::DocRun run{doc, std::string(c.program) + "(1) EXAMPLES", RZ_BIN_DIR, RZ_SOURCE_DIR};
  for (const rz::docs::DocFailure& f : rz::docs::run_document(run)) ADD_FAILURE() << f.message;
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

std::string test_name(const ::testing::TestParamInfo<ManualCase>& info) {
  return info.param.program;
}

INSTANTIATE_TEST_SUITE_P(Manuals, ManualExamples, ::testing::ValuesIn(kManuals), test_name);

}  // namespace
