// rzui: finds and drives the windows of the device's programs through their
// endpoints ($RZ_ROOT/run/). W is a window handle or an exact title.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cli/renderers.h"
#include "tools/rzui/commands.h"
#include "tools/rzui/program.h"

namespace {

void usage(std::FILE* out) { std::fputs(rz::cli::help_text(rzui::rzui_program()).c_str(), out); }

// The option of the table that arg names (by its name or short name).
std::string_view option_named(std::string_view arg) {
  const auto& options = rzui::rzui_program().options;
  const auto o = std::find_if(options.begin(), options.end(), [&](const rz::cli::Option& row) {
    return arg == row.name || (!row.short_name.empty() && arg == row.short_name);
  });
  return o == options.end() ? std::string_view() : o->name;
}

}  // namespace

int main(int argc, char** argv) {
  int exit_code = 0;
  if (rz::cli::handle_common_options(rzui::rzui_program(), argc, argv, &exit_code)) return exit_code;
  rzui::Options o;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    // --version, --man and --completion answer only as the first argument.
    const std::string_view option = option_named(argv[i]);
    if (option == "--json") {
      o.json = true;
    } else if (option == "--help") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "rzui: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (i >= argc) {
    usage(stderr);
    return 2;
  }
  for (const rzui::Command& c : rzui::commands()) {
    if (std::string_view(c.name) != argv[i]) continue;
    rzui::Args args(argv + i + 1, argv + argc);
    if (args.size() < c.min_args || args.size() > c.max_args) {
      std::fprintf(stderr, "%s\n", rzui::usage_line(c).c_str());
      return 2;
    }
    return c.run(o, args);
  }
  std::fprintf(stderr, "rzui: unknown command %s\n", argv[i]);
  usage(stderr);
  return 2;
}
