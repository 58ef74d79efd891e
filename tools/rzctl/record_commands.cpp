// rzctl get NAME / rzctl set NAME VALUE: any record of the library by its
// readable name. A refused value prints the library's code name and check
// text.

#include <cstdio>
#include <vector>

#include "platform/base/result.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/plain_words.h"
#include "tools/rzctl/radio_units.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/record_table.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr std::int32_t kSentinel = static_cast<std::int32_t>(0xdeadbeef);
constexpr std::size_t kHexBytesPerLine = 32;

// What a read gave: one of a number, or bytes with a text or hex form.
struct Value {
  std::optional<std::int32_t> number;
  std::string bytes;
  bool as_text = true;
};

RZRESULT read_value(const RecordRef& r, Value* v) {
  if (r.number) {
    std::int32_t n = kSentinel;
    const RZRESULT rc = r.number->get(&n);
    if (rc == RZ_SUCCESS) v->number = n;
    return rc;
  }
  if (r.address) {
    Mac mac{};
    const RZRESULT rc = r.address->get(mac.data());
    v->bytes.assign(mac.begin(), mac.end());
    return rc;
  }
  if (r.text) {
    std::vector<RZCHAR> text(r.text->capacity + 1, 0);
    std::uint32_t size = r.text->capacity;
    const RZRESULT rc = r.text->get(text.data(), &size);
    v->bytes = narrow(text.data(), size);
    v->as_text = !r.text->bytes;
    return rc;
  }
  std::vector<std::uint8_t> bytes(r.bytes->capacity + 1, 0);
  std::uint32_t size = r.bytes->capacity;
  const RZRESULT rc = r.bytes->get(bytes.data(), &size);
  v->bytes.assign(bytes.begin(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, r.bytes->capacity)));
  v->as_text = r.bytes->text;
  // Fixed-size text records are padded with zero bytes.
  if (v->as_text) v->bytes = v->bytes.substr(0, v->bytes.find('\0'));
  return rc;
}

// The span only borrows the characters of s, so s must outlive it and stay unchanged meanwhile.
std::span<const std::uint8_t> as_span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A one-word value as a person reads it.
std::string number_text(const NumberRecord& r, std::int32_t n) {
  // The unit helpers shift the word, so it goes to them as an unsigned bit pattern. A rate word of
  // 0xB has bits 0, 1 and 3 set and reads "1, 2, 11 Mbit/s".
  const auto bits = static_cast<std::uint32_t>(n);
  switch (r.unit) {
    case Unit::kChannelMask:
      return channel_list_text(bits);
    case Unit::kRateBits:
      return rates_text(bits);
    case Unit::kNumber:
      break;
  }
  return std::to_string(n);
}

void print_value(const RecordRef& r, const Value& v) {
  if (v.number) {
    std::printf("%s\n", number_text(*r.number, *v.number).c_str());
  } else if (r.address) {
    // mac_text gets a bare pointer without a length, so v.bytes must hold a whole address;
    // read_value fills it from a Mac.
    std::printf("%s\n", mac_text(as_span(v.bytes).data()).c_str());
  } else if (v.as_text) {
    std::printf("%s\n", terminal_text(v.bytes).c_str());
  } else {
    // The i == 0 test makes an empty value still print one line. At 32 bytes a line, a 480-byte
    // value takes 15 lines.
    for (std::size_t i = 0; i < v.bytes.size() || i == 0; i += kHexBytesPerLine) {
      const std::string line = v.bytes.substr(i, kHexBytesPerLine);
      std::printf("%s\n", hex_text(as_span(line)).c_str());
    }
  }
}

// Every member is there for every record; those that do not apply are null.
Json value_json(const char* name, const RecordRef& r, const Value& v) {
  Json j = {{"name", name}, {"hex", nullptr}, {"channels", nullptr}, {"rates_mbit", nullptr}};
  if (v.number) {
    j["value"] = *v.number;
    const auto bits = static_cast<std::uint32_t>(*v.number);
    if (r.number->unit == Unit::kChannelMask) j["channels"] = channel_numbers(bits);
    if (r.number->unit == Unit::kRateBits) j["rates_mbit"] = rates_mbit(bits);
  } else if (r.address) {
    j["value"] = mac_text(as_span(v.bytes).data());
  } else {
    j["value"] = json_text(v.bytes);
    // Texts get their bytes in hex as well. For zero-padded text that covers only the part before
    // the first zero, since read_value has cut off the rest.
    j["hex"] = hex_text(as_span(v.bytes));
  }
  return j;
}

// A value as the record's setter takes it; parsed before the card is asked.
struct Parsed {
  std::int32_t number = 0;
  Mac mac{};
  std::u16string text;
  std::vector<std::uint8_t> bytes;
};

