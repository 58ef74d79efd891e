#pragma once
// Running in the background: the process forks, the parent waits until the
// child says it serves its sockets (exit 0) or why it could not (message on
// standard error, exit 1), and the child goes on detached, with its
// messages in $RZ_ROOT/run/rzcardd.log.

#include <string>

#include "platform/base/result.h"

namespace rz::emu {

class Daemon {
 public:
  // In the parent this does not return. In the child: done.
  static Status detach();
  // Child: tells the waiting parent.
  static void ready();
  static void failed(const std::string& why);

 private:
  static int notify_fd_;
};

// The PID file ($RZ_ROOT/run/rzcardd.pid): written once the sockets serve,
// removed at exit when it still names this process.
Status write_pid_file();
void remove_pid_file();

}  // namespace rz::emu
