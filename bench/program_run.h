#pragma once
// A program run to its end for its wall time: started with posix_spawn, its
// output thrown away, waited for without polling (the test support's runs
// poll every few milliseconds, too coarse to time a program by).

#include <string>
#include <vector>

namespace rz::bench {

// argv[0] is the program's path. The exit code; -1 when it could not start
// or a signal ended it.
int run_to_end(const std::vector<std::string>& argv);

}  // namespace rz::bench
