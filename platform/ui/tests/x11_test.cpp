// The screen on an X server: a private Xvfb, the device screen in one X
// window at scale 2, pixels read back, a click and typing sent through the server.

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/session.h"
#include "platform/ui/simulate.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rz::ui {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kScale = 2;

// A private X server on a display number it picks itself: -displayfd 1
// writes the number to its standard output, one line.
class Xvfb {
 public:
  // Blocks until the server has written its display number; display() is meaningful only after
  // this returned true.
  bool start() {
    // The 640x720 screen leaves room for the 480x640 window that the 240x320 device screen fills
    // at scale 2.
    if (!server_.start({kXvfb, "-displayfd", "1", "-screen", "0", "640x720x24", "-nolisten", "tcp"})) return false;
    // The wait also ends when the server exits, which is why the newline is looked for again
    // below.
    const bool told = rz::testing::eventually(
        [&] { return server_.output().find('\n') != std::string::npos || !server_.running(); });
    const std::string out = server_.output();
    if (!told || out.find('\n') == std::string::npos) return false;
    // Output of "7" and a newline gives ":7", the form XOpenDisplay and DISPLAY take.
    display_ = ":" + out.substr(0, out.find('\n'));
    return true;
  }
  const std::string& display() const { return display_; }

 private:
  rz::testing::ChildProcess server_;
  std::string display_;
};

// Depth-first search that tests w itself before its children and returns 0 when nothing below
// carries the name. Xlib allocates both the name and the child list, so each is freed here.
Window find_named(Display* d, Window w, const char* name) {
  char* n = nullptr;
  if (XFetchName(d, w, &n) && n) {
    bool match = std::string(n) == name;
    XFree(n);
    if (match) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = find_named(d, kids[i], name);
    if (kids) XFree(kids);
  }
  return found;
}

constexpr ControlTemplate kControls[] = {{WindowKind::kButton, 1014, u"&Open", {10, 10, 44, 15}},
                                         {WindowKind::kEdit, 1015, u"", {10, 30, 60, 12}}};

// p is in device pixels. The event is sent through the server to whichever client selected button
// events on w, so it takes the backend's normal input path.
void send_tap(Display* x, Window w, Point p) {
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.display = x;
    e.xbutton.window = w;
    e.xbutton.button = Button1;
    // The added 1 lands inside the scaled pixel, not on its edge: device x 10 becomes 21, and 21 /
    // 2 is 10 again.
    e.xbutton.x = p.x * kScale + 1;
    e.xbutton.y = p.y * kScale + 1;
    e.xbutton.same_screen = True;
    XSendEvent(x, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
  }
}

void send_key(Display* x, Window w, KeySym sym) {
  XEvent e{};
  e.xkey.type = KeyPress;
  e.xkey.display = x;
  e.xkey.window = w;
  // Key events carry keycodes, so the symbol is looked up in this server's keyboard map. The
  // modifier state stays zero, which suits the unshifted keys sent below.
  e.xkey.keycode = XKeysymToKeycode(x, sym);
  e.xkey.same_screen = True;
  XSendEvent(x, w, True, KeyPressMask, &e);
}
constexpr DialogTemplate kDialog{{0, 0, 100, 60}, u"X11", style::kCaption, u"MS Shell Dlg", 8, kControls};

TEST(X11Screen, ShowsTheScreenScaledAndTakesTapsAndTyping) {
  if (::access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
  Xvfb server;
  ASSERT_TRUE(server.start()) << "Xvfb did not start";
  rz::testing::TempDeviceRoot root;
  ::setenv("DISPLAY", server.display().c_str(), 1);
  // Lives outside the inner block because the dialog's handler refers to it and the final check
  // runs after the session is gone.
  int clicks = 0;
  {
    SessionOptions o;
    o.backend = BackendKind::kX11;
    o.scale = kScale;
    o.screen = Size{240, 320};
    o.endpoint = false;
    Session ui(o);
    ASSERT_TRUE(ui.ok()) << ui.error();
    // Counts the button's command and returns nullopt, so the dialog's default handling still
    // runs.
    Hwnd d = create_dialog(kDialog, 0, 0, [&](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kCommand && loword(m.wparam) == 1014) ++clicks;
      return std::nullopt;
    });
    ASSERT_NE(d, 0u);
    // A second connection, separate from the session's own, so that what is read and sent here
    // really passes through the server.
    Display* x = XOpenDisplay(server.display().c_str());
    ASSERT_NE(x, nullptr);
    Window w = 0;
    XWindowAttributes attr{};
    // Waits up to about 2 seconds for the window to exist and be mapped, since XGetImage fails on
    // a window that is not viewable. The session shares this thread, so each round has to pump it.
    for (int i = 0; i < 200 && !(w && attr.map_state == IsViewable); ++i) {
      pump_messages();
      w = find_named(x, DefaultRootWindow(x), "Device screen");
      if (w) XGetWindowAttributes(x, w, &attr);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(w, 0u);
    EXPECT_EQ(attr.width, 240 * kScale);
    EXPECT_EQ(attr.height, 320 * kScale);
    Point button = *tap_point(get_item(d, 1014));
    Rect dr = *get_window_rect(d);
    unsigned long desktop = 0, face = 0;
    // Painting reaches the server some time after mapping, so the picture is fetched again until
    // both colours appear or 100 tries are used up.
    for (int i = 0; i < 100; ++i) {
      pump_messages();
      XImage* img = XGetImage(x, w, 0, 0, 240 * kScale, 320 * kScale, AllPlanes, ZPixmap);
      ASSERT_NE(img, nullptr);
      desktop = XGetPixel(img, 1, 1);
      // Samples the dialog's face near its lower left corner. bottom is exclusive, so bottom - 3
      // is the third row from the last; a left of 10 is read at X column 26.
      face = XGetPixel(img, (dr.left + 3) * kScale, (dr.bottom - 3) * kScale);
      XDestroyImage(img);
      if (desktop == 0x008080 && face == 0xc0c0c0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(desktop, 0x008080u);
    EXPECT_EQ(face, 0xc0c0c0u);
    send_tap(x, w, button);
    // Sent events wait in Xlib's buffer, and the loop below makes no further call on x that would
    // push them out.
    XFlush(x);
    for (int i = 0; i < 200 && clicks == 0; ++i) {
      pump_messages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Keys typed on the X display reach the field tapped: characters,
    // backspace and the caret keys.
    send_tap(x, w, *tap_point(get_item(d, 1015)));
    // The text goes "h", "hi", "h", "ho"; Left puts the caret before the o, and x then gives
    // "hxo".
    for (KeySym k : std::initializer_list<KeySym>{XK_h, XK_i, XK_BackSpace, XK_o, XK_Left, XK_x}) send_key(x, w, k);
    XFlush(x);
    for (int i = 0; i < 200 && get_item_text(d, 1015) != u"hxo"; ++i) {
      pump_messages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(get_item_text(d, 1015), u"hxo");
    XCloseDisplay(x);
  }
  ::unsetenv("DISPLAY");
  // Exactly one: the tap on the edit field and the typing must not count as a press of the button.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rz::ui
