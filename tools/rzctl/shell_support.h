#pragma once
// What the shell needs of rzctl beyond its tables: the completion rules its
// rows name and the sources of their words (`rzctl --complete KIND`).

#include <span>

#include "platform/cli/program_table.h"

namespace rzctl {

inline constexpr rz::cli::CompletionRule kCompleteFile = "file";
inline constexpr rz::cli::CompletionRule kCompleteRecords = "dynamic:records";
inline constexpr rz::cli::CompletionRule kCompleteProfiles = "dynamic:profiles";
inline constexpr rz::cli::CompletionRule kCompleteNetworks = "dynamic:networks";

// The words of the dynamic rules above: record names, profile numbers, the
// profiles' networks (nothing when the device cannot be read; creates
// nothing).
std::span<const rz::cli::CompletionSource> completion_sources();

}  // namespace rzctl
