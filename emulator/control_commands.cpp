/*
 * Holds the command table and runs commands from it. A caller passes the command's words; they are
 * checked for a known name and an allowed argument count, and the row's handler then gets the
 * words after the name. Handlers rely on that count check when they index their arguments. Help,
 * lookup and execution draw on the same rows, so a new command needs a row here and a handler.
 * parse_number and join_words are helpers for code that handles command words.
 */
#include "emulator/control_commands.h"

#include <algorithm>

#include "emulator/control_handlers.h"
#include "emulator/program.h"
#include "platform/cli/renderers.h"

namespace rz::emu {
namespace {

// Caps notify at 64 arguments: the type and up to 63 data words.
constexpr std::size_t kMany = 64;

// The two numbers in a row are the least and greatest argument counts, without the command name.
// The least must cover each argument that the handler reads without looking at the size. Rows that
// end at the handler take the empty default for completion.
constexpr ControlCommand kCommands[] = {
    {"status", "", "card, driver, port, link, open devices and faults", 0, 0, ctl::status},
    {"time", "", "emulated time in ms and the clock mode", 0, 0, ctl::time},
    {"advance", "MS", "move virtual time forward (only with --virtual-time)", 1, 1, ctl::advance},
    {"stations", "", "the stations with their levels now", 0, 0, ctl::stations},
    {"record", "TYPE", "a record as a read of it would return it now", 1, 1, ctl::record},
    {"mailbox", "", "the pending notifications, oldest first", 0, 0, ctl::mailbox},
    {"eject", "", "take the card out; its driver unloads and the device disappears", 0, 0,
     ctl::eject},
    {"insert", "", "put the card in; its driver loads and the device returns", 0, 0, ctl::insert},
    {"unload", "", "unload the driver; the device disappears, the card stays", 0, 0, ctl::unload},
    {"load", "", "load the driver; the device returns (without a card connects answer 5)", 0, 0,
     ctl::load},
    {"hold", "", "hold the driver as another client would: connects answer 68", 0, 0, ctl::hold},
    {"release", "", "end the hold taken with hold", 0, 0, ctl::release},
    {"incompatible", "WHAT...",
     "make the driver or firmware incompatible: driver-range (supplier range variant 47), "
     "driver-identity (minor version one lower), station-firmware, primary-firmware (radio "
     "status flags)",
     1, 4, ctl::incompatible,
     "words:driver-range driver-identity station-firmware primary-firmware"},
    {"compatible", "", "undo every incompatible", 0, 0, ctl::compatible},
    {"level", "ADDRESS SIGNAL NOISE",
     "set a station's levels at the card (raw 0..255) to constants", 3, 3, ctl::level},
    {"add-station", "JSON", "add a station, given as a station object of the scenario format", 1, 1,
     ctl::add_station},
    {"remove-station", "ADDRESS", "remove a station from the radio environment", 1, 1,
     ctl::remove_station},
    {"force-status", "TYPE STATUS",
     "the record answers with this status (a read still fills the block, a write is not done)", 2,
     2, ctl::force_status},
    {"force-length", "TYPE LENGTH", "the record's reads report this length word", 2, 2,
     ctl::force_length},
    {"unforce", "TYPE|all", "end forced statuses and lengths", 1, 1, ctl::unforce},
    {"delay", "MS", "hold every reply back MS real milliseconds (0: no delay)", 1, 1, ctl::delay},
    {"drop", "N", "send no reply to the next N device calls (they are carried out)", 1, 1,
     ctl::drop},
    {"malformed", "KIND [N]",
     "garble the next N replies (default 1); KIND: short, bad-flag, returned-too-large, "
     "missing-byte, extra-bytes, reports-failure",
     1, 2, ctl::malformed,
     "words:short bad-flag returned-too-large missing-byte extra-bytes reports-failure"},
    {"notify", "TYPE [WORD...]", "post a notification record with these data words", 1, kMany,
     ctl::notify},
    {"quit", "", "stop the emulator (as SIGTERM does)", 0, 0, ctl::quit},
};

}  // namespace

std::span<const ControlCommand> control_commands() { return kCommands; }

// The match is exact and case-sensitive. The pointer refers to the static table, so it stays valid
// and must not be freed; an unknown name gives null.
const ControlCommand* find_control_command(std::string_view name) {
  for (const ControlCommand& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

Status check_control_command(const std::vector<std::string>& argv) {
  if (argv.empty()) return Error{"no command given"};
  const ControlCommand* c = find_control_command(argv[0]);
  if (!c) return Error{"unknown command \"" + argv[0] + "\" (rzcardd ctl --help lists them)"};
  const std::size_t n = argv.size() - 1;
  if (n < c->min_args || n > c->max_args) {
    // For example, "level" with two arguments is below its minimum of 3 and gives "usage: level
    // ADDRESS SIGNAL NOISE"; a command without arguments gets no trailing space.
    return Error{std::string("usage: ") + c->name + (*c->usage ? " " : "") + c->usage};
  }
  return {};
}

// Does its own check, so callers need not have called check_control_command. The handler's
// arguments are a view into argv, valid only as long as argv is.
ControlResult run_control_command(Emulator& emu, const std::vector<std::string>& argv) {
  if (const Status checked = check_control_command(argv); !checked) {
    return {false, checked.message()};
  }
  // Not null here, because the check above has already found the name.
  const ControlCommand* c = find_control_command(argv[0]);
  return c->run(emu, std::span<const std::string>(argv).subspan(1));
}

std::string control_help() { return rz::cli::help_text(ctl_program()); }

std::string join_words(const std::vector<std::string>& words) {
  std::string out;
  // The separator depends on the text so far, so empty words at the front leave no space: "" and
  // "a" give "a".
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Reads decimal, or hexadecimal after 0x, and accepts nothing above max. "0x1F" becomes 1, then 1
// * 16 + 15 = 31. Signs, spaces and trailing characters are refused.
std::optional<std::uint64_t> parse_number(std::string_view text, std::uint64_t max) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Sixteen digits, leading zeros included, fit in 64 bits in either base, so the sum below cannot
  // wrap even with the largest max.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    int d = (c >= '0' && c <= '9')                 ? c - '0'
            : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
    if (d < 0) return std::nullopt;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (v > max) return std::nullopt;
  }
  return v;
}

}  // namespace rz::emu
