#pragma once
// Plain value types of the window system: handles, message parameters,
// points and rectangles. Handles are opaque integers; 0 is "none".

#include <cstdint>

namespace rz::ui {

// A window handle. It names the owning process (high 32 bits) and a serial
// within it (low 32 bits, a multiple of 4), so a handle printed by `rzui`
// or posted from another process finds its window. The lowest bit is always
// clear: set_foreground() reads a set lowest bit as "with its last active
// pop-up", as the device does.
using Hwnd = std::uint64_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

using Module = std::uintptr_t;      // a registered resource set (resources.h)
using MenuHandle = std::uintptr_t;  // a menu (menu.h)
using IconHandle = std::uintptr_t;  // a loaded icon (resources.h)

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left/top inclusive, right/bottom exclusive, as on the device.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect intersect(const Rect& o) const;
  Rect unite(const Rect& o) const;  // bounding box; an empty side is ignored
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::intersect(const Rect& o) const {
  Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
         right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
  if (r.empty()) return {};
  return r;
}

inline Rect Rect::unite(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {left < o.left ? left : o.left, top < o.top ? top : o.top,
          right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom};
}

// 8-bit RGBA colour, not premultiplied.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color rgb(int r, int g, int b) {
  return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// The 16-bit halves of a message parameter, as message packing uses them.
constexpr std::uint16_t loword(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t hiword(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr std::uintptr_t make_long(std::uint16_t lo, std::uint16_t hi) {
  return static_cast<std::uintptr_t>(lo) | (static_cast<std::uintptr_t>(hi) << 16);
}
// A point packed into an lParam (x low word, y high word, each 16-bit).
constexpr LParam make_point_param(int x, int y) {
  return static_cast<LParam>(make_long(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)));
}
// The point of a pen message's lParam (signed: a captured pen may leave the window).
constexpr Point point_from_param(LParam l) {
  return {static_cast<std::int16_t>(loword(static_cast<std::uintptr_t>(l))),
          static_cast<std::int16_t>(hiword(static_cast<std::uintptr_t>(l)))};
}

}  // namespace rz::ui
