#pragma once
// rzui's command line as one description, drawn from its command table:
// --help, the manual page and the shell completions come from it.

#include "platform/cli/program_table.h"

namespace rzui {

const rz::cli::Program& rzui_program();

}  // namespace rzui
