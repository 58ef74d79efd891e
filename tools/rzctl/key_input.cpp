#include "tools/rzctl/key_input.h"

#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace rzctl {
namespace {

constexpr std::size_t kMaxKeyText = 256;

// Echo off for as long as it lives.
class NoEcho {
 public:
  explicit NoEcho(int fd) : fd_(fd) {
    if (::tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = ::tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~NoEcho() {
    if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

// One line of fd 0 into out, without its line end; false at end of input
// before any character.
bool read_line(std::string* out) {
  char c = 0;
  bool any = false;
  while (::read(STDIN_FILENO, &c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    if (out->size() < kMaxKeyText) *out += c;
  }
  c = 0;
  if (!out->empty() && out->back() == '\r') out->pop_back();
  return any;
}

}  // namespace

SecretText::SecretText() { text_.reserve(kMaxKeyText + 1); }

// The reserve keeps the text in one buffer, so no copy is left behind.
SecretText::~SecretText() { ::explicit_bzero(text_.data(), text_.size()); }

rz::Status read_secret(const std::string& prompt, SecretText* out) {
  if (::isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "%s", prompt.c_str());
    std::fflush(stderr);
    bool got = false;
    {
      NoEcho quiet(STDIN_FILENO);
      got = read_line(&out->text());
    }
    std::fprintf(stderr, "\n");
    if (!got) return rz::Error{"no key entered"};
    return {};
  }
  if (!read_line(&out->text())) return rz::Error{"no key on standard input"};
  return {};
}

}  // namespace rzctl
