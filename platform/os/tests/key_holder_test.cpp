/*
 * Runs disable_core_dumps in a forked child, which checks that it is no longer dumpable and that
 * both core size limits are zero, then reports through its exit code.
 */
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/key_holder.h"

namespace rz::os {
namespace {

// In a child, so the test process keeps its own settings.
TEST(OsKeyHolder, CoreDumpsGoOffForTheCallingProcess) {
  // Starting from 1 matters: otherwise a 0 in the child would prove nothing.
  ASSERT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool done = disable_core_dumps();
    rlimit limit{};
    ::getrlimit(RLIMIT_CORE, &limit);
    const bool off = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && limit.rlim_cur == 0 &&
                     limit.rlim_max == 0;
    ::_exit(done && off ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
}

}  // namespace
}  // namespace rz::os
