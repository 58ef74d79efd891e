// The example runner itself: the placeholder, the block convention, and a
// failure that names the document's line.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/docs/doc_example.h"
#include "tests/docs/doc_runner.h"
#include "tests/docs/output_pattern.h"
#include "tests/support/temp_device_root.h"

namespace {

namespace fs = std::filesystem;
using rz::docs::first_mismatch;
using rz::docs::line_matches;

// One row of the table: matches is the verdict expected of line_matches(pattern, actual), with the
// arguments in that order.
struct LineCase {
  const char* pattern;
  const char* actual;
  bool matches;
};

// The rows cover exact text, a gap that takes nothing ("-4… dBm" against "-4 dBm") and order
// across two gaps: in "a-c-b" no c is left after the b, so "a…b…c" fails.
constexpr LineCase kLineCases[] = {
    {"signal -43 dBm", "signal -43 dBm", true},
    {"signal -43 dBm", "signal -44 dBm", false},
    {"signal -43 dBm", "signal -43 dBm ", false},
    {"signal -4\u2026 dBm", "signal -44 dBm", true},
    {"signal -4\u2026 dBm", "signal -4 dBm", true},
    {"signal -4\u2026 dBm", "signal -52 dBm", false},
    {"\u2026 dBm", "noise -95 dBm", true},
    {"a\u2026b\u2026c", "a-b-c", true},
    {"a\u2026b\u2026c", "a-c-b", false},
    {"a\u2026", "b", false},
};

TEST(OutputPattern, EllipsisStandsForAnyTextInALine) {
  for (const LineCase& c : kLineCases) {
    // The std::string comes first because two C strings can't be joined with +.
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.actual);
    EXPECT_EQ(line_matches(c.pattern, c.actual), c.matches);
  }
}

TEST(OutputPattern, EllipsisLineStandsForAnyLines) {
  const std::vector<std::string> pattern = {"first", "\u2026", "last"};
  // A result that converts to false is nullopt, a full match; a mismatch at index 0 would still
  // convert to true.
  EXPECT_FALSE(first_mismatch(pattern, {"first", "last"}));
  EXPECT_FALSE(first_mismatch(pattern, {"first", "x", "y", "last"}));
  // The ellipsis line takes "x" or nothing, and either way "last" at index 2 is the furthest line
  // tried, so the answer is 2 and not the ellipsis at 1.
  EXPECT_EQ(first_mismatch(pattern, {"first", "x"}), 2u);
  EXPECT_EQ(first_mismatch({"a", "b"}, {"a", "c"}), 1u);
  // The pattern is used up while "more" is left over, so the answer is the pattern's size, 1.
  EXPECT_EQ(first_mismatch({"a"}, {"a", "more"}), 1u);
}

TEST(DocExample, OnlyConsoleBlocksRunAndPromptsStartCommands) {
  const auto examples = rz::docs::parse_examples(
      "text\n"
      "```sh\n"
      "$ not run\n"
      "```\n"
      "```console\n"
      "ignored: before any command\n"
      "$ rzctl get channel\n"
      "10\n"
      "\n"
      "$ rzctl compat\n"
      "```\n"
      "    $ indented blocks do not run\n"
      "- in a list item:\n"
      "  ```console\n"
      "  $ rzctl status\n"
      "    Driver: ready\n"
      "  ```\n");
  // This has to stop the test on failure, since the checks below index into the vector.
  ASSERT_EQ(examples.size(), 3u);
  EXPECT_EQ(examples[2].command, "rzctl status");
  ASSERT_EQ(examples[2].output.size(), 1u);
  // The two spaces that indent the fence inside the list item are taken off the output: four
  // spaces in the document leave two here.
  EXPECT_EQ(examples[2].output[0].text, "  Driver: ready");
  // Lines count from 1: "text" is 1, the console fence is 5, the ignored line is 6 and the first
  // prompt is 7.
  EXPECT_EQ(examples[0].line, 7);
  EXPECT_EQ(examples[0].command, "rzctl get channel");
  ASSERT_EQ(examples[0].output.size(), 2u);
  EXPECT_EQ(examples[0].output[0].line, 8);
  EXPECT_EQ(examples[0].output[1].text, "");
  EXPECT_EQ(examples[1].command, "rzctl compat");
  EXPECT_TRUE(examples[1].output.empty());
}

// A document of shell built-ins: the runner carries state from one command
// to the next and names the line of the one that does not hold.
TEST(DocRunner, NamesTheLineOfAnExampleThatNoLongerHolds) {
  rz::testing::TempDeviceRoot scratch;
  const fs::path doc = scratch / "guide.md";
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // run_document opens the file.
  std::ofstream(doc) << "# Guide\n"
                        "```console\n"
                        "$ export GREETING=hello\n"
                        "$ echo \"$GREETING, $RZ_ROOT\"\n"
                        "hello, /\u2026\n"
                        "$ echo one; echo two >&2\n"
                        "one\n"
                        "three\n"
                        "$ cat\n"
                        "```\n";
  const auto failures = rz::docs::run_document({doc, "guide.md", RZ_BIN_DIR, scratch.path()});
  // Exactly one failure also shows that the exported variable reached the second command, and that
  // cat came back with no output instead of waiting for input.
  ASSERT_EQ(failures.size(), 1u);
  // The failure carries the line of the prompt (6), while the message also names the output line
  // that differs: "one" on 7 holds, "three" on 8 does not.
  EXPECT_EQ(failures[0].line, 6);
  EXPECT_NE(failures[0].message.find("guide.md:6: `echo one; echo two >&2`"), std::string::npos)
      << failures[0].message;
  EXPECT_NE(failures[0].message.find("first difference at guide.md:8"), std::string::npos) << failures[0].message;
}

}  // namespace
