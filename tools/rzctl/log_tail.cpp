#include "tools/rzctl/log_tail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rzctl {
namespace {

constexpr off_t kBlock = 64 * 1024;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Bytes [at, at + size) of the file into out; false when they cannot all
// be read (the file was cut meanwhile).
bool read_at(int fd, off_t at, std::size_t size, char* out) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, out, size, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<std::size_t>(got);
    at += got;
  }
  return true;
}

// The lines of text, which starts at a line's beginning (or inside the
// line that lies before the ones wanted) and ends at the file's end.
std::vector<std::string> lines_of(const std::string& text, std::size_t n) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.size() > n) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
  return lines;
}

}  // namespace

std::vector<std::string> last_lines(const std::filesystem::path& path, std::size_t n) {
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || n == 0) return {};
  const off_t end = st.st_size;
  // Read backwards until n line feeds lie before the last line's end: the
  // one that ends the file ends its last line and starts none.
  std::vector<std::string> blocks;  // the last one first
  off_t start = end;
  std::size_t feeds = 0;
  while (start > 0 && feeds < n) {
    const off_t from = std::max<off_t>(0, start - kBlock);
    std::string block(static_cast<std::size_t>(start - from), '\0');
    if (!read_at(fd.get(), from, block.size(), block.data())) return {};
    const auto counted = block.end() - (start == end && block.back() == '\n' ? 1 : 0);
    feeds += static_cast<std::size_t>(std::count(block.begin(), counted, '\n'));
    blocks.push_back(std::move(block));
    start = from;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(end - start));
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) text += *b;
  return lines_of(text, n);
}

}  // namespace rzctl
