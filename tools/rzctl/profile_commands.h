#pragma once
// The commands of the "profile" family, spread over a few files.

#include <cstdint>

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

class Session;
// Checks the loaded profile number against the card and driver (unless
// --force), stores it and makes it the driver's configuration.
int activate_profile(const Invocation& call, const Session& session, std::uint32_t number);

}  // namespace rzctl
