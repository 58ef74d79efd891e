#pragma once
// The commands of rzreg. Each takes its arguments after the command name,
// writes its result to out and at most one error line to err, and returns the
// exit code.

#include <cstdio>
#include <string>
#include <vector>

namespace rzreg {

inline constexpr int kOk = 0;
inline constexpr int kRefused = 1;  // not found, malformed file, store failure
inline constexpr int kUsage = 2;

using Args = std::vector<std::string>;

int import_command(const Args& args, std::FILE* out, std::FILE* err);
int export_command(const Args& args, std::FILE* out, std::FILE* err);
int query_command(const Args& args, std::FILE* out, std::FILE* err);
int set_command(const Args& args, std::FILE* out, std::FILE* err);
int delete_command(const Args& args, std::FILE* out, std::FILE* err);

}  // namespace rzreg
