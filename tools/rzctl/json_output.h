#pragma once
// JSON on standard output: one document per call, ASCII only, so a terminal
// shows any text inside it as escapes.

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace rzctl {

using Json = nlohmann::ordered_json;

// The document, every character outside printable ASCII escaped; on one
// line, or indented by indent blanks per level.
std::string json_line(const Json& doc, int indent = -1);
// json_line and a line feed on out.
void print_json(const Json& doc, std::FILE* out = stdout, int indent = -1);

}  // namespace rzctl
