#include "emulator/json_lines.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace rz::emu {
namespace {

// An input iterator over the text that remembers how far the parser has
// read, so each parse event knows its offset.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* p, std::size_t* read, const char* begin)
      : p_(p), read_(read), begin_(begin) {}
  reference operator*() const {
    // Copies of the iterator share the count, so max keeps a copy that lags behind from moving it
    // back. Reading the byte at offset 4 makes the count 5.
    if (read_) *read_ = std::max(*read_, static_cast<std::size_t>(p_ - begin_) + 1);
    return *p_;
  }
  CountingIterator& operator++() {
    ++p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++p_;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
  bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

 private:
  const char* p_ = nullptr;
  std::size_t* read_ = nullptr;
  const char* begin_ = nullptr;
};

// JSON Pointer escaping: the key "a/b" becomes "a~1b". A '/' in a stored pointer therefore always
// separates two steps, which line_of relies on when it cuts one off.
std::string escape(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

class LineRecorder : public nlohmann::json_sax<nlohmann::json> {
 public:
  LineRecorder(std::string_view text, const std::size_t& read, std::map<std::string, int>& out)
      : text_(text), read_(read), out_(out) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  // Names the step for the value that follows. Keys occur only inside an object, so a frame is
  // open.
  bool key(string_t& k) override {
    frames_.back().key = escape(k);
    return true;
  }
  // Ends the parse without throwing; the lines recorded so far stay in the map.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Frame {
    bool array;
    std::size_t index = 0;
    std::string key;
  };

  std::string here() const {
    std::string p;
    for (const Frame& f : frames_) p += "/" + (f.array ? std::to_string(f.index) : f.key);
    return p;
  }
  void record() { out_.emplace(here(), line_here()); }
  // The line of the last byte read. The parser only reads forward, so the
  // newlines are counted once, from where the last value's count ended.
  int line_here() {
    const std::size_t offset = std::min(read_ ? read_ - 1 : 0, text_.size());
    if (offset > counted_) {
      const auto from = text_.begin() + static_cast<std::ptrdiff_t>(counted_);
      line_ += static_cast<int>(std::count(from, text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
      counted_ = offset;
    }
    return line_;
  }
  void next() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  bool value() {
    record();
    next();
    return true;
  }
  bool open(bool array) {
    record();
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    next();
    return true;
  }

  std::string_view text_;
  const std::size_t& read_;
  std::map<std::string, int>& out_;
  std::vector<Frame> frames_;
  std::size_t counted_ = 0;  // newlines before this offset are in line_
  int line_ = 1;
};

}  // namespace

int line_at(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(),
                                         text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

JsonLines::JsonLines(std::string_view text) {
  std::size_t read = 0;
  LineRecorder recorder(text, read, lines_);
  const char* b = text.data();
  // The last two arguments demand that the whole text is consumed and let comments be skipped.
  nlohmann::json::sax_parse(CountingIterator(b, &read, b),
                            CountingIterator(b + text.size(), &read, b), &recorder,
                            nlohmann::json::input_format_t::json, true, true);
}

// Drops the last step until something is found: /stations/1/bssid, /stations/1, /stations, then
// the empty pointer of the whole document. A pointer must be empty or contain a leading '/', or
// there is nowhere to cut.
int JsonLines::line_of(const std::string& pointer) const {
  std::string p = pointer;
  for (;;) {
    const auto it = lines_.find(p);
    if (it != lines_.end()) return it->second;
    if (p.empty()) return 1;
    p.erase(p.rfind('/'));
  }
}

}  // namespace rz::emu
