/*
 * Runs the five rzreg commands against the registry under kLocalMachine. A command first checks
 * its argument count, then parses the key path and value name, and calls the registry only once
 * these have passed, so wrong usage changes nothing. Whole texts go through import_text and
 * export_text; single values go through a key handle that is closed before the result is reported.
 * Failed registry calls come back as codes, which describe turns into words for one error line.
 * The exit code separates wrong usage (kUsage) from a request that could not be carried out
 * (kRefused).
 */
#include "tools/rzreg/commands.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"
#include "platform/text/wide_string.h"

namespace rzreg {
namespace {

using rz::reg::HKey;
using rz::reg::kLocalMachine;

// Printing and the exit code are joined in one call, so a command can write "return usage(...)".
// form starts after the program name, which is added here.
int usage(std::FILE* err, const char* form) {
  std::fprintf(err, "rzreg: usage: rzreg %s\n", form);
  return kUsage;
}

int refused(std::FILE* err, const std::string& message) {
  std::fprintf(err, "rzreg: %s\n", message.c_str());
  return kRefused;
}

// What a failed registry call means, for the error line.
std::string describe(std::int32_t rc) {
  // A store failure has a text of its own, which says more than the code. A code without a case is
  // still shown by its number, so the error line is not left empty.
  switch (rc) {
    case rz::reg::kStoreFailed:
      return rz::reg::last_store_error();
    case rz::reg::kNotFound:
      return "not found";
    case rz::reg::kAccessDenied:
      return "access denied";
    case rz::reg::kBadKey:
      return "bad key";
    default:
      return "failed with code " + std::to_string(rc);
  }
}

// An argument as the error line shows it: control characters as \xNN, so
// the message stays one line.
std::string printable(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative and count
    // as a control character. With it, non-ASCII text passes through unchanged, while a line feed
    // becomes \x0a.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      out += c;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
    out += hex;
  }
  return out;
}

// The key path of a KEY argument; false (after the error line) when malformed.
bool key_arg(const std::string& text, std::u16string* path, std::FILE* err) {
  // path is written only on success. An empty path is a valid result and means the root key, which
  // the commands below treat specially.
  rz::Result<std::u16string> parsed = rz::reg::parse_key_name(text);
  if (parsed) {
    *path = std::move(parsed).value();
    return true;
  }
  std::fprintf(err, "rzreg: bad key \"%s\": %s\n", printable(text).c_str(),
               parsed.message().c_str());
  return false;
}

// A VALUE argument: "@" names the default value, as in the export. false
// (after the error line) for a name the registry cannot carry.
bool value_arg(const std::string& text, std::u16string* name, std::FILE* err) {
  *name = text == "@" ? std::u16string() : rz::text::from_utf8(text);
  // Converting back and comparing finds malformed UTF-8: the byte 0xff turns into U+FFFD, which
  // encodes as three other bytes. A U+FFFD that was really typed survives the round trip and is
  // accepted. For "@" both sides are empty.
  if (rz::text::to_utf8(*name) != (text == "@" ? "" : text)) {
    std::fputs("rzreg: VALUE is not valid UTF-8\n", err);
    return false;
  }
  if (!rz::reg::name_fits_text(*name)) {
    std::fputs("rzreg: VALUE holds a NUL or a line break, which a registry name cannot carry\n",
               err);
    return false;
  }
  return true;
}

// The default value stays a bare @, so an error line can tell it from a named value, which is put
// in quotes.
std::string shown_value(const std::string& arg) {
  return arg == "@" ? "@" : "\"" + printable(arg) + "\"";
}

bool read_all(const std::string& file, std::string* text) {
  if (file == "-") {
    *text = std::string(std::istreambuf_iterator<char>(std::cin), {});
    return !std::cin.bad();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // For an empty file this insertion sets the fail bit of s, not of in, so the result is an empty
  // text and success.
  s << in.rdbuf();
  *text = s.str();
  return !in.bad();
}

// A number of the command line: decimal or 0x hex, 32 bits.
bool parse_number(const std::string& s, std::uint32_t* v) {
  const bool hex = s.starts_with("0x") || s.starts_with("0X");
  const char* begin = s.data() + (hex ? 2 : 0);
  const char* end = s.data() + s.size();
  // Catches both an empty argument and a bare "0x", which leave no digits.
  if (begin == end) return false;
  auto [p, ec] = std::from_chars(begin, end, *v, hex ? 16 : 10);
  // from_chars stops at the first character that is no digit, so "12x" fails on p == end.
  // 4294967296 is one past the 32-bit range and fails on ec. A leading zero does not change the
  // base: "010" is ten.
  return ec == std::errc{} && p == end;
}

// Creates the key when it is missing, then writes the value. The handle is closed whether or not
// set_value succeeds, and the code returned is that of the write.
std::int32_t store(const std::u16string& path, const std::u16string& name, std::uint32_t type,
                   const std::vector<std::uint8_t>& data) {
  HKey k = 0;
  std::int32_t rc =
      rz::reg::create_key(kLocalMachine, path.c_str(), rz::reg::kAllAccess, &k, nullptr);
  if (rc != rz::reg::kSuccess) return rc;
  rc = rz::reg::set_value(k, name.c_str(), type, data.data(),
                          static_cast<std::uint32_t>(data.size()));
  rz::reg::close_key(k);
  return rc;
}

// The name of the value as stored (the command line may give another case).
std::u16string stored_value_name(HKey k, const std::u16string& name) {
  for (std::uint32_t i = 0;; ++i) {
    // The buffer holds a name as long as the one sought plus its terminator: 8 units for
    // "BusType". A longer stored name gives kMoreData and cannot be the match, so the loop moves
    // on. len is set anew in each round because enum_value overwrites it.
    std::vector<char16_t> buf(name.size() + 1);
    auto len = static_cast<std::uint32_t>(buf.size());
    const std::int32_t rc = rz::reg::enum_value(k, i, buf.data(), &len, nullptr, nullptr, nullptr);
    // The end of the list, or another failure, ends the search with the spelling the caller gave.
    if (rc != rz::reg::kSuccess && rc != rz::reg::kMoreData) return name;
    if (rc == rz::reg::kSuccess && rz::text::wequal_nocase({buf.data(), len}, name)) {
      return {buf.data(), len};
    }
  }
}

}  // namespace

int import_command(const Args& args, std::FILE*, std::FILE* err) {
  if (args.size() != 1) return usage(err, "import FILE|-");
  std::string text;
  if (!read_all(args[0], &text)) {
    return refused(err, "cannot read " + args[0] + ": " + std::strerror(errno));
  }
  const std::string source = args[0] == "-" ? "<stdin>" : args[0];
  // The message already names the source and the line, as in "<stdin>:1: ...", so it is passed on
  // without a prefix.
  if (const rz::reg::ImportResult imported = rz::reg::import_text(text, source); !imported) {
    return refused(err, imported.message);
  }
  return kOk;
}

int export_command(const Args& args, std::FILE* out, std::FILE* err) {
  if (args.size() > 1) return usage(err, "export [KEY]");
  std::u16string path;
  if (!args.empty() && !key_arg(args[0], &path, err)) return kUsage;
  std::string text;
  const std::int32_t rc = rz::reg::export_text(path, true, &text);
  if (rc == rz::reg::kNotFound) return refused(err, "no such key " + args[0]);
  if (rc != rz::reg::kSuccess) return refused(err, "cannot export: " + describe(rc));
  std::fputs(text.c_str(), out);
  return kOk;
}

namespace {

// The section of one key as the export shows it, without the REGEDIT4 line.
int query_key(const std::string& key, const std::u16string& path, std::FILE* out, std::FILE* err) {
  std::string text;
  const std::int32_t rc = rz::reg::export_text(path, false, &text);
  if (rc == rz::reg::kNotFound) return refused(err, "no such key " + key);
  if (rc != rz::reg::kSuccess) return refused(err, "cannot read " + key + ": " + describe(rc));
  // The root shows its section only when it holds values.
  const auto section = text.find('[');
  // Printing starts at the first bracket, which drops the header. Without a bracket the heading is
  // built here; that temporary string lives until fputs returns, so the pointer into it stays
  // valid.
  std::fputs(section == std::string::npos ? ("[" + rz::reg::key_name(path) + "]\n\n").c_str()
                                          : text.c_str() + section,
             out);
  return kOk;
}

struct ReadValue {
  std::u16string name;  // as stored
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

// Asks twice: first without a buffer to learn the size, then for the bytes. A failure skips the
// remaining steps and its code is returned; the stored name is looked up last, once the value is
// known to exist.
std::int32_t read_value(HKey k, const std::u16string& name, ReadValue* v) {
  std::uint32_t size = 0;
  std::int32_t rc = rz::reg::query_value(k, name.c_str(), &v->type, nullptr, &size);
  v->data.resize(size);
  if (rc == rz::reg::kSuccess)
    rc = rz::reg::query_value(k, name.c_str(), &v->type, v->data.data(), &size);
  if (rc == rz::reg::kSuccess) v->name = stored_value_name(k, name);
  return rc;
}

// One value line.
int query_one(const Args& args, const std::u16string& path, std::FILE* out, std::FILE* err) {
  std::u16string name;
  if (!value_arg(args[1], &name, err)) return kUsage;
  HKey k = 0;
  std::int32_t rc = rz::reg::open_key(kLocalMachine, path.c_str(), rz::reg::kQueryValue, &k);
  // kNotFound has to be tested before the value is read: here it means the key, after read_value
  // it means the value. Other open failures skip the read and are reported at the end.
  if (rc == rz::reg::kNotFound) return refused(err, "no such key " + args[0]);
  ReadValue v;
  if (rc == rz::reg::kSuccess) {
    rc = read_value(k, name, &v);
    rz::reg::close_key(k);
  }
  if (rc == rz::reg::kNotFound) {
    return refused(err, "no value " + shown_value(args[1]) + " in " + args[0]);
  }
  if (rc != rz::reg::kSuccess) return refused(err, "cannot read " + args[0] + ": " + describe(rc));
  std::fprintf(out, "%s\n", rz::reg::value_line(v.name, v.type, v.data).c_str());
  return kOk;
}

}  // namespace

int query_command(const Args& args, std::FILE* out, std::FILE* err) {
  if (args.empty() || args.size() > 2) return usage(err, "query KEY [VALUE]");
  std::u16string path;
  if (!key_arg(args[0], &path, err)) return kUsage;
  return args.size() == 1 ? query_key(args[0], path, out, err) : query_one(args, path, out, err);
}

int set_command(const Args& args, std::FILE*, std::FILE* err) {
  constexpr const char* kForm = "set KEY VALUE (dword N | sz TEXT)";
  if (args.size() != 4) return usage(err, kForm);
  std::u16string path;
  if (!key_arg(args[0], &path, err)) return kUsage;
  std::u16string name;
  if (!value_arg(args[1], &name, err)) return kUsage;
  std::vector<std::uint8_t> data;
  std::uint32_t type = 0;
  if (args[2] == "dword") {
    std::uint32_t v = 0;
    // The number is checked before store runs, so a rejected one does not leave a newly created
    // key behind.
    if (!parse_number(args[3], &v)) {
      std::fprintf(err, "rzreg: \"%s\" is not a 32-bit number\n", args[3].c_str());
      return kUsage;
    }
    type = rz::reg::kDword;
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  } else if (args[2] == "sz") {
    // Stored as the device stores texts: UTF-16 with the terminator.
    std::u16string text = rz::text::from_utf8(args[3]);
    if (rz::text::to_utf8(text) != args[3]) {  // malformed input came back as U+FFFD
      std::fputs("rzreg: TEXT is not valid UTF-8\n", err);
      return kUsage;
    }
    // The terminator is part of the stored data and counts in its size: "Hi" becomes 48 00 69 00
    // 00 00, six bytes.
    text.push_back(u'\0');
    type = rz::reg::kSz;
    for (char16_t u : text) {
      data.push_back(static_cast<std::uint8_t>(u));
      data.push_back(static_cast<std::uint8_t>(u >> 8));
    }
  } else {
    return usage(err, kForm);
  }
  const std::int32_t rc = store(path, name, type, data);
  if (rc != rz::reg::kSuccess) {
    return refused(err,
                   "cannot set " + shown_value(args[1]) + " in " + args[0] + ": " + describe(rc));
  }
  return kOk;
}

int delete_command(const Args& args, std::FILE*, std::FILE* err) {
  if (args.empty() || args.size() > 2) return usage(err, "delete KEY [VALUE]");
  std::u16string path;
  if (!key_arg(args[0], &path, err)) return kUsage;
  if (args.size() == 1) {
    // "HKLM" alone parses to an empty path; it is stopped here, before delete_tree would start at
    // the root.
    if (path.empty()) return refused(err, "the root key cannot be deleted");
    const std::int32_t rc = rz::reg::delete_tree(kLocalMachine, path.c_str());
    if (rc == rz::reg::kNotFound) return refused(err, "no such key " + args[0]);
    if (rc != rz::reg::kSuccess)
      return refused(err, "cannot delete " + args[0] + ": " + describe(rc));
    return kOk;
  }
  std::u16string name;
  if (!value_arg(args[1], &name, err)) return kUsage;
  HKey k = 0;
  // The key is opened, not created, so deleting from a missing key reports it and does not make
  // one.
  std::int32_t rc = rz::reg::open_key(kLocalMachine, path.c_str(), rz::reg::kAllAccess, &k);
  if (rc == rz::reg::kNotFound) return refused(err, "no such key " + args[0]);
  if (rc == rz::reg::kSuccess) {
    rc = rz::reg::delete_value(k, name.c_str());
    rz::reg::close_key(k);
  }
  if (rc == rz::reg::kNotFound) {
    return refused(err, "no value " + shown_value(args[1]) + " in " + args[0]);
  }
  if (rc != rz::reg::kSuccess) {
    return refused(err, "cannot delete " + shown_value(args[1]) + ": " + describe(rc));
  }
  return kOk;
}

}  // namespace rzreg
