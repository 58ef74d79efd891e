#pragma once
// The control socket's messages ($RZ_ROOT/run/rzcardd.ctl, SOCK_SEQPACKET):
// a request is the command's words, each ended by a zero byte; the reply is
// one byte, '0' when the command succeeded and '1' when it failed, followed
// by the command's text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rz::emu {

std::filesystem::path control_socket_path();  // $RZ_ROOT/run/rzcardd.ctl
std::filesystem::path device_socket_path();   // $RZ_ROOT/dev/UIL0
std::filesystem::path pid_file_path();        // $RZ_ROOT/run/rzcardd.pid

std::vector<std::uint8_t> encode_control_request(const std::vector<std::string>& argv);
std::optional<std::vector<std::string>> decode_control_request(std::span<const std::uint8_t> msg);
std::vector<std::uint8_t> encode_control_reply(bool ok, const std::string& text);

struct ControlReply {
  bool ok = false;
  std::string text;
};
std::optional<ControlReply> decode_control_reply(std::span<const std::uint8_t> msg);

}  // namespace rz::emu
