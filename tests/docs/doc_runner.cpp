/*
 * Runs the examples of one document in a single shell and gathers a failure for each one whose
 * output no longer fits. Commands and expected lines come from parse_examples(), ShellSession runs
 * each command, and first_mismatch() compares the printed lines with the shown ones. The
 * environment points into a Scratch folder that outlives the shell and, when destroyed, first
 * stops the emulators left running and then deletes their files.
 */
#include "tests/docs/doc_runner.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/docs/doc_example.h"
#include "tests/docs/output_pattern.h"
#include "tests/docs/shell_session.h"

namespace rz::docs {
namespace {

namespace fs = std::filesystem;

// The message for an unfinished command spells this out as "20 s"; change both together.
constexpr auto kCommandBound = std::chrono::seconds(20);

// A file that cannot be opened reads as empty text, which the pid and /proc readers below rely on.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A final newline adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a", "" and
// "b". A last line without a newline is kept.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

std::string indented(const std::vector<std::string>& lines) {
  if (lines.empty()) return "    (nothing)\n";
  std::string out;
  for (const std::string& l : lines) out += "    " + l + "\n";
  return out;
}

// A scratch folder for one document: the device root, the home folder and
// the temporary folder (so "mktemp -d" roots land here too).
class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "rzdocs-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X's, so it needs a modifiable buffer.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
    for (const char* sub : {"root", "home", "tmp"}) fs::create_directory(path_ / sub);
  }
  ~Scratch() {
    // Must come before the removal, because the pid files that lead to the emulators are in this
    // folder.
    stop_emulators();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  // Every emulator the examples started with --daemon left its pid in a
  // device root under this folder.
  void stop_emulators() {
    std::error_code ec;
    // The error_code forms keep this from throwing inside the destructor when entries vanish
    // during the walk.
    for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() != "rzcardd.pid") continue;
      const pid_t pid = static_cast<pid_t>(std::atoi(read_file(it->path()).c_str()));
      // An empty or garbled file gives 0, and kill() takes 0 as the caller's whole process group
      // and negative numbers as other groups; 1 is the init process.
      if (pid > 1) stop(pid);
    }
  }
  // Gone also when only its zombie is left for a parent that does not reap.
  static bool alive(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    if (::kill(pid, 0) != 0) return false;
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    // The state follows the program name in parentheses, and that name may itself contain ")", so
    // the last one counts: "412 (rzcardd) Z 1" yields ") Z", a zombie. If the file cannot be read,
    // the answer of kill() stands.
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close, 3, ") Z") != 0;
  }
  static void stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    // Up to 300 pauses of 10 ms, about 3 s, to end in good order before SIGKILL.
    for (int i = 0; i < 300 && alive(pid); ++i) ::usleep(10000);
    if (alive(pid)) ::kill(pid, SIGKILL);
  }
  fs::path path_;
};

std::string mismatch_message(const DocRun& run, const Example& ex, const std::vector<std::string>& actual,
                             std::size_t at) {
  std::vector<std::string> shown;
  for (const ExpectedLine& l : ex.output) shown.push_back(l.text);
  std::ostringstream m;
  m << run.name << ":" << ex.line << ": `" << ex.command << "` no longer prints what the doc shows";
  // The index counts the document's lines. With two lines shown and three printed, a mismatch at 2
  // lies past the shown ones, so there is no document line to name.
  if (at < ex.output.size()) {
    m << " (first difference at " << run.name << ":" << ex.output[at].line << ")";
  } else {
    m << " (it prints more lines than the doc shows)";
  }
  m << "\n  the doc shows:\n" << indented(shown) << "  it printed:\n" << indented(actual);
  return m.str();
}

}  // namespace

std::vector<DocFailure> run_document(const DocRun& run) {
  std::vector<DocFailure> failures;
  const std::vector<Example> examples = parse_examples(read_file(run.document));
  if (examples.empty()) return failures;
  Scratch scratch;
  const char* path = std::getenv("PATH");
  const std::map<std::string, std::string> env = {
      {"PATH", run.bin_dir.string() + ":" + (path ? path : "/usr/bin:/bin")},
      {"RZ_ROOT", (scratch.path() / "root").string()},
      {"HOME", (scratch.path() / "home").string()},
      {"TMPDIR", (scratch.path() / "tmp").string()},
      {"RZ_HEADLESS", "1"},
      {"DISPLAY", ""},
  };
  // Declared after scratch and so destroyed before it: the folder is still there while the shell
  // ends.
  ShellSession shell;
  if (!shell.start(run.work_dir, env)) {
    failures.push_back({0, run.name + ": cannot start /bin/sh"});
    return failures;
  }
  for (const Example& ex : examples) {
    const CommandResult r = shell.run(ex.command, kCommandBound);
    const std::vector<std::string> actual = lines_of(r.output);
    if (!r.finished) {
      failures.push_back({ex.line, run.name + ":" + std::to_string(ex.line) + ": `" + ex.command +
                                       "` did not finish within 20 s; it printed:\n" + indented(actual)});
      break;  // the shell is in an unknown state: what follows would only repeat it
    }
    std::vector<std::string> pattern;
    for (const ExpectedLine& l : ex.output) pattern.push_back(l.text);
    // Tests whether there is an index, not its value: a mismatch in the first line is index 0 and
    // still a failure. Later examples run on, as the shell is still usable.
    if (const auto at = first_mismatch(pattern, actual)) {
      failures.push_back({ex.line, mismatch_message(run, ex, actual, *at)});
    }
  }
  shell.finish();
  return failures;
}

}  // namespace rz::docs
