#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace rz::testing {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

std::string temp_file(const char* tag) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / (std::string("rzchild-") + tag + "-XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd >= 0) ::close(fd);
  return tmpl;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Exit code 3 gives 3; a child ended by SIGKILL gives -9.
int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

// The array ends in null, as posix_spawn expects, and points into strings, which must outlive it
// unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> environment_with(const Env& extra) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    const std::string name = eq ? std::string(*e, static_cast<std::size_t>(eq - *e)) : std::string(*e);
    if (!extra.count(name)) out.emplace_back(*e);
  }
  for (const auto& [name, value] : extra) out.push_back(name + "=" + value);
  return out;
}

std::string built_program(std::string_view name) { return std::string(RZ_BIN_DIR) + "/" + std::string(name); }

std::vector<std::string> command(std::string_view program, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {built_program(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

bool ChildProcess::start(const std::vector<std::string>& argv, const Env& extra, std::string_view input) {
  stop();
  if (argv.empty()) return false;
  if (!input.empty()) {
    in_path_ = temp_file("in");
    std::ofstream(in_path_, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  out_path_ = temp_file("out");
  err_path_ = temp_file("err");
  posix_spawn_file_actions_t fa;
  ::posix_spawn_file_actions_init(&fa);
  ::posix_spawn_file_actions_addopen(&fa, 0, in_path_.empty() ? "/dev/null" : in_path_.c_str(), O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&fa, 1, out_path_.c_str(), O_WRONLY | O_TRUNC, 0);
  ::posix_spawn_file_actions_addopen(&fa, 2, err_path_.c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(extra);
  std::vector<char*> arg_ptrs = pointers(args);
  std::vector<char*> env_ptrs = pointers(env);
  status_.reset();
  const bool search = argv[0].find('/') == std::string::npos;
  const int rc = (search ? ::posix_spawnp : ::posix_spawn)(&pid_, arg_ptrs[0], &fa, nullptr, arg_ptrs.data(),
                                                           env_ptrs.data());
  ::posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) pid_ = -1;
  return rc == 0;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds bound) {
  // A reaped child cannot be waited for again, so the kept status answers later calls.
  if (status_) return status_;
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = decode(status);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
}

bool ChildProcess::running() { return pid_ > 0 && !wait(std::chrono::milliseconds(0)); }

void ChildProcess::stop() {
  // Once status_ is set the pid has been reaped and may belong to another process, so it gets no
  // signal.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGTERM);
    if (!wait(std::chrono::seconds(2))) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      status_ = decode(status);
    }
  }
  pid_ = -1;
  for (const std::string& p : {in_path_, out_path_, err_path_}) {
    if (!p.empty()) ::unlink(p.c_str());
  }
  in_path_.clear();
  out_path_.clear();
  err_path_.clear();
}

std::string ChildProcess::output() const { return read_all(out_path_); }
std::string ChildProcess::errors() const { return read_all(err_path_); }

RunResult run_program(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                      const Env& extra, std::string_view input) {
  ChildProcess p;
  RunResult r;
  if (!p.start(argv, extra, input)) return r;
  const std::optional<int> code = p.wait(bound);
  // Read while p is in scope, since its destructor deletes the files; after a timeout this is the
  // output so far.
  r.out = p.output();
  r.err = p.errors();
  if (code) r.code = *code;
  return r;
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // With end at npos this takes the rest: "a\r\nb" gives "a" and "b", and "a\n" gives just "a".
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace rz::testing
