// A small program description rendered four ways: the help and the manual
// list every command and option, the manual renders without warnings, and the
// completion scripts offer what the table holds when a real shell runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cli/command_paths.h"
#include "platform/cli/renderers.h"
#include "tests/support/child_process.h"

namespace rz::cli {
namespace {

// The fields run long name, short name, value name, help, completion rule. An empty value name
// makes --json a plain flag, while --root takes a DIR, which the help shows as "--root DIR".
constexpr Option kTopOptions[] = {
    {"--json", "-j", "", "print JSON"},
    {"--root", "", "DIR", "the device root", "file"},
};
// The "words:" rule offers a fixed list split at the blanks. The completion test expects "10 30 5"
// because it sorts the replies as text, not as numbers.
constexpr Option kActivateOptions[] = {
    {"--wait", "", "SECONDS", "wait for the link", "words:5 10 30"},
};
// A command may repeat an option of the top level.
constexpr Option kStatusOptions[] = {
    {"--json", "-j", "", "print JSON"},
};
// "dynamic:profiles" names no words itself: the completion script gets them by calling the
// program, which the completion test replaces with a function offering Home and Office.
constexpr Command kProfileCommands[] = {
    {"list", "", "list the profiles"},
    {"activate", "N", "make profile N the active one - at once", kActivateOptions, {}, "dynamic:profiles"},
};
constexpr Command kCommands[] = {
    {"status", "", "show the link", kStatusOptions},
    {"profile", "", "manage profiles", {}, kProfileCommands},
    {"export", "FILE", "write the store to FILE", {}, {}, "file"},
};
// The last line of this text begins with a dot so that the manual has to protect it with \&.
constexpr Section kSections[] = {
    {"Environment", "RZ_ROOT\n  the device root, for example /tmp/dev\n\n.a line that starts with a dot"},
};
// The backslash and minus in the description are characters roff treats specially, so the warning
// check also covers their escaping.
constexpr Program kProgram{"rzsample", "a sample program", "[OPTION...] COMMAND", "Shows a \\ and a - sign.",
                           kTopOptions, kCommands, kSections};

TEST(CliTable, HelpAndManualNameEveryCommandAndOption) {
  const std::string help = help_text(kProgram);
  const std::string man = man_page(kProgram, "1.2.3");
  for (const CommandPath& c : command_paths(kProgram)) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(help.find(c.path), std::string::npos);
  }
  for (const char* text : {"--json", "-j", "--root DIR", "Usage: rzsample"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(help.find(text), std::string::npos);
  }
  EXPECT_NE(man.find(".TH RZSAMPLE 1"), std::string::npos);
  // A command's words are set in bold and its operand in italics, so the path and N sit in
  // separate font changes rather than in one plain string.
  EXPECT_NE(man.find("\\fBprofile activate\\fR \\fIN\\fR"), std::string::npos);
  EXPECT_NE(man.find("\\-\\-wait"), std::string::npos);
  EXPECT_NE(man.find("\\&.a line"), std::string::npos) << "a leading dot would be a roff request";
}

// The stream is a temporary, so the text is flushed and the file closed before the path is
// returned and a child process reads it. The process id keeps parallel test processes apart, but a
// second call with the same name in one process overwrites the first file. The caller removes it.
std::filesystem::path write_temp(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::ofstream(path) << text;
  return path;
}

TEST(CliTable, ManualRendersWithoutWarnings) {
  const auto path = write_temp("rzsample.1", man_page(kProgram, "1.2.3"));
  // The path arrives as $0, the first argument after the -c script, so it needs no quoting inside
  // the command. MANWIDTH fixes the line width, so the searches below don't depend on the
  // terminal.
  const auto r = rz::testing::run_program(
      {"/bin/sh", "-c", "man --warnings -E UTF-8 -l -P cat \"$0\"", path.string()}, std::chrono::seconds(20),
      {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}});
  std::filesystem::remove(path);
  EXPECT_EQ(r.code, 0) << r.err;
  // Formatter warnings go to stderr and need not change the exit code, so both are checked.
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("profile activate N"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("RZ_ROOT"), std::string::npos);
}

struct CompletionCase {
  // A trailing blank matters: "rzsample profile " completes a new, empty word after profile, while
  // "rzsample pro" completes pro itself.
  const char* line;  // the words typed so far; the last one is being completed
  const char* expected;  // COMPREPLY, sorted, blank-separated
};

TEST(CliTable, BashCompletionOffersTheTable) {
  const auto script = write_temp("rzsample.bash", bash_completion(kProgram));
  // The option cases show that a command offers its own options together with those of the top
  // level. --json, declared at both levels, must still appear once for status.
  const CompletionCase cases[] = {
      {"rzsample ", "export profile status"},
      {"rzsample pro", "profile"},
      {"rzsample profile ", "activate list"},
      {"rzsample --", "--json --root"},
      {"rzsample profile activate --", "--json --root --wait"},
      {"rzsample status --", "--json --root"},
      {"rzsample status -", "--json --root -j"},
      {"rzsample profile activate --wait ", "10 30 5"},
      {"rzsample profile activate ", "Home Office"},
      {"rzsample -j profile l", "list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The program's own --complete is stood in for by a shell function.
    const std::string run =
        "source \"$0\"; rzsample() { printf 'Home\\tthe house\\nOffice\\n'; }; "
        "line=\"$1\"; read -ra COMP_WORDS <<<\"$line\"; [[ $line == *' ' ]] && COMP_WORDS+=(''); "
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _rzsample; printf '%s\\n' \"${COMPREPLY[@]}\" | sort | "
        "tr '\\n' ' '; printf '(%d)' ${#COMPREPLY[@]}";
    // The script becomes $0 and the typed line $1. Since read drops a trailing blank, the command
    // adds an empty word itself: "rzsample profile " gives three words and COMP_CWORD 2.
    const auto r = rz::testing::run_program({"/bin/bash", "-c", run, script.string(), c.line});
    EXPECT_EQ(r.code, 0) << r.err;
    // The number of words is the number of blanks plus one, so "10 30 5" must print as "10 30 5
    // (3)". The count catches a reply that holds "10 30" as one entry, which would otherwise look
    // the same as two.
    const std::size_t words = std::string(c.expected).empty() ? 0 : static_cast<std::size_t>(std::count(c.expected, c.expected + std::strlen(c.expected), ' ')) + 1;
    EXPECT_EQ(r.out, std::string(c.expected) + " (" + std::to_string(words) + ")") << r.err;
  }
  std::filesystem::remove(script);
}

TEST(CliTable, ZshCompletionIsValidZsh) {
  if (!std::filesystem::exists("/usr/bin/zsh") && !std::filesystem::exists("/bin/zsh"))
    GTEST_SKIP() << "zsh is not installed";
  const auto script = write_temp("_rzsample", zsh_completion(kProgram));
  // The -n flag makes zsh parse the script without running it, so this checks syntax and not which
  // words are offered.
  const auto r = rz::testing::run_program({"/bin/sh", "-c", "zsh -n \"$0\"", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace rz::cli
