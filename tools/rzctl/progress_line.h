#pragma once
// One updating line on standard error while a command waits ("waiting for
// RZNET: Searching, 3 of 20 s"), so a person sees it is alive; nothing at
// all when standard error is no terminal, so scripts and logs get only the
// one line of the outcome. The line is wiped when the wait ends.

#include <string>

namespace rzctl {

class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void show(const std::string& text);
  // Wipes the line (before the outcome is written); the destructor does too.
  void clear();

 private:
  bool terminal_;
  bool shown_ = false;
};

}  // namespace rzctl
