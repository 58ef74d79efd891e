// Control commands that inject faults: forced record answers, reply delays,
// dropped and garbled replies, extra notifications.
#include "emulator/control_handlers.h"
#include "emulator/record_name.h"

namespace rz::emu::ctl {
namespace {

// Writes why only on failure, so a caller can pass one string through several parses and report
// the one that failed.
std::optional<std::uint16_t> type_arg(const std::string& s, std::string* why) {
  const auto t = parse_record_type(s);
  if (!t) *why = "\"" + s + "\" is not a record type";
  return t;
}

std::optional<std::uint64_t> number_arg(const std::string& s, std::uint64_t max, std::string* why) {
  const auto n = parse_number(s, max);
  if (!n) *why = "\"" + s + "\" is not a number from 0 to " + std::to_string(max);
  return n;
}

}  // namespace

ControlResult force_status(Emulator& e, Args a) {
  std::string why;
  const auto type = type_arg(a[0], &why);
  // The status is parsed only after a good type. An empty s therefore covers both failures, and
  // why still holds the message of the first one.
  const auto s = type ? number_arg(a[1], 0xFFFF, &why) : std::nullopt;
  if (!s) return {false, why};
  e.driver().faults().force_status(*type, static_cast<std::uint16_t>(*s));
  return {true, ""};
}

ControlResult force_length(Emulator& e, Args a) {
  std::string why;
  const auto type = type_arg(a[0], &why);
  const auto n = type ? number_arg(a[1], 0xFFFF, &why) : std::nullopt;
  if (!n) return {false, why};
  e.driver().faults().force_length(*type, static_cast<std::uint16_t>(*n));
  return {true, ""};
}

ControlResult unforce(Emulator& e, Args a) {
  // The word "all" is tested before the type is parsed. It succeeds even when nothing is forced,
  // while a single type that is not forced is an error.
  if (a[0] == "all") {
    e.driver().faults().clear_all();
    return {true, ""};
  }
  std::string why;
  const auto type = type_arg(a[0], &why);
  if (!type) return {false, why};
  if (!e.driver().faults().clear(*type)) return {false, a[0] + " is not forced"};
  return {true, ""};
}

ControlResult delay(Emulator& e, Args a) {
  std::string why;
  // The limit of 600000 ms is ten minutes.
  const auto ms = number_arg(a[0], 600000, &why);
  if (!ms) return {false, why};
  e.reply_faults().delay_ms = static_cast<std::uint32_t>(*ms);
  return {true, ""};
}

ControlResult drop(Emulator& e, Args a) {
  std::string why;
  const auto n = number_arg(a[0], 1000000, &why);
  if (!n) return {false, why};
  // The count replaces what was left and is not added to it: "drop 5" and then "drop 2" sets it to
  // 2, and "drop 0" sets it to zero.
  e.reply_faults().drop_next = static_cast<std::uint32_t>(*n);
  return {true, ""};
}

ControlResult malformed(Emulator& e, Args a) {
  const auto kind = parse_malformed(a[0]);
  if (!kind) return {false, "\"" + a[0] + "\" is not one of " + malformed_names()};
  std::uint64_t n = 1;
  if (a.size() > 1) {
    std::string why;
    const auto v = number_arg(a[1], 1000000, &why);
    if (!v) return {false, why};
    n = *v;
  }
  // Kind and count are stored only after both have parsed, so a bad count leaves the earlier
  // setting as it was.
  e.reply_faults().malformed_kind = *kind;
  e.reply_faults().malformed_next = static_cast<std::uint32_t>(n);
  return {true, ""};
}

ControlResult notify(Emulator& e, Args a) {
  std::string why;
  const auto type = type_arg(a[0], &why);
  if (!type) return {false, why};
  Words data;
  // Every word is parsed before anything is posted, so one bad word posts nothing. Words 1 and
  // 0x10 after the type give the data 1, 16; a type alone posts a notification with no data.
  for (std::size_t i = 1; i < a.size(); ++i) {
    const auto w = number_arg(a[i], 0xFFFF, &why);
    if (!w) return {false, why};
    data.push_back(static_cast<std::uint16_t>(*w));
  }
  e.driver().mailbox().post({*type, std::move(data)});
  return {true, ""};
}

}  // namespace rz::emu::ctl
