/*
 * Sets up and tears down the one window system state of the process, which the rest of the code
 * reaches through detail::sys(). The constructor fills a System step by step, taking each setting
 * from the options first, then from the environment, then from a default. It publishes that System
 * only as its last act, so a failure on the way leaves error_ set and nothing installed. The
 * destructor undoes this in a fixed order: endpoint, handlers, windows, queue, then the state
 * itself.
 */
#include "platform/ui/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/device_root.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/remote.h"
#include "platform/ui/window.h"
#include "platform/ui/windows/backend.h"
#include "platform/ui/windows/system.h"
#include "platform/ui/x11/x11_backend.h"

namespace rz::ui {
namespace {

constexpr Size kDefaultScreen{240, 320};

Size configured_screen(const SessionOptions& o) {
  // A size from the options is taken as it is; the 64..4096 range is checked only for text that
  // goes through parse_screen_size.
  if (o.screen) return *o.screen;
  const char* env = std::getenv("RZ_SCREEN");
  if (env && *env) {
    if (std::optional<Size> s = parse_screen_size(env)) return *s;
    std::fprintf(stderr, "ui: RZ_SCREEN=\"%s\" is not WIDTHxHEIGHT (64..4096); using 240x320\n", env);
  }
  return kDefaultScreen;
}

int configured_scale(const SessionOptions& o) {
  if (o.scale > 0) return o.scale;
  const char* env = std::getenv("RZ_SCALE");
  int v = env ? std::atoi(env) : 0;
  // The 1..8 limit applies to RZ_SCALE alone: "9" and "abc" both give 1, while a positive scale in
  // the options is returned unchecked.
  return v >= 1 && v <= 8 ? v : 1;
}

BackendKind configured_backend(const SessionOptions& o) {
  if (o.backend != BackendKind::kAuto) return o.backend;
  const char* headless = std::getenv("RZ_HEADLESS");
  // Only the exact value "1" forces headless; it is tested before DISPLAY and so wins over it.
  if (headless && std::string(headless) == "1") return BackendKind::kHeadless;
  const char* display = std::getenv("DISPLAY");
  return display && *display ? BackendKind::kX11 : BackendKind::kHeadless;
}

}  // namespace

std::optional<Size> parse_screen_size(const std::string& text) {
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "240x320" converts two fields and passes, "240x320a"
  // converts three and is refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return std::nullopt;
  if (w < 64 || h < 64 || w > 4096 || h > 4096) return std::nullopt;
  return Size{w, h};
}

Session::Session(const SessionOptions& options) {
  if (detail::sys()) {
    // Setting error_ also makes ok() false, which keeps this object's destructor from tearing down
    // the session that exists.
    error_ = "ui: a session exists already in this process";
    return;
  }
  auto s = std::make_unique<detail::System>();
  s->screen = configured_screen(options);
  s->backend_kind = configured_backend(options);
  if (s->backend_kind == BackendKind::kX11) {
    Result<std::unique_ptr<detail::Backend>> backend = detail::make_x11_backend(s->screen, configured_scale(options));
    if (!backend) {
      error_ = "ui: " + backend.message();
      return;
    }
    s->backend = std::move(backend).value();
  } else {
    s->backend = detail::make_headless_backend();
  }
  s->dirty = Rect{0, 0, s->screen.width, s->screen.height};
  if (options.endpoint) {
    if (const Status made = rz::os::ensure_private_dir(endpoint_dir()); !made) {
      error_ = "ui: endpoint folder: " + made.message();
      return;
    }
    auto endpoint = std::make_unique<detail::Endpoint>(*s);
    if (const Status started = endpoint->start(endpoint_path(static_cast<int>(s->pid))); !started) {
      error_ = "ui: " + started.message();
      return;
    }
    s->endpoint = std::move(endpoint);
  }
  // Ownership passes to the global pointer here and ends with the delete in the destructor. The
  // early returns above free the System through the unique_ptr.
  detail::set_sys(s.release());
}

Session::~Session() {
  detail::System* s = detail::sys();
  if (!s || !ok()) return;
  // Stop taking requests first: the endpoint's thread reads the queue.
  if (s->endpoint) s->endpoint->stop();
  // Windows still alive are dropped without messages: their handlers may
  // refer to objects that are gone by now.
  for (auto& [h, r] : s->windows) r->handler = nullptr;
  // Works from the back of the z-order. A handle that destroy_window refuses is erased by hand, as
  // the loop would otherwise meet it again for ever.
  while (!s->zorder.empty()) {
    Hwnd top = s->zorder.back();
    if (!destroy_window(top)) std::erase(s->zorder, top);
  }
  s->queue.clear();
  detail::set_sys(nullptr);
  delete s;
}

BackendKind Session::backend() const {
  detail::System* s = detail::sys();
  return s ? s->backend_kind : BackendKind::kHeadless;
}

}  // namespace rz::ui
