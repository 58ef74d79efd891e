// rzui: finds and drives the windows of the device's programs through their
// endpoints ($RZ_ROOT/run/). W is a window handle or an exact title.

#include <cstdio>
#include <cstring>

#include "tools/rzui/commands.h"

namespace {

void usage(std::FILE* out) {
  std::fprintf(out, "usage: rzui [--json] COMMAND ...\n");
  for (const rzui::Command& c : rzui::commands()) std::fprintf(out, "  rzui %s\n", c.usage);
  std::fprintf(out, "W is a window handle (0x...) or the exact title of a top-level window.\n");
}

}  // namespace

int main(int argc, char** argv) {
  rzui::Options o;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      o.json = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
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
    if (std::strcmp(c.name, argv[i]) != 0) continue;
    rzui::Args args(argv + i + 1, argv + argc);
    if (args.size() < c.min_args || args.size() > c.max_args) {
      std::fprintf(stderr, "usage: rzui %s\n", c.usage);
      return 2;
    }
    return c.run(o, args);
  }
  std::fprintf(stderr, "rzui: unknown command %s\n", argv[i]);
  usage(stderr);
  return 2;
}
