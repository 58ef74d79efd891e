#pragma once
// Loading a library of the device by name and looking up its entry points.
// A bare name is searched in the program's own folder, then in the device's
// \Windows folder; a rooted platform path ("\Windows\x.cpl") maps into the
// device root. Never the current directory.

#include <cstdint>
#include <string>
#include <string_view>

namespace rz::loader {

using Module = void*;

Module load_library(std::u16string_view name);  // nullptr when not found or not loadable
void* get_proc(Module m, const char* name);
// Looks an export up by the ordinal recorded in the library's ordinal table
// (see ordinal_table.h); nullptr when the library has no such ordinal.
void* get_proc_by_ordinal(Module m, std::uint16_t ordinal);
bool free_library(Module m);

// Why the last failed call of this thread failed, naming the library or
// entry point (the last-error code is set as well: 126 library not found,
// 127 entry point not found, 193 not loadable, 87 invalid argument).
std::string last_load_error();

}  // namespace rz::loader
