#pragma once
// Runs the examples of one document in order in one shell, against a fresh
// device root made for the document, with the built programs first on the
// PATH and the source tree as the working folder (where the reader stands).

#include <filesystem>
#include <string>
#include <vector>

namespace rz::docs {

struct DocFailure {
  int line = 0;
  std::string message;  // begins with "NAME:LINE: "
};

struct DocRun {
  std::filesystem::path document;  // the Markdown file
  std::string name;                // how messages name it ("docs/user-guide.md")
  std::filesystem::path bin_dir;   // the built programs
  std::filesystem::path work_dir;  // the working folder of the commands
};

std::vector<DocFailure> run_document(const DocRun& run);

}  // namespace rz::docs
