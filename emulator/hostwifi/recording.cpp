/*
 * Writes a Wi-Fi session as JSON lines and reads it back as polls that can be decoded again. When
 * writing, open() starts a hidden temporary file, the per-event methods append to it through
 * line(), and commit() renames it into place while it stays open. When reading, read_recording()
 * cuts the file into bounded lines and take_line() adds each one to the Recording. Order matters
 * there, because a reply is hung on the latest link line before it.
 */
#include "emulator/hostwifi/recording.h"

#include <linux/netlink.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "emulator/hostwifi/nl80211_decode.h"

namespace rz::emu::hostwifi {
namespace {

constexpr char kFormat[] = "rzcardd-wifi-recording";
constexpr char kHex[] = "0123456789abcdef";

// Two lowercase digits per byte, high half first: 0x4c becomes "4c".
std::string hex_of(std::span<const std::uint8_t> bytes) {
  std::string s;
  s.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    s += kHex[b >> 4];
    s += kHex[b & 15];
  }
  return s;
}

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One bad character or an odd length refuses the whole string. For "4c" the halves are 4 and 12,
// and 4 << 4 | 12 gives 76 (0x4c). An empty string gives an empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> bytes_of_hex(const std::string& s) {
  if (s.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out(s.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return out;
}

using Json = nlohmann::json;

// A missing or non-boolean member reads as false, so a link line without "up" counts as down and
// is not refused.
bool flag(const Json& link, const char* name) {
  const auto it = link.find(name);
  return it != link.end() && it->is_boolean() && it->get<bool>();
}

// One line into the recording, or why it does not fit.
Status take_line(const Json& j, Recording& r) {
  // The format line carries no at_ms, so it has to be taken before the check below.
  if (j.contains("format")) {
    if (j["format"] != kFormat) return Error{"not a recording of this driver"};
    if (j.contains("interface") && j["interface"].is_string()) r.interface = j["interface"];
    return {};
  }
  // The parser stores non-negative integers as unsigned, so -1, 1.5 and "10" all fail here.
  if (!j.contains("at_ms") || !j["at_ms"].is_number_unsigned()) {
    return Error{"at_ms missing or not a number"};
  }
  const std::uint64_t at = j["at_ms"];
  // Measured against the last link line, with equal times allowed: after a link at 1000, a line at
  // 1000 passes and one at 999 is refused. The times of replies are checked but not kept.
  if (!r.polls.empty() && at < r.polls.back().at_ms) return Error{"at_ms goes back"};
  if (j.contains("link") && j["link"].is_object()) {
    const Json& l = j["link"];
    r.polls.push_back({at, {flag(l, "present"), flag(l, "up"), flag(l, "blocked")}, {}});
    return {};
  }
  if (j.contains("nl80211") && j["nl80211"].is_string()) {
    if (r.polls.empty()) return Error{"an nl80211 reply before the first link line"};
    auto bytes = bytes_of_hex(j["nl80211"]);
    if (!bytes) return Error{"nl80211 is not hex"};
    r.polls.back().replies.push_back(std::move(*bytes));
    return {};
  }
  if (j.contains("supplicant") && j["supplicant"].is_string()) return {};
  return Error{"neither a link line nor an nl80211 reply"};
}

std::string reason() { return std::strerror(errno); }

enum class LineRead { kLine, kEnd, kTooLong };

// One line without its newline, at most kMaxRecordingLine bytes of it.
LineRead read_line(std::istream& in, std::string& text) {
  text.clear();
  std::streambuf* buf = in.rdbuf();
  // c is an int so that a 0xFF byte stays distinct from end of file.
  for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
    if (c == '\n') return LineRead::kLine;
    // Tested after the newline, so a line of exactly kMaxRecordingLine bytes passes if its newline
    // comes next.
    if (text.size() == kMaxRecordingLine) return LineRead::kTooLong;
    text += static_cast<char>(c);
  }
  // A last line that lacks its newline still counts as a line.
  return text.empty() ? LineRead::kEnd : LineRead::kLine;
}

}  // namespace