rz::Result<Parsed> parse_value(const RecordRef& r, const std::string& text) {
  Parsed p;
  if (r.number) {
    const auto n = parse_int32(text);
    if (!n) return rz::Error{"not a number: " + terminal_text(text)};
    p.number = *n;
  } else if (r.address) {
    const auto mac = parse_mac(text);
    if (!mac) return rz::Error{"not an address (02-52-5a-00-00-01): " + terminal_text(text)};
    p.mac = *mac;
  } else if (r.text) {
    const auto t = device_text(text);
    if (!t) return rz::Error{"the text has characters outside 8-bit text"};
    p.text = *t;
  } else {
    const auto bytes = parse_hex_bytes(text);
    if (!bytes) return rz::Error{"not hexadecimal bytes: " + terminal_text(text)};
    if (bytes->size() % r.bytes->unit != 0) {
      return rz::Error{std::string(r.bytes->unit_rule) + " (" + std::to_string(bytes->size()) +
                       " bytes given)"};
    }
    p.bytes = *bytes;
  }
  return p;
}

// The setters are called without a null test, so the record must be writable; run_set checks that
// before it parses the value.
RZRESULT write_value(const RecordRef& r, const Parsed& p) {
  if (r.number) return r.number->set(p.number);
  if (r.address) return r.address->set(p.mac.data());
  if (r.text) return r.text->set(p.text.c_str(), static_cast<std::uint32_t>(p.text.size()));
  // An empty list is a list too: the setter still needs a place to read.
  static constexpr std::uint8_t kNothing = 0;
  return r.bytes->set(p.bytes.empty() ? &kNothing : p.bytes.data(),
                      static_cast<std::uint32_t>(p.bytes.size()));
}

// Needs at least one operand. On an unknown name it reports bad usage, puts the exit code in *rc
// and returns null, and the caller returns that code; on success *rc is not touched.
const RecordRef* lookup(const Invocation& call, RecordRef* r, int* rc) {
  *r = find_record(call.operands[0]);
  if (!r->found()) {
    *rc = usage_error(call, "no record named \"" + call.operands[0] + "\"");
    return nullptr;
  }
  return r;
}

// Works for each table because the four record structs all have name, set and function; a new kind
// of record needs them as well.
template <typename T>
void list_names(std::string& out, const char* kind, std::span<const T> table) {
  out += kind;
  out += ":\n";
  for (const T& r : table) {
    std::string line = std::string("  ") + r.name;
    // Pads to column 30 so that the get/set marks line up. The test keeps resize from cutting a
    // longer name short.
    if (line.size() < 30) line.resize(30, ' ');
    line += r.set ? "get/set  " : "get      ";
    // function is the common stem: RZChannel prints as RZChannelGet/RZChannelSet, and a read-only
    // record shows the Get name alone.
    line += std::string(r.function) + "Get" + (r.set ? std::string("/") + r.function + "Set" : "");
    out += line + "\n";
  }
}

}  // namespace

std::string record_names_help() {
  std::string out =
      "NAME is one of the records below. One-word values are decimal or 0x hexadecimal;\n"
      "addresses are written 02-52-5a-00-00-01; byte strings as hexadecimal bytes.\n"
      "The library applies most configuration records to the card as it writes them; the\n"
      "others (desired-ssid, create-ibss, rts-threshold, ...) take effect with the next\n"
      "apply: give --apply.\n"
      "channel is the station's own channel, used when it starts a network of its own;\n"
      "current-channel is the channel in use now (the access point's when connected).\n"
      "channel-list reads as channel numbers, the rate records in Mbit/s; --json gives\n"
      "the raw word as \"value\" beside them.\n\n";
  // The lists come straight from the lookup tables, so a record added there appears in the help by
  // itself.
  list_names(out, "one-word records", number_records());
  list_names(out, "addresses", address_records());
  list_names(out, "texts", text_records());
  list_names(out, "byte strings", byte_records());
  return out;
}

int run_get(const Invocation& call) {
  RecordRef r;
  int rc = kExitOk;
  if (!lookup(call, &r, &rc)) return rc;
  Session session;
  if (!session.connected()) return no_driver(call, session.why());
  Value v;
  if (const RZRESULT got = read_value(r, &v); got != RZ_SUCCESS) {
    return refused(call, explained(call.operands[0], last_failure(got)));
  }
  if (const auto printed = print_reading(call, value_json(call.operands[0].c_str(), r, v), nullptr)) {
    return *printed;
  }
  print_value(r, v);
  return kExitOk;
}

int run_set(const Invocation& call) {
  RecordRef r;
  int rc = kExitOk;
  if (!lookup(call, &r, &rc)) return rc;
  if (!r.writable()) return usage_error(call, call.operands[0] + " is read only");
  const auto wait = wait_option(call, &rc);
  if (rc != kExitOk) return rc;
  if (wait && !call.flag("--apply")) return usage_error(call, "--wait needs --apply");
  const rz::Result<Parsed> value = parse_value(r, call.operands[1]);
  if (!value) return usage_error(call, call.operands[0] + ": " + value.message());
  Session session;
  if (!session.connected()) return no_driver(call, session.why());
  const RZRESULT set = write_value(r, *value);
  if (set != RZ_SUCCESS) {
    return refused(call, explained(call.operands[0], last_failure(set)));
  }
  if (call.flag("--apply")) {
    if (const RZRESULT applied = RZApply(); applied != RZ_SUCCESS) {
      return refused(call, failed_call("RZApply", applied));
    }
  }
  return wait ? wait_for_link(call, *wait, configured_network()) : kExitOk;
}

}  // namespace rzctl
