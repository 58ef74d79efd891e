// docs/architecture.md shows the layer table of the build (cmake/Layers.cmake,
// written as markdown to rz_layers.md): the table that starts with the same
// header line holds the same lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The table of text whose header line is header: that line and the table
// lines after it.
std::vector<std::string> table_of(const std::vector<std::string>& text, const std::string& header) {
  std::vector<std::string> out;
  for (const std::string& line : text) {
    if (out.empty() && line != header) continue;
    if (!line.starts_with("|")) break;
    out.push_back(line);
  }
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(LayerTableDoc, ArchitectureShowsTheBuildsTable) {
  const std::vector<std::string> built = lines_of(RZ_LAYER_TABLE_TEXT);
  ASSERT_FALSE(built.empty());
  const std::vector<std::string> shown =
      table_of(lines_of(std::string(RZ_SOURCE_DIR) + "/docs/architecture.md"), built.front());
  EXPECT_EQ(joined(shown), joined(built))
      << "docs/architecture.md's layer table differs from cmake/Layers.cmake; the table as the "
         "build writes it is "
      << RZ_LAYER_TABLE_TEXT;
}

}  // namespace
