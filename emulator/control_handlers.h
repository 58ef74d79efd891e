/*
 * Declares the functions that carry out the control commands. They share one signature, so the
 * command table can hold them as plain function pointers, and each reports its outcome as a
 * success flag with a text. Arguments start after the command name: a[0] is the first one.
 * Handlers index them on the strength of the table's minimum counts, so call them through
 * run_control_command or keep those counts.
 */
#pragma once
// The handlers behind the control commands (control_commands.cpp lists
// them with their help texts).

#include <span>
#include <string>

#include "emulator/control_commands.h"
#include "emulator/emulator.h"

namespace rz::emu::ctl {

using Args = std::span<const std::string>;

ControlResult status(Emulator& e, Args a);
ControlResult time(Emulator& e, Args a);
ControlResult stations(Emulator& e, Args a);
ControlResult record(Emulator& e, Args a);
ControlResult mailbox(Emulator& e, Args a);

ControlResult advance(Emulator& e, Args a);
ControlResult eject(Emulator& e, Args a);
ControlResult insert(Emulator& e, Args a);
ControlResult unload(Emulator& e, Args a);
ControlResult load(Emulator& e, Args a);
ControlResult hold(Emulator& e, Args a);
ControlResult release(Emulator& e, Args a);
ControlResult incompatible(Emulator& e, Args a);
ControlResult compatible(Emulator& e, Args a);
ControlResult quit(Emulator& e, Args a);

ControlResult level(Emulator& e, Args a);
ControlResult add_station(Emulator& e, Args a);
ControlResult remove_station(Emulator& e, Args a);

ControlResult force_status(Emulator& e, Args a);
ControlResult force_length(Emulator& e, Args a);
ControlResult unforce(Emulator& e, Args a);
ControlResult delay(Emulator& e, Args a);
ControlResult drop(Emulator& e, Args a);
ControlResult malformed(Emulator& e, Args a);
ControlResult notify(Emulator& e, Args a);

}  // namespace rz::emu::ctl
