#pragma once
// Reading a key without showing it: from the terminal with echo off, or one
// line of standard input when that is not a terminal (scripts, pipes). The
// text is wiped from memory when it goes.

#include <string>

#include "platform/base/result.h"

namespace rzctl {

class SecretText {
 public:
  SecretText();
  ~SecretText();
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  const std::string& text() const { return text_; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// Fails, saying why, when no key could be read.
rz::Status read_secret(const std::string& prompt, SecretText* out);

}  // namespace rzctl
