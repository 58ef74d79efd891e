// Import and export of the REGEDIT4 text format.

#include "platform/registry/reg_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/device_root.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_util.h"
#include "tests/support/temp_device_root.h"

namespace rz::reg {
namespace {

using testing::get_dword;
using testing::kSentinel;
using testing::set_dword;
using testing::set_text;
using Bytes = std::vector<std::uint8_t>;

// The tests write to a registry under a temporary device root through the setters or an imported
// text, then read it back through stored() or export_all(). Stored pairs a value's type with its
// raw bytes, so a value that reads the same but has another type or lacks its terminator still
// counts as different. An import made through the fixture leaves its message in error_, which the
// malformed cases match. The last two tests need no fixture: they call the key name and value line
// functions directly.
struct Stored {
  std::uint32_t type = kSentinel;
  Bytes data;
  bool operator==(const Stored&) const = default;
};

// Asks twice: a null buffer first gets the size, then the buffer of that size gets the bytes. A
// missing key or value gives nullopt, while a value of no bytes gives a Stored with empty data, so
// the tests can tell the two apart.
std::optional<Stored> stored(const char16_t* path, const char16_t* name) {
  HKey k = kSentinel;
  if (open_key(kLocalMachine, path, kQueryValue, &k) != kSuccess) return std::nullopt;
  Stored s;
  std::uint32_t size = 0;
  std::int32_t rc = query_value(k, name, &s.type, nullptr, &size);
  s.data.resize(size);
  if (rc == kSuccess) rc = query_value(k, name, &s.type, s.data.data(), &size);
  // Closed before rc is looked at, so a failed query does not leave the key open.
  close_key(k);
  if (rc != kSuccess) return std::nullopt;
  return s;
}

// Low byte first, whatever the host's order: u"x" becomes 78 00 and then the terminator 00 00,
// four bytes in all.
Bytes utf16_bytes(std::u16string_view text) {
  Bytes b;
  for (char16_t u : text) {
    b.push_back(static_cast<std::uint8_t>(u));
    b.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  // The terminator is part of a string's stored data. Without it the export falls back to hex(1),
  // as the NoTerminator and T cases rely on.
  b.push_back(0);
  b.push_back(0);
  return b;
}

std::string export_all() {
  std::string out;
  EXPECT_EQ(export_text(u"", true, &out), kSuccess);
  return out;
}

class RegText : public ::testing::Test {
 protected:
  // The name given here is the prefix of each expected message, such as "test.reg:3: ". The
  // message replaces the one from the import before.
  std::int32_t import(std::string_view text) {
    ImportResult imported = import_text(text, "test.reg");
    error_ = std::move(imported.message);
    return imported.code;
  }

  rz::testing::TempDeviceRoot root_;
  std::string error_;
};

TEST_F(RegText, ImportAppliesEveryForm) {
  // Old gets a subkey, so deleting it in the file has to take a whole tree, not just an empty key.
  ASSERT_EQ(set_dword(u"Comm\\Old\\Deep", u"V", 1), kSuccess);
  ASSERT_EQ(set_dword(u"Comm\\Keep", u"Gone", 1), kSuccess);
  // Mixes what a file may hold: a byte order mark, CRLF and bare LF line ends, a lower-case short
  // root, a value name in another case, and a hex list continued over a line. Deleting a value or
  // key that does not exist must not fail the import.
  const std::string file =
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "\r\n"
      "; driver settings\r\n"
      "[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\r\n"
      "\"BusType\"=dword:00000008\r\n"
      "\"DisplayName\"=\"Wireless \\\"card\\\" C:\\\\ Caf\xC3\xA9\"\r\n"
      "@=\"default\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  ff\r\n"
      "\"Expand\"=hex(2):41,00,00,00\r\n"
      "\"Empty\"=hex:\r\n"
      "[hklm\\Comm\\Keep]\n"
      "\"gone\"=-\n"
      "\"NeverThere\"=-\n"
      "[-HKEY_LOCAL_MACHINE\\Comm\\Old]\n"
      "[-HKEY_LOCAL_MACHINE\\Comm\\NeverThere]\n";
  ASSERT_EQ(import(file), kSuccess) << error_;
  const char16_t* parms = u"Comm\\RZZEB521\\Parms";
  EXPECT_EQ(stored(parms, u"BusType"), (Stored{kDword, {8, 0, 0, 0}}));
  EXPECT_EQ(stored(parms, u"DisplayName"),
            (Stored{kSz, utf16_bytes(u"Wireless \"card\" C:\\ Caf\u00e9")}));
  EXPECT_EQ(stored(parms, u""), (Stored{kSz, utf16_bytes(u"default")}));
  EXPECT_EQ(stored(parms, u"Blob"), (Stored{kBinary, {1, 2, 0xff}}));
  // The number in the brackets is kept as the type, and the bytes are stored as they stand.
  EXPECT_EQ(stored(parms, u"Expand"), (Stored{2, {0x41, 0, 0, 0}}));
  EXPECT_EQ(stored(parms, u"Empty"), (Stored{kBinary, {}}));
  EXPECT_EQ(stored(u"Comm\\Keep", u"Gone"), std::nullopt);
  HKey k = kSentinel;
  // Deleting the last value of a key leaves the key itself.
  EXPECT_EQ(open_key(kLocalMachine, u"Comm\\Keep", kQueryValue, &k), kSuccess);
  close_key(k);
  EXPECT_EQ(open_key(kLocalMachine, u"Comm\\Old", kQueryValue, &k), kNotFound);
}

TEST_F(RegText, ExportIsOrderedByNameIgnoringCase) {
  // Created out of order, zed before Alpha and b before A, so an export in creation order would
  // fail. Comm is never given a value, yet it gets a header of its own.
  ASSERT_EQ(set_text(u"Comm\\zed", u"b", u"x"), kSuccess);
  ASSERT_EQ(set_dword(u"Comm\\zed", u"A", 0x1234abcd), kSuccess);
  ASSERT_EQ(set_dword(u"Comm\\Alpha\\Parms", u"BusType", 8), kSuccess);
  ASSERT_EQ(set_text(u"Comm\\Alpha", nullptr, u"q\"\\"), kSuccess);
  ASSERT_EQ(set_dword(u"", u"AtRoot", 1), kSuccess);
  EXPECT_EQ(export_all(),
            "REGEDIT4\n"
            "\n"
            "[HKEY_LOCAL_MACHINE]\n"
            "\"AtRoot\"=dword:00000001\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Comm]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Comm\\Alpha]\n"
            "@=\"q\\\"\\\\\"\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Comm\\Alpha\\Parms]\n"
            "\"BusType\"=dword:00000008\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Comm\\zed]\n"
            "\"A\"=dword:1234abcd\n"
            "\"b\"=\"x\"\n"
            "\n");

  std::string one;
  ASSERT_EQ(export_text(u"COMM\\ALPHA", true, &one), kSuccess);  // names as stored
  EXPECT_EQ(one,
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Comm\\Alpha]\n@=\"q\\\"\\\\\"\n\n"
            "[HKEY_LOCAL_MACHINE\\Comm\\Alpha\\Parms]\n\"BusType\"=dword:00000008\n\n");
  // The string still holds the previous export, so this also shows that the output is replaced,
  // not appended to.
  ASSERT_EQ(export_text(u"Comm\\Alpha", false, &one), kSuccess);
  EXPECT_EQ(one, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Comm\\Alpha]\n@=\"q\\\"\\\\\"\n\n");
  one = "untouched";
  EXPECT_EQ(export_text(u"Comm\\Missing", true, &one), kNotFound);
  EXPECT_EQ(one, "untouched");
}

TEST_F(RegText, ExportImportsBackToTheSameRegistry) {
  // Values the quoted forms cannot show exactly go out as hex(N).
  HKey k = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"Odd\\Values", kAllAccess, &k, nullptr), kSuccess);
  const Bytes no_terminator = {'a', 0, 'b', 0};
  const Bytes line_break = utf16_bytes(u"two\nlines");
  const Bytes short_dword = {1, 2};
  // Three bytes: the last one is half a UTF-16 unit, so no quoted text could give it back.
  const Bytes odd_text = {'a', 0, 0};
  // The unit D800, low byte first, then a terminator. Half a surrogate pair has no UTF-8 form.
  const Bytes lone_surrogate = {0x00, 0xd8, 0, 0};
  struct Case {
    const char16_t* name;
    std::uint32_t type;
    // A reference, so the byte vectors must outlive the table.
    const Bytes& data;
  };
  const Bytes unicode = utf16_bytes(u"\u00e9\u4e2d\U0001F600");
  const Bytes empty;
  const Case kCases[] = {{u"NoTerminator", kSz, no_terminator},
                         {u"LineBreak", kSz, line_break},
                         {u"ShortDword", kDword, short_dword},
                         {u"OddText", kSz, odd_text},
                         {u"Surrogate", kSz, lone_surrogate},
                         {u"Unicode", kSz, unicode},
                         {u"None", kNone, empty},
                         {u"Big type", 0x12345678, short_dword}};
  for (const auto& c : kCases) {
    ASSERT_EQ(
        set_value(k, c.name, c.type, c.data.data(), static_cast<std::uint32_t>(c.data.size())),
        kSuccess);
  }
  close_key(k);
  ASSERT_EQ(set_dword(u"Odd", u"N", 7), kSuccess);
  const std::string text = export_all();

  // The import must start from an empty registry, or values left from before could hide ones the
  // text lost.
  rz::os::set_device_root_override(root_ / "fresh");
  reset();
  ASSERT_EQ(import(text), kSuccess) << error_ << "\n" << text;
  EXPECT_EQ(export_all(), text);
  // Equal texts alone would not show a loss that both exports share, so the bytes are compared
  // with the originals too.
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "value " << (&c - kCases));
    EXPECT_EQ(stored(u"Odd\\Values", c.name), (Stored{c.type, c.data}));
  }
  rz::os::set_device_root_override(root_.path());
}