// A recording that was never committed leaves nothing behind, since temporary_ is still set and
// its file is removed.
RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

Status RecordingWriter::open(const std::filesystem::path& path, const std::string& interface) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    return Error{"cannot write " + path.string() + ": it is a symbolic link"};
  }
  // mkstemp creates the file itself (O_EXCL): nothing already there is
  // followed or reused.
  std::string name = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  // The new file lies in path's own folder because the rename in commit() cannot cross file
  // systems. For "rec/a.json" the template is "rec/.a.json.XXXXXX", whose X's mkstemp overwrites
  // in name.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Error{"cannot write " + path.string() + ": " + reason()};
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    // Built before the cleanup, which may change errno.
    const Error error{"cannot write " + path.string() + ": " + reason()};
    ::close(fd);
    ::unlink(name.c_str());
    return error;
  }
  path_ = path;
  temporary_ = name;
  line(Json{{"format", kFormat}, {"version", 1}, {"interface", interface}}.dump());
  return {};
}

Status RecordingWriter::commit() {
  if (temporary_.empty()) return {};
  // rename replaces a link put there since open() rather than following it.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    return Error{"cannot write " + path_.string() + ": " + reason()};
  }
  // Makes the destructor keep the file and a second commit() do nothing. file_ still refers to the
  // renamed file, so later lines land in it.
  temporary_.clear();
  return {};
}

void RecordingWriter::line(const std::string& text) {
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);  // a recording cut short by a signal keeps what it saw
}

void RecordingWriter::poll(std::uint64_t at, const LinkFlags& f) {
  line(Json{{"at_ms", at}, {"link", {{"present", f.present}, {"up", f.up}, {"blocked", f.blocked}}}}
           .dump());
}

void RecordingWriter::reply(std::uint64_t at, std::span<const std::uint8_t> message) {
  line(Json{{"at_ms", at}, {"nl80211", hex_of(message)}}.dump());
}

void RecordingWriter::supplicant(std::uint64_t at, const std::string& text) {
  // By default dump() throws on bytes that are not UTF-8, which a supplicant's text may hold;
  // replace writes U+FFFD in their place.
  line(Json{{"at_ms", at}, {"supplicant", text}}.dump(-1, ' ', false,
                                                      Json::error_handler_t::replace));
}

Result<Recording> read_recording(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return Error{"cannot read " + path.string() + ": " + reason()};
  Recording r;
  int number = 0;
  for (std::string text;;) {
    const LineRead read = read_line(in, text);
    if (read == LineRead::kEnd) break;
    // Blank lines are counted too, so the number in an error matches the line in the file.
    ++number;
    if (read == LineRead::kTooLong) {
      return Error{path.string() + " line " + std::to_string(number) + " is longer than 1 MiB"};
    }
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions off, a syntax error yields a discarded value, which is not an object and
    // gets the error below.
    const Json j = Json::parse(text, nullptr, false);
    const Status taken = j.is_object() ? take_line(j, r) : Error{"not a JSON object"};
    if (!taken) return Error{path.string() + ":" + std::to_string(number) + ": " + taken.message()};
  }
  if (r.polls.empty()) return Error{path.string() + ": no link line"};
  return r;
}

HostLink link_of(const RecordedPoll& poll) {
  HostLink link;
  link.flags = poll.flags;
  // Replies are decoded in recorded order into the same link, so each adds to what the earlier
  // ones left.
  for (const auto& reply : poll.replies) decode_nl80211_bytes(reply, link);
  return link;
}

// nlmsg_len counts the header as well as the payload. The span borrows the message and must not
// outlive it.
std::span<const std::uint8_t> message_bytes(const nlmsghdr* m) {
  return {reinterpret_cast<const std::uint8_t*>(m), m->nlmsg_len};
}

}  // namespace rz::emu::hostwifi
