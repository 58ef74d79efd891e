/*
 * Names the files the emulator is reached by and converts control messages between words and
 * bytes. A client encodes a request and decodes the reply; the serving side does the reverse. The
 * decoders answer nothing for a message of the wrong form.
 */
#include "emulator/control_protocol.h"

#include "platform/os/device_root.h"

namespace rz::emu {

std::filesystem::path control_socket_path() { return rz::os::map_path(u"\\run\\rzcardd.ctl"); }
std::filesystem::path device_socket_path() { return rz::os::map_path(u"\\dev\\UIL0"); }
std::filesystem::path pid_file_path() { return rz::os::map_path(u"\\run\\rzcardd.pid"); }

// The words "drop" and "3" become seven bytes: four letters, a zero, the digit and a zero.
std::vector<std::uint8_t> encode_control_request(const std::vector<std::string>& argv) {
  std::vector<std::uint8_t> msg;
  for (const std::string& a : argv) {
    msg.insert(msg.end(), a.begin(), a.end());
    msg.push_back(0);
  }
  return msg;
}

std::optional<std::vector<std::string>> decode_control_request(std::span<const std::uint8_t> msg) {
  // The last byte must end a word, so a cut-off request is refused. A lone zero byte is one empty
  // word.
  if (msg.empty() || msg.back() != 0) return std::nullopt;
  std::vector<std::string> argv;
  std::string word;
  for (std::uint8_t b : msg) {
    if (b == 0) {
      argv.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(b));
    }
  }
  return argv;
}

std::vector<std::uint8_t> encode_control_reply(bool ok, const std::string& text) {
  std::vector<std::uint8_t> msg{static_cast<std::uint8_t>(ok ? '0' : '1')};
  msg.insert(msg.end(), text.begin(), text.end());
  return msg;
}

std::optional<ControlReply> decode_control_reply(std::span<const std::uint8_t> msg) {
  if (msg.empty() || (msg[0] != '0' && msg[0] != '1')) return std::nullopt;
  return ControlReply{msg[0] == '0', std::string(msg.begin() + 1, msg.end())};
}

}  // namespace rz::emu