TEST_F(RegText, MalformedFileIsRefusedWithItsLineAndChangesNothing) {
  struct Case {
    const char* text;
    const char* where;   // expected start of the message
    const char* reason;  // part of the message
  };
  constexpr Case kCases[] = {
      {"", "test.reg:1: ", "REGEDIT4"},
      {"REGEDIT5\n[HKLM\\A]\n", "test.reg:1: ", "REGEDIT4"},
      {"REGEDIT4\n\"A\"=dword:1\n", "test.reg:2: ", "before the first"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n", "test.reg:2: ", "unknown root"},
      {"REGEDIT4\n[HKLM\\A\n", "test.reg:2: ", "does not end with ]"},
      {"REGEDIT4\n[HKLM\\A\\\\B]\n", "test.reg:2: ", "empty key name"},
      {"REGEDIT4\n[HKLM\\A\\]\n", "test.reg:2: ", "empty key name"},
      {"REGEDIT4\n[-HKLM]\n", "test.reg:2: ", "root"},
      {"REGEDIT4\n[-HKLM\\A]\n\"x\"=dword:1\n", "test.reg:3: ", "deleted key"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=dword:123456789\n", "test.reg:3: ", "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=dword:\n", "test.reg:3: ", "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=dword:12g\n", "test.reg:3: ", "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"abc\n", "test.reg:3: ", "closing quote"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"a\\nb\"\n", "test.reg:3: ", "escape"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"abc\" junk\n", "test.reg:3: ", "after the closing quote"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"\xff\"\n", "test.reg:3: ", "UTF-8"},
      {"REGEDIT4\n[HKLM\\A]\n\"\xc3\"=\"a\"\n", "test.reg:3: ", "UTF-8"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=hex:1,02\n", "test.reg:3: ", "bad byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=hex:01,02,\n", "test.reg:3: ", "comma"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=hex(zz):01\n", "test.reg:3: ", "hex(N)"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\"=str\n", "test.reg:3: ", "unknown value data"},
      {"REGEDIT4\n[HKLM\\A]\n\"x\" dword:1\n", "test.reg:3: ", "expected ="},
      {"REGEDIT4\n[HKLM\\A]\njunk\n", "test.reg:3: ", "unexpected text"},
      // Good lines first: none of them may be applied.
      {"REGEDIT4\n[HKLM\\New]\n\"a\"=dword:1\n[-HKLM\\Comm]\n[HKLM\\X]\n\"b\"=hex:01,\\\n  0\n",
       "test.reg:6: ", "bad byte"},
  };
  // Gives the last case's [-HKLM\Comm] something to delete, so a partly applied file would change
  // the export.
  ASSERT_EQ(set_dword(u"Comm\\RZ", u"BusType", 8), kSuccess);
  const std::string before = export_all();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    error_.clear();
    EXPECT_NE(import(c.text), kSuccess);
    EXPECT_TRUE(error_.starts_with(c.where)) << error_;
    EXPECT_NE(error_.find(c.reason), std::string::npos) << error_;
    EXPECT_EQ(export_all(), before);
  }
}

