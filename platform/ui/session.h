#pragma once
// The window system of a process. A program creates one Session on its UI
// thread before any window and keeps it until it has destroyed them all:
//
//   rz::ui::Session ui;            // screen, display backend, endpoint
//   if (!ui.ok()) { fprintf(stderr, "%s\n", ui.error().c_str()); return 1; }
//
// The backend is X11 when DISPLAY is set (RZ_SCALE: integer zoom), headless
// otherwise or when RZ_HEADLESS=1. The endpoint (remote.h) lives in
// $RZ_ROOT/run/. Tests pass options to choose all of this explicitly.
// Windows left when the Session ends are dropped without kDestroy.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/types.h"

namespace rz::ui {

enum class BackendKind { kAuto, kHeadless, kX11 };

struct SessionOptions {
  std::optional<Size> screen;   // default: RZ_SCREEN, else 240x320
  BackendKind backend = BackendKind::kAuto;
  int scale = 0;                // X11 zoom; 0: RZ_SCALE, else 1
  bool endpoint = true;         // offer the per-process automation endpoint
};

class Session {
 public:
  explicit Session(const SessionOptions& options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  BackendKind backend() const;

 private:
  std::string error_;
};

// Parses "WIDTHxHEIGHT" (each 64..4096); nullopt otherwise.
std::optional<Size> parse_screen_size(const std::string& text);

}  // namespace rz::ui
