#pragma once
// Library state is process-wide and lives from load to unload. Tests that
// run many library sessions in one process bring it back to its state at
// load with reset_library_for_tests(); nothing else calls it, and it is not
// exported.
//
// Each file that keeps library state registers how to reset it:
//   namespace { void reset_scan_store() { ... } const ResetHook kReset{&reset_scan_store}; }

namespace rz::api {

// Registers fn for the lifetime of the program; define it at namespace scope.
class ResetHook {
 public:
  using Fn = void (*)();
  explicit ResetHook(Fn fn);
  ResetHook(const ResetHook&) = delete;
  ResetHook& operator=(const ResetHook&) = delete;

 private:
  friend void reset_library_for_tests();
  Fn fn_;
  const ResetHook* next_;
};

// Runs every registered reset; a held driver connection is closed.
void reset_library_for_tests();

}  // namespace rz::api
