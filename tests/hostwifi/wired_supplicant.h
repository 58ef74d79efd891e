#pragma once
// A real wpa_supplicant for a test, with no wireless device: its wired
// driver on one end of a veth pair, each end in a network namespace the
// test makes. The namespaces carry this process's pid in their names (so
// tests side by side never meet) and are deleted when the object goes, also
// after a failed assertion; ones left by a test process that died are
// deleted by the next.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace rz::testing {

class WiredSupplicant {
 public:
  static constexpr char kInterface[] = "rzwifi0";

  // Makes the namespaces and the link; unavailable() says why it could not.
  WiredSupplicant();
  ~WiredSupplicant();
  WiredSupplicant(const WiredSupplicant&) = delete;
  WiredSupplicant& operator=(const WiredSupplicant&) = delete;

  // Empty when the namespaces are there; else the reason, for a skip.
  const std::string& unavailable() const { return unavailable_; }

  // Starts wpa_supplicant -D wired for the interface, extra added to its
  // configuration file; waits for its control socket. false when it does
  // not come up (errors() says why).
  bool start(const std::string& extra = "");
  void kill();    // SIGKILL: its socket stays behind, stale
  void pause();   // SIGSTOP: it answers nothing until resume()
  void resume();  // SIGCONT
  std::string errors() const { return supplicant_.errors(); }

  // wpa_cli -p DIR -i IFACE args...: its output without the last line end.
  std::string cli(const std::vector<std::string>& args) const;
  // argv run inside the interface's namespace, ended with the test process.
  std::vector<std::string> inside(const std::vector<std::string>& argv) const;
  // Deletes the interface (and its peer).
  bool remove_interface();

  const std::filesystem::path& dir() const { return dir_; }  // the control folder
  std::filesystem::path socket() const { return dir_ / kInterface; }
  std::filesystem::path config() const { return base_ / "wpa.conf"; }

 private:
  void signal(int sig);

  std::string unavailable_;
  std::string station_ns_;
  std::string peer_ns_;
  std::filesystem::path base_;
  std::filesystem::path dir_;
  ChildProcess supplicant_;
};

}  // namespace rz::testing
