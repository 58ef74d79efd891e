// Control commands that inject faults: forced record answers, reply delays,
// dropped and garbled replies, extra notifications.
#include "emulator/control_handlers.h"
#include "emulator/record_name.h"
#include "platform/base/result.h"

namespace rz::emu::ctl {
namespace {

Result<std::uint16_t> type_arg(const std::string& s) {
  const auto t = parse_record_type(s);
  if (!t) return Error{"\"" + s + "\" is not a record type"};
  return *t;
}

Result<std::uint64_t> number_arg(const std::string& s, std::uint64_t max) {
  const auto n = parse_number(s, max);
  if (!n) return Error{"\"" + s + "\" is not a number from 0 to " + std::to_string(max)};
  return *n;
}

// A record type and a 16-bit number, as the forcing commands take them.
Result<std::pair<std::uint16_t, std::uint16_t>> type_and_word(Args a) {
  RZ_TRY_ASSIGN(const std::uint16_t type, type_arg(a[0]));
  RZ_TRY_ASSIGN(const std::uint64_t word, number_arg(a[1], 0xFFFF));
  return std::pair{type, static_cast<std::uint16_t>(word)};
}

}  // namespace

ControlResult force_status(Emulator& e, Args a) {
  const auto args = type_and_word(a);
  if (!args) return {false, args.message()};
  e.driver().faults().force_status(args->first, args->second);
  return {true, ""};
}

ControlResult force_length(Emulator& e, Args a) {
  const auto args = type_and_word(a);
  if (!args) return {false, args.message()};
  e.driver().faults().force_length(args->first, args->second);
  return {true, ""};
}

ControlResult unforce(Emulator& e, Args a) {
  if (a[0] == "all") {
    e.driver().faults().clear_all();
    return {true, ""};
  }
  const auto type = type_arg(a[0]);
  if (!type) return {false, type.message()};
  if (!e.driver().faults().clear(*type)) return {false, a[0] + " is not forced"};
  return {true, ""};
}

ControlResult delay(Emulator& e, Args a) {
  const auto ms = number_arg(a[0], 600000);
  if (!ms) return {false, ms.message()};
  e.reply_faults().delay_ms = static_cast<std::uint32_t>(*ms);
  return {true, ""};
}

ControlResult drop(Emulator& e, Args a) {
  const auto n = number_arg(a[0], 1000000);
  if (!n) return {false, n.message()};
  e.reply_faults().drop_next = static_cast<std::uint32_t>(*n);
  return {true, ""};
}

ControlResult malformed(Emulator& e, Args a) {
  const auto kind = parse_malformed(a[0]);
  if (!kind) return {false, "\"" + a[0] + "\" is not one of " + malformed_names()};
  std::uint64_t n = 1;
  if (a.size() > 1) {
    const auto v = number_arg(a[1], 1000000);
    if (!v) return {false, v.message()};
    n = *v;
  }
  e.reply_faults().malformed_kind = *kind;
  e.reply_faults().malformed_next = static_cast<std::uint32_t>(n);
  return {true, ""};
}

ControlResult notify(Emulator& e, Args a) {
  const auto type = type_arg(a[0]);
  if (!type) return {false, type.message()};
  Words data;
  for (std::size_t i = 1; i < a.size(); ++i) {
    const auto w = number_arg(a[i], 0xFFFF);
    if (!w) return {false, w.message()};
    data.push_back(static_cast<std::uint16_t>(*w));
  }
  e.driver().mailbox().post({*type, std::move(data)});
  return {true, ""};
}

}  // namespace rz::emu::ctl
