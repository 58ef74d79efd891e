#pragma once
// rzcardd's command line as one description: the options of options.cpp and
// the control commands of the control table. Its --help, manual page and
// shell completions, and "rzcardd ctl --help", are drawn from it.

#include "platform/cli/program_table.h"

namespace rz::emu {

const rz::cli::Program& rzcardd_program();
// "rzcardd ctl" on its own: the control commands.
const rz::cli::Program& ctl_program();

}  // namespace rz::emu
