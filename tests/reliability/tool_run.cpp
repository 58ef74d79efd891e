#include "tests/reliability/tool_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace rz::reliability {
namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ToolResult run_tool(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& scratch, const std::string& in,
                    const std::map<std::string, std::string>& extra_env,
                    std::chrono::milliseconds bound) {
  const auto in_file = scratch / "stdin", out_file = scratch / "stdout",
             err_file = scratch / "stderr";
  std::ofstream(in_file, std::ios::binary) << in;
  const std::string path = std::string(RZ_BIN_DIR) + "/" + program;
  std::vector<std::string> argv_text = {path};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fds[3] = {::open(in_file.c_str(), O_RDONLY),
                        ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                        ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; ++i) ::dup2(fds[i], i);
    for (const auto& [name, value] : extra_env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(path.c_str(), argv.data());
    _exit(127);
  }
  ToolResult r;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + bound;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.err = "(killed after the bound)";
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  r.out = read_file(out_file);
  r.err = read_file(err_file);
  return r;
}

}  // namespace rz::reliability
