/*
 * Carries one command to a running emulator over its local socket and turns the answer into output
 * and an exit code. run_ctl checks the words against the command table first, so a usage mistake
 * is reported without a connection. send_control then opens a connection for one request and one
 * reply.
 */
#include "emulator/control_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "emulator/control_commands.h"
#include "emulator/unix_socket.h"

namespace rz::emu {

Result<ControlReply> send_control(const std::vector<std::string>& argv, int timeout_ms) {
  const auto path = control_socket_path();
  const int fd = connect_to(path);
  if (fd < 0) return Error{"no emulator answers at " + path.string()};
  const auto msg = encode_control_request(argv);
  std::optional<ControlReply> reply;
  // MSG_NOSIGNAL makes a peer that has gone away an error return instead of a SIGPIPE that would
  // end the program.
  if (::send(fd, msg.data(), msg.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(msg.size())) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) > 0) {
      std::vector<std::uint8_t> buf(1 << 20);
      const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
      // A closed connection, a timeout and an undecodable message leave reply empty, and so share
      // one error.
      if (n > 0) reply = decode_control_reply({buf.data(), static_cast<std::size_t>(n)});
    }
  }
  ::close(fd);
  if (!reply) return Error{"no reply from the emulator at " + path.string()};
  return *reply;
}

int run_ctl(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(control_help().c_str(), args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (const Status checked = check_control_command(args); !checked) {
    std::fprintf(stderr, "rzcardd ctl: %s\n", checked.message().c_str());
    return 2;
  }
  const Result<ControlReply> reply = send_control(args);
  if (!reply) {
    std::fprintf(stderr, "rzcardd ctl: %s\n", reply.message().c_str());
    return 2;
  }
  std::string text = reply->text;
  if (!text.empty() && text.back() != '\n') text += '\n';
  std::fputs(text.c_str(), reply->ok ? stdout : stderr);
  return reply->ok ? 0 : 1;
}

}  // namespace rz::emu
