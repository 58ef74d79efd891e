// Every program answers --version, --man and --completion from its command
// table: the manual renders without warnings, the commands bash offers at
// the top level are the ones --help lists, and each word list the scripts
// ask the program for (PROGRAM --complete KIND) is one it has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"

namespace {

using rz::testing::run_program;

// The three tests below loop over this list, so a new program is covered once its name is added
// here.
const char* const kPrograms[] = {"rzcardd", "rzctl", "rzinstall", "rzmon", "rzreg", "rzui"};

std::string program(const std::string& name) { return std::string(RZ_BIN_DIR) + "/" + name; }

// Splits at white space only and drops duplicates; punctuation stays on the word, so "--json," is
// not the same as "--json".
std::set<std::string> words(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

TEST(ProgramDocs, VersionNamesTheProgramAndTheRelease) {
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    const auto r = run_program({program(name), "--version"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The whole output is compared, so an extra line or a missing newline fails too.
    EXPECT_EQ(r.out, std::string(name) + " " + RZ_VERSION + "\n");
  }
}

TEST(ProgramDocs, ManualPageRendersWithoutWarnings) {
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    const auto page = std::filesystem::path(RZ_SHARE_DIR) / "man/man1" / (std::string(name) + ".1");
    ASSERT_TRUE(std::filesystem::exists(page)) << page;
    // The path is passed as $0 instead of being pasted into the command, so the shell doesn't
    // parse it. Using cat as the pager keeps man from waiting for a key, and the fixed width and
    // locale make the result independent of the caller's terminal.
    const auto r = run_program({"/bin/sh", "-c", "man --warnings -E UTF-8 -l -P cat \"$0\"", page.string()},
                               std::chrono::seconds(20), {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(r.code, 0) << r.err;
    // Warnings are looked for on standard error, as the exit status alone need not show them.
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("NAME"), std::string::npos);
  }
}

TEST(ProgramDocs, BashOffersTheCommandsTheHelpLists) {
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    const auto script =
        std::filesystem::path(RZ_SHARE_DIR) / "bash-completion/completions" / std::string(name);
    // The words offered for an empty word and for "--": commands and options.
    const std::string complete_top =
        "source \"$0\"; for w in '' --; do COMP_WORDS=(\"$1\" \"$w\"); COMP_CWORD=1; _\"$1\"; "
        "printf '%s\\n' \"${COMPREPLY[@]}\"; done";
    // In the command, $0 is the completion script and $1 the program's name. The script must
    // define a function named after the program with a leading underscore, such as _rzctl, which
    // fills COMPREPLY.
    const auto r = run_program({"/bin/bash", "-c", complete_top, script.string(), name});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::set<std::string> offered = words(r.out);
    EXPECT_TRUE(offered.count("--version"));
    const auto help = run_program({program(name), "--help"});
    ASSERT_EQ(help.code, 0) << help.err;
    const std::set<std::string> listed = words(help.out);
    EXPECT_FALSE(offered.empty());
    // The check goes one way: each offered word must stand in the help as a word of its own, while
    // a word of the help that is not offered passes.
    for (const std::string& w : offered) EXPECT_TRUE(listed.count(w)) << w << " is offered but not in --help";
  }
}

TEST(ProgramDocs, EveryWordListTheScriptsAskForAnswers) {
  const std::regex dynamic_rule("dynamic:([a-z_]+)");
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    const auto script =
        std::filesystem::path(RZ_SHARE_DIR) / "bash-completion/completions" / std::string(name);
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> kinds;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dynamic_rule);
         it != std::sregex_iterator(); ++it) {
      kinds.insert((*it)[1].str());
    }
    // No device: the words of the store are none, and nothing is created.
    const std::string root = (std::filesystem::temp_directory_path() / "rz-no-such-device").string();
    for (const std::string& kind : kinds) {
      SCOPED_TRACE(kind);
      const auto r = run_program({program(name), "--complete", kind}, std::chrono::seconds(20),
                                 {{"RZ_ROOT", root}});
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_FALSE(std::filesystem::exists(root));
    }
  }
}

}  // namespace
