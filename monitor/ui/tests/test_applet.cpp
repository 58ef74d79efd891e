// A profile editor applet for the tests: it records each call in
// $RZ_ROOT/applet-calls.txt, one line per call: the code, and whether a
// module handle came with it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" __attribute__((visibility("default"))) int ZPConfigure(std::uint32_t code, void* module) {
  const char* root = std::getenv("RZ_ROOT");
  if (!root) return 1;
  if (std::FILE* f = std::fopen((std::string(root) + "/applet-calls.txt").c_str(), "a")) {
    std::fprintf(f, "%u %s\n", static_cast<unsigned>(code), module ? "module" : "no-module");
    std::fclose(f);
  }
  return 0;
}
