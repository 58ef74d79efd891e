#pragma once
// Another process reading the registry while a test writes it: "rzreg
// export KEY" over and over, each export one moment of the store as that
// program saw it, until the test stops it.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rz::profiles::testing {

// One export: key path (below HKEY_LOCAL_MACHINE, as exported) -> value
// name -> value as exported ("text" with its quotes, dword:0000000a).
using RegistryMoment = std::map<std::string, std::map<std::string, std::string>>;

RegistryMoment parse_export(const std::string& text);

class ExportReader {
 public:
  // key as rzreg takes it, e.g. "HKLM\\Comm"; the reading starts at once.
  explicit ExportReader(std::string key);
  ~ExportReader();
  ExportReader(const ExportReader&) = delete;
  ExportReader& operator=(const ExportReader&) = delete;

  std::size_t count();
  // Runs step, then pauses for a quarter of the time it took. A reader
  // waiting for the registry may wait long while write transactions follow
  // each other without a pause; short pauses let it in without making the
  // pauses the only moments it sees.
  template <class Step>
  static void paced(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    std::this_thread::sleep_for((std::chrono::steady_clock::now() - start) / 4);
  }
  // Stops reading; every moment read, in order. Exports that failed count
  // as failures of the test.
  std::vector<RegistryMoment> stop();

 private:
  void run(const std::string& key);

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<RegistryMoment> moments_;
  std::thread thread_;
};

}  // namespace rz::profiles::testing
