// The device screen in one X11 window, zoomed by an integer scale. Only the
// changed part of the screen is converted and sent to the server.

// Before Xlib, which defines Status as a macro.
#include "platform/base/result.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/ui/messages.h"
#include "platform/ui/windows/input.h"
#include "platform/ui/windows/system.h"
#include "platform/ui/x11/x11_backend.h"

namespace rz::ui::detail {
namespace {

class X11Backend : public Backend {
 public:
  // Also cleans up after an open that stopped halfway: what was not created is still null or 0 and
  // is skipped. The graphics context and the window belong to the connection, so they go before it
  // is closed.
  ~X11Backend() override {
    if (image_) XDestroyImage(image_);  // frees pixels_ too
    if (display_) {
      if (gc_) XFreeGC(display_, gc_);
      if (window_) XDestroyWindow(display_, window_);
      XCloseDisplay(display_);
    }
  }

  // Builds everything the other methods rely on; they may be called only after it succeeded.
  // screen is in device pixels, and scale must be at least 1, which make_x11_backend ensures.
  Result<void> open(Size screen, int scale) {
    screen_ = screen;
    scale_ = scale;
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
      const char* d = std::getenv("DISPLAY");
      return Error{std::string("cannot open X display ") + (d ? d : "(DISPLAY not set)")};
    }
    int scr = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, scr);
    // present composes pixels by shifting 8-bit channels into place, which needs a visual with
    // direct colour masks; a palette visual would show wrong colours.
    if (DefaultDepth(display_, scr) < 24 || visual->c_class != TrueColor) {
      return Error{"the X display has no 24-bit true-colour visual"};
    }
    unsigned w = static_cast<unsigned>(screen.width * scale);
    unsigned h = static_cast<unsigned>(screen.height * scale);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, scr), 0, 0, w, h, 0, 0, 0);
    XStoreName(display_, window_, "Device screen");
    XSizeHints hints{};
    // Equal minimum and maximum sizes ask the window manager for a fixed size, so the zoom stays
    // constant and no resize handling is needed.
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = static_cast<int>(w);
    hints.min_height = hints.max_height = static_cast<int>(h);
    XSetWMNormalHints(display_, window_, &hints);
    // Button1MotionMask reports motion only while the first button is held, so moves arrive as
    // drags of a pen that is down, not as hovering.
    XSelectInput(display_, window_, ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask);
    // Without this protocol a window manager closes the window by cutting the connection, and Xlib
    // then ends the process. With it, the request arrives as a ClientMessage in handle.
    delete_atom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &delete_atom_, 1);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    // Four bytes for each zoomed pixel, zeroed to start black. The image takes ownership of the
    // buffer on success; if creation fails it must be freed here.
    char* pixels = static_cast<char*>(std::calloc(static_cast<std::size_t>(w) * h, 4));
    image_ = XCreateImage(display_, visual, 24, ZPixmap, 0, pixels, w, h, 32, 0);
    if (!image_) {
      std::free(pixels);
      return Error{"cannot create the X image of the screen"};
    }
    // A usual red mask of 0xFF0000 gives 16, green 0xFF00 gives 8 and blue 0xFF gives 0.
    red_shift_ = shift_of(visual->red_mask);
    green_shift_ = shift_of(visual->green_mask);
    blue_shift_ = shift_of(visual->blue_mask);
    XMapWindow(display_, window_);
    XFlush(display_);
    return {};
  }

  int fd() const override { return ConnectionNumber(display_); }
  bool shows() const override { return true; }

  // XPending sends buffered requests and counts waiting events without blocking, so XNextEvent
  // always finds one ready. While there is no system the events stay queued.
  void pump() override {
    System* s = sys();
    while (s && XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      handle(*s, e);
    }
  }

  // Writes the changed pixels as scale_ by scale_ blocks into the image, then sends just that
  // rectangle. At scale 2, device pixel (3, 5) fills columns 6 and 7 of rows 10 and 11.
  void present(const Bitmap& fb, const Rect& changed) override {
    Rect r = changed.intersect(fb.bounds());
    if (r.empty()) return;
    // Writing whole words is right only if the image stores 32-bit pixels in this machine's byte
    // order; XPutPixel converts for other layouts.
    bool direct = image_->bits_per_pixel == 32 && image_->byte_order == native_order();
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        Color c = fb.pixel(x, y);
        // With shifts 16, 8 and 0, the colour 0x12, 0x34, 0x56 becomes 0x123456.
        unsigned long px = (static_cast<unsigned long>(c.r) << red_shift_) |
                           (static_cast<unsigned long>(c.g) << green_shift_) |
                           (static_cast<unsigned long>(c.b) << blue_shift_);
        for (int dy = 0; dy < scale_; ++dy) {
          int iy = y * scale_ + dy;
          if (direct) {
            // The common case: 32-bit pixels, server and client of one byte order.
            auto* row = reinterpret_cast<std::uint32_t*>(image_->data + static_cast<std::ptrdiff_t>(iy) * image_->bytes_per_line);
            for (int dx = 0; dx < scale_; ++dx) row[x * scale_ + dx] = static_cast<std::uint32_t>(px);
          } else {
            for (int dx = 0; dx < scale_; ++dx) XPutPixel(image_, x * scale_ + dx, iy, px);
          }
        }
      }
    }
    XPutImage(display_, window_, gc_, image_, r.left * scale_, r.top * scale_, r.left * scale_, r.top * scale_,
              static_cast<unsigned>(r.width() * scale_), static_cast<unsigned>(r.height() * scale_));
    XFlush(display_);
  }

 private:
  // The first byte in memory of the integer 1 is 1 on a little-endian machine and 0 on a
  // big-endian one.
  static int native_order() {
    const std::uint32_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
  }

  // Counts the zero bits below the lowest set bit; the test for a zero mask keeps the loop from
  // running forever.
  static int shift_of(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++s;
    }
    return s;
  }

  // Keys the device has a code for go as key presses; the rest as the
  // character they type (Latin-1 from XLookupString), 8 for backspace.
  static void key_press(System& s, XKeyEvent e) {
    static constexpr struct {
      KeySym sym;
      WParam code;
    } kKeys[] = {{XK_Return, key::kReturn}, {XK_KP_Enter, key::kReturn}, {XK_Escape, key::kEscape},
                 {XK_Left, key::kLeft},     {XK_Right, key::kRight},      {XK_Home, key::kHome},
                 {XK_End, key::kEnd},       {XK_Delete, key::kDelete}};
    char typed[8] = {};
    KeySym sym = NoSymbol;
    int n = XLookupString(&e, typed, sizeof typed, &sym, nullptr);
    // The table goes first: Return, Escape and Delete also yield control characters, which the
    // filter below would drop.
    for (const auto& k : kKeys) {
      if (k.sym == sym) {
        route_key(s, k.code);
        return;
      }
    }
    // A key such as Shift alone types nothing and gives 0.
    if (n != 1) return;
    auto c = static_cast<unsigned char>(typed[0]);
    // Latin-1 codes equal their UTF-16 units, so the cast is the whole conversion. Other control
    // characters, such as 3 from Ctrl+C, are dropped.
    if (c == key::kBack || c == key::kTab || (c >= 0x20 && c != 0x7F)) route_char(s, static_cast<char16_t>(c));
  }

  // Every window pixel of a zoomed block maps to the same device pixel: at scale 3, x of 6, 7 and
  // 8 all give 2. During a drag the server keeps reporting positions outside the window, so the
  // result can lie off the screen.
  Point to_screen(int x, int y) const { return {x / scale_, y / scale_}; }

  void handle(System& s, const XEvent& e) {
    switch (e.type) {
      case Expose:
        // The right and bottom edges are exclusive and rounded up so that partly exposed blocks
        // are included. At scale 2, x 3 with width 4 touches device columns 1 to 3, and 7 / 2 + 1
        // gives the edge 4. On an exact boundary one extra column is redrawn.
        s.invalidate_screen(Rect{e.xexpose.x / scale_, e.xexpose.y / scale_,
                                 (e.xexpose.x + e.xexpose.width) / scale_ + 1,
                                 (e.xexpose.y + e.xexpose.height) / scale_ + 1});
        break;
      case ButtonPress:
        // Other buttons, including the wheel, which X reports as buttons, are no pen.
        if (e.xbutton.button == Button1) route_pen(s, Pen::kDown, to_screen(e.xbutton.x, e.xbutton.y));
        break;
      case ButtonRelease:
        if (e.xbutton.button == Button1) route_pen(s, Pen::kUp, to_screen(e.xbutton.x, e.xbutton.y));
        break;
      case MotionNotify:
        route_pen(s, Pen::kMove, to_screen(e.xmotion.x, e.xmotion.y));
        break;
      case KeyPress:
        key_press(s, e.xkey);
        break;
      case ClientMessage:
        // Closing the device's window switches the device off: end the program.
        if (static_cast<Atom>(e.xclient.data.l[0]) == delete_atom_) s.queue.post_quit(0);
        break;
      default:
        break;
    }
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  // Holds the zoomed screen and owns its pixel buffer.
  XImage* image_ = nullptr;
  Atom delete_atom_ = 0;
  Size screen_;
  int scale_ = 1;
  int red_shift_ = 16, green_shift_ = 8, blue_shift_ = 0;
};

}  // namespace

Result<std::unique_ptr<Backend>> make_x11_backend(Size screen, int scale) {
  auto b = std::make_unique<X11Backend>();
  // A scale below 1 would give an empty window and a division by zero in to_screen. On an error b
  // goes out of scope and its destructor releases what was opened.
  RZ_TRY(b->open(screen, scale < 1 ? 1 : scale));
  return std::unique_ptr<Backend>(std::move(b));
}

}  // namespace rz::ui::detail
