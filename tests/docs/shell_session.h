#pragma once
// One /bin/sh that runs a document's commands one after another, so that
// what a command sets up (exported variables, a started emulator) holds for
// the commands after it, as in the reader's terminal. Standard error goes
// with standard output; standard input of each command is empty.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace rz::docs {

struct CommandResult {
  bool finished = false;  // false: no end within the bound, or the shell died
  int status = -1;
  std::string output;
};

class ShellSession {
 public:
  ShellSession() = default;
  ~ShellSession();
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  // env replaces this process's environment for the shell (values set on
  // top; an empty value unsets the variable).
  bool start(const std::filesystem::path& cwd, const std::map<std::string, std::string>& env);
  CommandResult run(const std::string& command, std::chrono::milliseconds bound);
  // Ends the shell's background jobs, then the shell; ends the shell by its
  // pid when it does not go.
  void finish();

 private:
  pid_t pid_ = -1;
  int to_shell_ = -1;
  int from_shell_ = -1;
  std::string pending_;
};

}  // namespace rz::docs
