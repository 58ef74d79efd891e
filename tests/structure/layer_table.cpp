/*
 * Reads a line-based table of layers and decides whether a file at one path may use a file at
 * another. Parsing fills an ordered list of layers and a list of folders beside them; each query
 * maps both paths to layers and compares them. An empty answer means the use is allowed, otherwise
 * the text names the broken rule.
 */
#include "tests/structure/layer_table.h"

#include <algorithm>
#include <sstream>

namespace rz::structure {
namespace {

bool in_folder(std::string_view path, std::string_view folder) {
  // The slash check stops "src/api" from matching "src/apix/a.h"; the size check keeps the index
  // in range.
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// "*/tests" holds every path with a folder named tests.
bool in_beside_folder(std::string_view path, std::string_view folder) {
  if (!folder.starts_with("*/")) return in_folder(path, folder);
  const std::string name = std::string(folder.substr(1)) + "/";  // "/tests/"
  // The leading slash is part of the search, so "api/tests/a.cpp" matches but a top-level
  // "tests/a.cpp" does not.
  return path.find(name) != std::string_view::npos;
}

std::string shown(const Layer& layer) { return layer.name + "/"; }

std::string uses_text(const Layer& layer) {
  if (layer.uses.empty()) return "no other layer";
  std::string out;
  for (const std::string& u : layer.uses) out += (out.empty() ? "" : ", ") + u + "/";
  return out;
}

}  // namespace

LayerTable LayerTable::read(std::istream& in) {
  LayerTable table;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (kind == "layer") {
      table.layers_.push_back({value, {}, {}});
    } else if (kind == "beside") {
      table.beside_.push_back(value);
    } else if (!table.layers_.empty() && kind == "uses") {
      // Applies to the latest "layer" line, so order matters; one value is read per line, and
      // unknown or blank lines are skipped.
      table.layers_.back().uses.push_back(value);
    } else if (!table.layers_.empty() && kind == "folder") {
      table.layers_.back().folders.push_back(value);
    }
  }
  return table;
}

const Layer* LayerTable::layer_of(std::string_view path) const {
  if (beside(path)) return nullptr;
  const Layer* best = nullptr;
  std::size_t best_size = 0;
  for (const Layer& layer : layers_) {
    for (const std::string& folder : layer.folders) {
      // The longest matching folder wins, so "src/api/x" overrides "src/api"; on a tie the earlier
      // layer stays.
      if (in_folder(path, folder) && folder.size() > best_size) {
        best = &layer;
        best_size = folder.size();
      }
    }
  }
  return best;
}

bool LayerTable::beside(std::string_view path) const {
  return std::any_of(beside_.begin(), beside_.end(),
                     [&](const std::string& folder) { return in_beside_folder(path, folder); });
}

std::string LayerTable::refusal(std::string_view from, std::string_view to) const {
  if (beside(from)) return {};
  const Layer* user = layer_of(from);
  if (beside(to)) {
    return user ? "layer " + shown(*user) + " may not use the tests beside the layers" : "";
  }
  const Layer* used = layer_of(to);
  // Paths in no layer are unrestricted in both directions.
  if (!user || !used || user == used) return {};
  // Only direct entries count: uses are not followed through other layers.
  if (std::find(user->uses.begin(), user->uses.end(), used->name) != user->uses.end()) return {};
  return "layer " + shown(*user) + " may not use layer " + shown(*used) + " (" + shown(*user) +
         " may use " + uses_text(*user) + ")";
}

}  // namespace rz::structure
