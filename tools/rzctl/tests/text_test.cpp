// rzctl's pieces that need no card: safe texts, JSON output, the library's
// exit line, value parsing, link events, the signal graph and the end of a
// log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/rzctl/iso_time.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_events.h"
#include "tools/rzctl/log_tail.h"
#include "tools/rzctl/return_line.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/signal_graph.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

// Calls rzctl's text, parsing and link functions directly, without a device root, an emulator or a
// child process. Most checks are tables of cases run in a loop, with a trace that tells which case
// failed. The UTF-8 terminal switch is state shared by the whole process, so the test that turns
// it on also turns it off. The check for printable text refuses a line feed too, as it is applied
// to single JSON lines.
bool printable_ascii(const std::string& s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

TEST(RzctlText, TerminalTextEscapesEveryByteThatIsNotPrintable) {
  struct Case {
    std::string bytes;
    const char* shown;
  };
  // The last case passes its length explicitly, because a string built from the bare literal would
  // end at the zero byte.
  const Case cases[] = {
      {"RZNET 2", "RZNET 2"},
      {"a\\b", "a\\\\b"},
      {"\x1b[2J", "\\x1b[2J"},
      {"\a\t\r\n", "\\x07\\x09\\x0d\\x0a"},
      {"\x7f", "\\x7f"},
      {"caf\xe9\x9b", "caf\\xe9\\x9b"},
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(terminal_text(c.bytes), c.shown);
  }
}

TEST(RzctlText, OnAUtf8TerminalValidUtf8ShowsAsItselfAndTheRestIsEscaped) {
  struct Case {
    std::string bytes;
    const char* shown;
  };
  // An invalid sequence is escaped byte by byte while the text around it stays. The C1 control is
  // valid UTF-8 and is escaped all the same; its literal is split so that 31 is not read as more
  // hex digits.
  const Case cases[] = {
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},
      {"\xf0\x9f\x93\xb6 a\\b", "\xf0\x9f\x93\xb6 a\\\\b"},
      {"caf\xe9", "caf\\xe9"},                       // Latin-1, not UTF-8
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},           // C1 control (CSI)
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // surrogate
      {"\xe6\x97", "\\xe6\\x97"},                    // cut short
      {"\x1b[2J\xc3\xa9", "\\x1b[2J\xc3\xa9"},
  };
  set_utf8_terminal(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(terminal_text(c.bytes), c.shown);
  }
  // Turned off again for the checks below and for later tests in the same process. EXPECT does not
  // leave the test on a failure, so this line is reached.
  set_utf8_terminal(false);
  EXPECT_EQ(terminal_text("caf\xc3\xa9"), "caf\\xc3\\xa9");
  // Counted with the switch off: 4 columns, neither the 5 bytes nor the 11 characters of the
  // escaped form.
  EXPECT_EQ(text_columns("caf\xc3\xa9"), 4u);
  // Terminal columns: a wide character takes two, a combining one none.
  EXPECT_EQ(text_columns("\xe6\x97\xa5\xe6\x9c\xac"), 4u);
  // An e followed by a combining accent: 6 bytes, 4 columns.
  EXPECT_EQ(text_columns("cafe\xcc\x81"), 4u);
  // Two blanks fill 4 columns up to 6; counting the 5 bytes would add just one.
  EXPECT_EQ(padded_text("Caf\xc3\xa9", 6), "Caf\xc3\xa9  ");
}

TEST(RzctlText, JsonOfANameFromTheAirIsItsUtf8TextWhenValid) {
  EXPECT_EQ(air_json_text("caf\xc3\xa9"), "caf\xc3\xa9");
  EXPECT_EQ(air_json_text("caf\xe9"), "caf\xc3\xa9");  // each byte its character
  // A single invalid byte makes the whole text count as one character per byte, so even the valid
  // pair c3 a9 in front becomes two characters.
  EXPECT_EQ(air_json_text("\xc3\xa9\xff"), "\xc3\x83\xc2\xa9\xc3\xbf");
}

TEST(RzctlText, IsoTimeIsUtcWithMilliseconds) {
  const auto t = std::chrono::system_clock::time_point(std::chrono::milliseconds(1797625501123));
  // The last three digits of the count, 123, become the fraction; the case below shows that a zero
  // fraction still has three digits.
  EXPECT_EQ(iso_time_text(t), "2026-12-18T20:25:01.123Z");
  EXPECT_EQ(iso_time_text(std::chrono::system_clock::time_point()), "1970-01-01T00:00:00.000Z");
}

TEST(RzctlText, JsonOfAnyByteIsAsciiAndReadsBackAsThatCharacter) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    // Between x and y, a byte from 0x80 up can never be part of a valid UTF-8 sequence, so it must
    // be read as the character with its value.
    const std::string text = std::string("x") + static_cast<char>(b) + "y";
    const std::string line = json_line(Json{{"ssid", json_text(text)}});
    EXPECT_TRUE(printable_ascii(line)) << line;
    const auto back = nlohmann::json::parse(line)["ssid"].get<std::string>();
    // As UTF-8: the character whose value is the byte.
    std::string expected = "x";
    // Builds the UTF-8 form by hand: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Below 0x80
    // the byte is its own encoding.
    if (b < 0x80) {
      expected += static_cast<char>(b);
    } else {
      expected += static_cast<char>(0xC0 | (b >> 6));
      expected += static_cast<char>(0x80 | (b & 0x3F));
    }
    EXPECT_EQ(back, expected + "y");
  }
}

