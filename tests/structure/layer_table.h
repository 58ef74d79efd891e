#pragma once
// The layer table as the build writes it (build/rz_layers.txt, from
// cmake/Layers.cmake): the layers bottom to top, each with the layers it may
// use and its folders, and the folders beside the layers.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace rz::structure {

struct Layer {
  std::string name;
  std::vector<std::string> uses;
  std::vector<std::string> folders;  // paths from the source root, no trailing slash
};

class LayerTable {
 public:
  static LayerTable read(std::istream& in);

  // The layer of a path from the source root: that of the longest folder it
  // starts with; nullptr for a path beside the layers or outside them.
  const Layer* layer_of(std::string_view path) const;
  // Tests, benchmarks, fuzz targets: they may use every layer.
  bool beside(std::string_view path) const;

  // Why code at `from` may not use code at `to` (paths from the source
  // root), or empty when it may: "layer driver/ may not use layer api/
  // (driver/ may use wire/, regaccess/, platform/)".
  std::string refusal(std::string_view from, std::string_view to) const;

  const std::vector<Layer>& layers() const { return layers_; }

 private:
  std::vector<Layer> layers_;
  std::vector<std::string> beside_;  // folders, or "*/NAME" for a folder NAME anywhere
};

}  // namespace rz::structure
