#pragma once
// One connection to wpa_supplicant's control interface, spoken directly: an
// AF_UNIX datagram socket bound in a private folder of its own (the
// supplicant answers to the address a request came from) and connected to
// the supplicant's socket DIR/IFACE. Every wait is bounded; after a reply
// that did not come the connection is not used again, so a late reply is
// never taken for the next one. Nothing here logs: commands may carry keys.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace rz::emu::hostwifi {

// Well inside the library's 3 s wait for the driver's answer, even for the
// dozen requests of one apply.
inline constexpr int kSupplicantReplyMs = 500;

class SupplicantSocket {
 public:
  // The error is one sentence naming the socket and what to do.
  static Result<std::unique_ptr<SupplicantSocket>> open(const std::filesystem::path& socket_path);
  ~SupplicantSocket();
  SupplicantSocket(const SupplicantSocket&) = delete;
  SupplicantSocket& operator=(const SupplicantSocket&) = delete;

  // The reply, or a sentence when the supplicant is gone or silent.
  Result<std::string> request(std::string_view command, int timeout_ms = kSupplicantReplyMs);
  // From now on the supplicant sends this socket its events.
  Status attach();
  // The events waiting ("<3>CTRL-EVENT-..."), without waiting; an error once
  // the supplicant is gone.
  Result<std::vector<std::string>> take_events();

  int fd() const { return fd_; }
  bool broken() const { return broken_; }
  const std::filesystem::path& peer() const { return peer_; }

 private:
  SupplicantSocket(int fd, std::filesystem::path own, std::filesystem::path peer)
      : fd_(fd), own_(std::move(own)), peer_(std::move(peer)) {}
  Error fail(int err);

  int fd_;
  std::filesystem::path own_;   // our bound socket, in a folder of its own
  std::filesystem::path peer_;  // DIR/IFACE
  bool broken_ = false;
};

// What an errno from reaching socket_path means for the user, in one
// sentence with what to do.
std::string unreachable_sentence(const std::filesystem::path& socket_path, int err);

}  // namespace rz::emu::hostwifi
