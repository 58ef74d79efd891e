#pragma once
// The commands of rzctl, one family per file; main.cpp holds the top table.

#include <span>

#include "tools/rzctl/cli.h"

namespace rzctl {

int run_overview(const Invocation& call);
int run_init(const Invocation& call);
int run_status(const Invocation& call);
int run_compat(const Invocation& call);
int run_scan(const Invocation& call);
int run_get(const Invocation& call);
int run_set(const Invocation& call);
int run_watch(const Invocation& call);
int run_connect(const Invocation& call);
int run_linktest(const Invocation& call);
int run_survey(const Invocation& call);
std::span<const Command> profile_commands();
std::span<const Command> trace_commands();

// The help text listing every record name of get and set.
std::string record_names_help();
std::string profile_fields_help();

}  // namespace rzctl
