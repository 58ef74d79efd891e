/*
 * Holds the process-wide list of routed device names, guarded by one mutex. Registering, removing
 * and looking up share one search that ignores case, so a name has at most one route.
 */
#include "platform/device/routes.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/text/wide_string.h"

namespace rz::device {
namespace {

struct Route {
  std::u16string name;
  HandlerFactory factory;
};

std::mutex& routes_mutex() {
  static std::mutex mu;
  return mu;
}

std::vector<Route>& routes() {
  static std::vector<Route> r;
  return r;
}

// The caller must hold routes_mutex() and keep it while using the iterator, since another thread's
// change could invalidate it.
std::vector<Route>::iterator find_locked(std::u16string_view name) {
  auto& r = routes();
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (rz::text::wequal_nocase(it->name, name)) return it;
  }
  return r.end();
}

}  // namespace

void route(std::u16string_view name, HandlerFactory factory) {
  std::lock_guard lock(routes_mutex());
  auto it = find_locked(name);
  if (it != routes().end()) {
    it->factory = std::move(factory);
  } else {
    routes().push_back({std::u16string(name), std::move(factory)});
  }
}

void unroute(std::u16string_view name) {
  std::lock_guard lock(routes_mutex());
  auto it = find_locked(name);
  if (it != routes().end()) routes().erase(it);
}

namespace detail {

HandlerFactory find_route(std::u16string_view name) {
  std::lock_guard lock(routes_mutex());
  auto it = find_locked(name);
  // Returns a copy, so the caller runs the factory after the lock is released.
  return it == routes().end() ? HandlerFactory{} : it->factory;
}

}  // namespace detail
}  // namespace rz::device
