// Writes the sample recording: rz_make_wifi_recording FILE
// (scenarios/wifi_home.jsonl is its output).
#include <cstdio>
#include <string>

#include "emulator/hostwifi/tests/home_recording.h"

// Builds the home recording in memory and passes it to write_recording for the path in argv[1].
// Exits with 2 on a wrong argument count and 1 when writing fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rz_make_wifi_recording FILE\n");
    return 2;
  }
  const rz::Status written =
      rz::emu::hostwifi::testing::write_recording(argv[1], rz::emu::hostwifi::testing::home_recording());
  if (!written) {
    std::fprintf(stderr, "rz_make_wifi_recording: %s\n", written.message().c_str());
    return 1;
  }
  return 0;
}