TEST(RzctlText, ReturnLineGivesFunctionCheckAndCode) {
  struct Case {
    const char* line;
    const char* function;
    const char* check;
    const char* code_name;
    std::int32_t code;
  };
  // The check may itself hold commas, parentheses and brackets, as in "(Val [0] & 1) == 1", so a
  // parser that stopped at the first closing bracket would cut it short. The code appears twice in
  // a line, in hex and decimal: 0x2329 is 9001.
  const Case cases[] = {
      {"\n<<< function <RZChannelSet> returned [!INTERVAL (0, <=, Val, <=, 14)] "
       "(RZ_INVALID_PARAMETER, 0x2329, 9001)\n",
       "RZChannelSet", "!INTERVAL (0, <=, Val, <=, 14)", "RZ_INVALID_PARAMETER", 9001},
      {"\n<<< function <RZOwnMACAddressSet> returned [(Val [0] & 1) == 1] "
       "(RZ_INVALID_PARAMETER, 0x2329, 9001)\n",
       "RZOwnMACAddressSet", "(Val [0] & 1) == 1", "RZ_INVALID_PARAMETER", 9001},
      {"\n<<< function <RZConnect> returned [NORMAL RETURN] (RZ_GENERAL_ERROR, 0x2328, 9000)\n",
       "RZConnect", "NORMAL RETURN", "RZ_GENERAL_ERROR", 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    const auto r = parse_return_line(c.line);
    // Asserted because the result is dereferenced right below.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->function, c.function);
    EXPECT_EQ(r->check, c.check);
    EXPECT_EQ(r->code_name, c.code_name);
    EXPECT_EQ(r->code, c.code);
  }
  // The last two have the right beginning but lack the numbers, or have a word where the decimal
  // code belongs.
  for (const char* bad : {"", "NORMAL RETURN", "<<< function <X> returned [Y] (Z)",
                          "<<< function <X> returned [Y] (Z, 0x1, one)"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_return_line(bad));
  }
}

TEST(RzctlText, ValuesParseWholeOrNotAtAll) {
  EXPECT_EQ(parse_int32("14"), 14);
  EXPECT_EQ(parse_int32("-1"), -1);
  EXPECT_EQ(parse_int32("+7"), 7);
  EXPECT_EQ(parse_int32("0x1f4"), 500);
  // Hex is taken as a 32-bit pattern, so all bits set is -1, while a decimal number beyond 32 bits
  // is refused below.
  EXPECT_EQ(parse_int32("0xFFFFFFFF"), -1);
  for (const char* bad : {"", "six", "1x", "0x", "99999999999", "1 ", "0x1g"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_int32(bad));
  }
  EXPECT_EQ(parse_mac("02-52-5a-00-00-01"), (Mac{0x02, 0x52, 0x5a, 0x00, 0x00, 0x01}));
  EXPECT_EQ(parse_mac("02:52:5A:00:00:01"), (Mac{0x02, 0x52, 0x5a, 0x00, 0x00, 0x01}));
  for (const char* bad : {"02-52-5a-00-00", "02-52-5a-00-00-01-02", "02 52 5a 00 00 01", "zz-52-5a-00-00-01"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_mac(bad));
  }
  // Separators between the byte pairs are optional and may be mixed; an odd number of digits, as
  // in the next check, is refused.
  EXPECT_EQ(parse_hex_bytes("01005e, 00 00:01"),
            (std::vector<std::uint8_t>{0x01, 0x00, 0x5e, 0x00, 0x00, 0x01}));
  EXPECT_FALSE(parse_hex_bytes("0a1"));
  EXPECT_EQ(device_text("caf\xc3\xa9"), std::u16string(u"caf\u00e9"));
  EXPECT_FALSE(device_text("\xce\xa9"));  // beyond 8-bit text
  EXPECT_FALSE(device_text("\xff"));      // not UTF-8
}

TEST(RzctlText, LinkEventsBetweenTwoSamples) {
  const Mac a{2, 0, 0, 0, 0, 1}, b{2, 0, 0, 0, 0, 2}, none{};
  struct Case {
    std::optional<LinkState> before;
    LinkState now;
    LinkEvent event;
  };
  // Statuses 3, 4 and 6 count as connected in these cases, 2, 5 and -1 as not. A first sample has
  // nothing to compare with and gives no event even when connected, and a change of address
  // between two connected samples is roaming.
  const Case cases[] = {
      {std::nullopt, {4, a}, LinkEvent::kNone},
      {LinkState{4, a}, {4, a}, LinkEvent::kNone},
      {LinkState{4, a}, {2, none}, LinkEvent::kDropped},
      {LinkState{4, a}, {-1, none}, LinkEvent::kDropped},
      {LinkState{2, none}, {4, b}, LinkEvent::kUp},
      {LinkState{5, none}, {3, none}, LinkEvent::kUp},
      {LinkState{4, a}, {6, b}, LinkEvent::kRoamed},
      {LinkState{2, none}, {5, none}, LinkEvent::kNone},
      // Caught between two records of a drop: the address cleared, the port
      // status not yet.
      {LinkState{4, a}, {4, none}, LinkEvent::kNone},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(link_event(cases[i].before, cases[i].now), cases[i].event);
  }
}

TEST(RzctlText, AnAddressNotKnownKeepsTheOneBefore) {
  const Mac a{2, 0, 0, 0, 0, 1}, b{2, 0, 0, 0, 0, 2}, none{};
  // What is kept here becomes the before of the next link_event call. With a retained through a
  // sample without an address, a later b can still be recognized as a change from a.
  EXPECT_EQ(next_before(LinkState{4, a}, {4, none}).bssid, a);
  EXPECT_EQ(next_before(LinkState{4, a}, {4, b}).bssid, b);
  // A lost connection does clear the address, so nothing is carried over from the old access
  // point.
  EXPECT_EQ(next_before(LinkState{4, a}, {2, none}).bssid, none);
  EXPECT_EQ(next_before(std::nullopt, {4, none}).bssid, none);
}

// A file of the test's own, removed at the end.
class TextFile {
 public:
  explicit TextFile(const std::string& bytes) {
    std::string name = (std::filesystem::temp_directory_path() / "rzctl-tail-XXXXXX").string();
    // mkstemp creates the file and writes its final name over the X characters, so it needs a
    // writable buffer. The descriptor is closed because the file is reopened by name.
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) ::close(fd);
    path_ = name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it. Binary mode keeps \r\n as given.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TextFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What reading the whole file line by line gives: the oracle.
std::vector<std::string> whole_file_tail(const std::string& bytes, std::size_t n) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line feed starts no further line, while a last line without one still counts.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  // Drops lines from the front: for "a\nb\nc" and n = 2 that is one line, leaving b and c. With n
  // = 0 all of them go.
  if (lines.size() > n) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
  return lines;
}

TEST(RzctlText, LastLinesOfALogReadFromItsEnd) {
  std::string numbered;
  for (int i = 0; i < 100000; ++i) numbered += "line " + std::to_string(i) + "\n";
  // 200 KiB, so that one line spans several blocks.
  const std::string long_line(200 * 1024, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t n;
    std::vector<std::string> lines;  // empty: as the oracle says
  };
  const Case kCases[] = {
      {"empty", "", 20, {}},
      {"one line feed", "\n", 20, {""}},
      {"fewer lines than asked", "a\nb\n", 20, {"a", "b"}},
      {"a last line without a line feed", "a\nb\nc", 2, {"b", "c"}},
      {"carriage returns go, empty lines stay", "a\r\n\r\n\nb\r\n", 3, {"", "", "b"}},
      {"exactly the lines asked", "a\nb\n", 2, {"a", "b"}},
      {"zero lines", "a\n", 0, {}},
      {"20 of 100,000 (1.2 MB): one block", numbered, 20, {}},
      {"30,000 lines across many blocks", numbered, 30000, {}},
      {"more lines than the file has", numbered, 1000000, {}},
      {"a line longer than a block", "first\n" + long_line + "\nlast\n", 2, {long_line, "last"}},
      {"a line longer than a block, last without a feed", "first\n" + long_line, 1, {long_line}},
      {"the block boundary right after a line feed", std::string(64 * 1024 - 1, 'y') + "\nz\n", 2,
       {std::string(64 * 1024 - 1, 'y'), "z"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const TextFile file(c.bytes);
    // The oracle steps in only where lines were asked for and the file has content. For the empty
    // file and for zero lines, the empty list is itself the expected result.
    const std::vector<std::string> expected =
        c.lines.empty() && c.n > 0 && !c.bytes.empty() ? whole_file_tail(c.bytes, c.n) : c.lines;
    EXPECT_EQ(last_lines(file.path(), c.n), expected);
  }
  // A file that does not exist gives no lines instead of an exception.
  EXPECT_TRUE(last_lines("/nonexistent/rzlog.txt", 20).empty());
}

TEST(RzctlText, SignalGraphOneCellPerSample) {
  const std::optional<int> samples[] = {-100, -95, -60, std::nullopt, -25, -10};
  // Six samples give six cells. The missing one is a blank, so later samples keep their place;
  // -100 and -95 share the lowest cell, -25 and -10 the highest.
  EXPECT_EQ(signal_graph(samples, false), "__= ##");
  EXPECT_EQ(signal_graph(samples, true),
            "\u2581\u2581\u2585 \u2588\u2588");
}

}  // namespace
}  // namespace rzctl
