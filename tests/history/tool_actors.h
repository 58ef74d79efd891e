#pragma once
// The short-lived commands: rzctl (profiles and the card's channel) and
// rzreg (a setting of the monitor, the driver's identity, a key of the
// test's own), each run as its own process per operation.

#include <string>
#include <vector>

#include "tests/history/actor.h"
#include "tests/history/store_reads.h"

namespace rz::history {

class RzctlActor : public Actor {
 public:
  using Actor::Actor;
  void step() override;
  // Reads, also for after the history.
  void list();
  void export_all();
  void card_get();
  void add();

 private:
  void show();
  void rename();
  void set_channel();
  void remove();
  void import();
  void card_set();

  template <class After>
  void operation(const std::vector<std::string>& args, After after) {
    tool_operation("rzctl", args, after);
  }
};

class RzregActor : public Actor {
 public:
  using Actor::Actor;
  void step() override;
  // The whole registry, also for after the history.
  void export_all() { export_key("HKLM", ExportScope::kAll); }

 private:
  void query_load_unload();
  void set_load_unload();
  void delete_load_unload();
  void query_minor();
  void set_minor();
  void import();
  void export_key(const char* key, ExportScope scope);
  void delete_extra_key();
  void set_extra();
  void delete_extra();
  void query_root();

  template <class After>
  void operation(const std::vector<std::string>& args, After after) {
    tool_operation("rzreg", args, after);
  }
};

}  // namespace rz::history
