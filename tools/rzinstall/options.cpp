#include "tools/rzinstall/options.h"

namespace rzinstall {

const char* usage_text() {
  return "usage: rzinstall install [--parent W] [--prefix P]\n"
         "       rzinstall remove [--parent W] [--prefix P]\n"
         "\n"
         "Puts the package into the device of $RZ_ROOT, or takes it out again, calling the\n"
         "package's setup library around the file copies as the device's installer does.\n"
         "\n"
         "  --parent W   window owning the setup library's message boxes: a handle (0x...),\n"
         "               0 for none, or a window title (default: the installer's window)\n"
         "  --prefix P   where the package's files are (default: the folder above rzinstall's)\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) {
    *error = "no action given (install or remove)";
    return std::nullopt;
  }
  Options o;
  if (args[0] == "install") {
    o.action = Action::kInstall;
  } else if (args[0] == "remove") {
    o.action = Action::kRemove;
  } else {
    *error = "unknown action " + args[0] + " (install or remove)";
    return std::nullopt;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--parent" && a != "--prefix") {
      *error = "unknown option " + a;
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      *error = a + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (a == "--parent") {
      o.parent = value;
    } else {
      o.prefix = value;
    }
  }
  return o;
}

}  // namespace rzinstall
