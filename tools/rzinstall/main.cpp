// rzinstall: the device installer's part of the package's life, as a small
// stand-in: puts the package into the device of $RZ_ROOT and takes it out
// again, calling the package's setup library around the file copies.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/rzinstall/installer.h"
#include "tools/rzinstall/options.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  if (rz::cli::handle_common_options(rzinstall::kProgram, argc, argv, &exit_code)) return exit_code;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(rzinstall::usage_text().c_str(), stdout);
    return 0;
  }
  const rz::Result<rzinstall::Options> o = rzinstall::parse_options(args);
  if (!o) {
    std::fprintf(stderr, "rzinstall: %s\n%s", o.message().c_str(), rzinstall::usage_text().c_str());
    return 2;
  }
  return rzinstall::run_installer(*o);
}
