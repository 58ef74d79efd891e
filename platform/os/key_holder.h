#pragma once
// Start-up of a program that holds keys in memory (the station monitor,
// rzctl, the profile editor's host, the card emulator). Called once from the
// program's main, never from a library: a library does not change settings
// of the process it is loaded into.

namespace rz::os {

// Turns core dumps off for this process (core file size 0, and not
// dumpable, which also keeps other processes of the user from reading its
// memory), so that a crash never writes key material to disk. true when
// both took effect.
bool disable_core_dumps();

// disable_core_dumps(), then ensure_device_root(). false, after one line on
// standard error naming the program and what is wrong, when the device root
// is refused; the caller then exits with a failure.
bool start_key_holder(const char* program);

}  // namespace rz::os
