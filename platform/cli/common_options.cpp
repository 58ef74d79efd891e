#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/renderers.h"
#include "rz_version.h"

namespace rz::cli {

bool handle_common_options(const Program& program, int argc, char** argv, int* exit_code) {
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  return handle_common_options(program, args, exit_code);
}

bool handle_common_options(const Program& program, std::span<const std::string> args, int* exit_code) {
  if (args.empty()) return false;
  const std::string_view first = args[0];
  std::string out;
  if (first == "--version" && args.size() == 1) {
    out = std::string(program.name) + " " + std::string(RZ_VERSION) + "\n";
  } else if (first == "--man" && args.size() == 1) {
    out = man_page(program, RZ_VERSION);
  } else if (first == "--completion") {
    const std::string_view shell = args.size() == 2 ? std::string_view(args[1]) : std::string_view();
    if (shell == "bash") {
      out = bash_completion(program);
    } else if (shell == "zsh") {
      out = zsh_completion(program);
    } else {
      std::fprintf(stderr, "%.*s: --completion takes bash or zsh\n", static_cast<int>(program.name.size()),
                   program.name.data());
      *exit_code = 2;
      return true;
    }
  } else {
    return false;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  *exit_code = std::fflush(stdout) == 0 ? 0 : 1;
  return true;
}

}  // namespace rz::cli