TEST(RegTextKeyName, ParsesTheRootInBothSpellings) {
  struct Case {
    const char* text;
    bool ok;
    const char16_t* path;
  };
  constexpr Case kCases[] = {
      {"HKEY_LOCAL_MACHINE", true, u""},
      {"hkey_local_machine\\Comm", true, u"Comm"},
      {"HKLM\\Comm\\RZZEB521\\Parms", true, u"Comm\\RZZEB521\\Parms"},
      {"HKLM\\", false, u""},
      {"HKLM\\\\Comm", false, u""},
      {"HKCU\\Comm", false, u""},
      {"HKLMX\\Comm", false, u""},
      {"", false, u""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const rz::Result<std::u16string> path = parse_key_name(c.text);
    EXPECT_EQ(path.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*path, c.path);
    } else {
      EXPECT_FALSE(path.message().empty());
    }
  }
  // The way back writes the long spelling, whichever one was parsed.
  EXPECT_EQ(key_name(u""), "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(key_name(u"Comm\\X"), "HKEY_LOCAL_MACHINE\\Comm\\X");
}

TEST(RegTextValueLine, ShowsEachTypeInItsForm) {
  struct Case {
    const char16_t* name;
    std::uint32_t type;
    Bytes data;
    const char* line;
  };
  // The short forms are used just when they can hold the data exactly. Three bytes typed as a
  // dword become hex(4), and a string without its terminator becomes hex(1). Plain hex: stands for
  // kBinary, and a type with no form of its own, such as 7, keeps its number even when empty.
  const Case kCases[] = {
      {u"BusType", kDword, {8, 0, 0, 0}, "\"BusType\"=dword:00000008"},
      {u"", kSz, utf16_bytes(u"x"), "@=\"x\""},
      {u"Q\"", kSz, utf16_bytes(u"a\\b"), "\"Q\\\"\"=\"a\\\\b\""},
      {u"B", kBinary, {0, 0xab}, "\"B\"=hex:00,ab"},
      {u"E", 7, {}, "\"E\"=hex(7):"},
      {u"D", kDword, {1, 2, 3}, "\"D\"=hex(4):01,02,03"},
      {u"T", kSz, {'a', 0}, "\"T\"=hex(1):61,00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(value_line(c.name, c.type, c.data), c.line);
  }
}

}  // namespace
}  // namespace rz::reg
