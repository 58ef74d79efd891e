#pragma once
// The installer's two sequences around the setup library's hooks.

#include "tools/rzinstall/options.h"

namespace rzinstall {

// Runs the action; the process's exit code (0 done, 1 failed).
int run_installer(const Options& options);

}  // namespace rzinstall
