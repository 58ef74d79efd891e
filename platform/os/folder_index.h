#pragma once
// The names of host folders, kept between lookups for as long as the kernel
// reports a folder unchanged, so that a case-insensitive lookup of a name
// that does not exist (every trace line of the API library while tracing is
// off looks for "rzlog.txt") need not read the whole folder each time.
//
// A folder's names are read once and watched with inotify: the kernel queues
// the event of a created, deleted or renamed entry before the call that made
// the change returns, and every lookup first takes the queued events, so an
// entry made or removed by any process before a lookup starts is seen by
// that lookup. Each lookup also checks that the path still names the folder
// that was read (a folder replaced or moved is read again). Where no watch
// can be had (no inotify instance left, a file system whose changes need not
// pass through this kernel, such as a network file system), the folder is
// read at every lookup.

#include <optional>
#include <string>
#include <string_view>

namespace rz::os::detail {

// How a name is matched among a folder's names.
enum class Spelling {
  kFirstInByteOrder,  // the first entry equal ignoring ASCII case, in byte order
  kExactFirst,        // name itself when the folder holds it, else as above
};

// The entry of dir that equals name ignoring ASCII case, chosen as spelling
// says; nullopt when dir holds none or cannot be read. Thread-safe.
std::optional<std::string> find_folded_entry(const std::string& dir, std::string_view name,
                                             Spelling spelling = Spelling::kFirstInByteOrder);

}  // namespace rz::os::detail
