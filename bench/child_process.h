#pragma once
// A program the benchmark starts and ends itself, by its pid.

#include <string>
#include <vector>

namespace rz::bench {

// The folder of the project's programs (rzcardd, rzmon, ...).
std::string program_path(const std::string& name);

class ChildProcess {
 public:
  ChildProcess() = default;
  // Starts program with args; it inherits the environment (RZ_ROOT). quiet
  // sends its standard output to /dev/null.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               bool quiet = false);
  ~ChildProcess();  // stop()
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;

  bool running() const { return pid_ > 0; }
  int pid() const { return pid_; }
  // SIGTERM, then SIGKILL after two seconds; reaps it. Returns its exit code
  // (-1 when it had to be killed or was not running).
  int stop();
  // Waits for a program that ends by itself; its exit code, -1 when killed.
  int wait();

 private:
  int pid_ = -1;
};

// Runs program to its end; its exit code (-1 when it did not start).
int run_program(const std::string& program, const std::vector<std::string>& args,
                bool quiet = false);

}  // namespace rz::bench
