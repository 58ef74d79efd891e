#pragma once
// The commands of the "profile" family, spread over a few files.

#include "tools/rzctl/cli.h"

namespace rzctl {

int run_profile_list(const Invocation& call);
int run_profile_show(const Invocation& call);
int run_profile_add(const Invocation& call);
int run_profile_rename(const Invocation& call);
int run_profile_delete(const Invocation& call);
int run_profile_set(const Invocation& call);
int run_profile_key(const Invocation& call);
int run_profile_activate(const Invocation& call);
int run_profile_export(const Invocation& call);
int run_profile_import(const Invocation& call);

}  // namespace rzctl
