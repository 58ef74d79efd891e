// Renders a sample dialog with every control kind on a device screen of the
// given size and writes it to a PNG: what docs/ui-sample-*.png show.
//
//   rz_ui_sample 240x320 docs/ui-sample-240x320.png

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/simulate.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/static_control.h"

namespace {
using namespace rz::ui;
using namespace rz::ui::sample;

// Each pixel as a square of n pixels, for looking at the picture closely.
Bitmap zoom(const Bitmap& b, int n) {
  // A factor of 1 or less returns the picture unscaled, which also covers a ZOOM that atoi reads
  // as 0, such as a word.
  if (n <= 1) return b;
  Bitmap out(b.width() * n, b.height() * n);
  for (int y = 0; y < out.height(); ++y) {
    // The integer division picks the source pixel: with n = 3, output columns 3, 4 and 5 all read
    // source column 1.
    for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, b.pixel(x / n, y / n));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: rz_ui_sample WIDTHxHEIGHT FILE.png [ZOOM [menu|box]]\n");
    return 2;
  }
  std::optional<Size> size = parse_screen_size(argv[1]);
  if (!size) {
    std::fprintf(stderr, "rz_ui_sample: bad screen size %s\n", argv[1]);
    return 2;
  }
  SessionOptions o;
  o.screen = size;
  o.backend = BackendKind::kHeadless;
  // Without an endpoint the Session creates no run folder for this short run.
  o.endpoint = false;
  Session ui(o);
  if (!ui.ok()) {
    std::fprintf(stderr, "%s\n", ui.error().c_str());
    return 1;
  }
  Module mod = register_module(sample_resources());
  WindowParams main_params;
  main_params.text = u"Sample main";
  Hwnd main = create_window(main_params);
  IconHandle tray = load_icon(mod, 2);
  notify_icon_add({main, 1, 1525, tray, u""});
  std::string file = argv[2];
  int scale = argc >= 4 ? std::atoi(argv[3]) : 1;
  std::string extra = argc == 5 ? argv[4] : "";
  // Starts as failure, so a run that never reaches shoot does not exit with 0.
  int rc = 1;
  auto shoot = [&] {
    const rz::Status written = write_png(zoom(snapshot_screen(), scale), file);
    rc = written ? 0 : 1;
    if (rc) std::fprintf(stderr, "rz_ui_sample: %s\n", written.message().c_str());
  };
  // Shows the message box from inside its own loop.
  set_handler(main, [&](const Message& m) -> std::optional<LResult> {
    // Only kUser is handled here. The box case posts it to this window just before its message box
    // starts its own loop.
    if (m.msg != msg::kUser) return std::nullopt;
    shoot();
    // Closes the box once the picture is written; otherwise message_box would keep running and the
    // dialog behind it would never end.
    press_key(key::kReturn);
    return 0;
  });
  // Init fills the controls and posts kUser, so the picture is taken from the running loop and not
  // from inside init. The wparam tells the rounds apart: 0 is the first, 1 follows the tap on the
  // menu.
  run_modal_dialog(sample_template(), mod, main, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      fill_sample(m.hwnd, mod);
      post_message(m.hwnd, msg::kUser, 0, 0);
    } else if (m.msg == msg::kUser && m.wparam == 0 && extra == "menu") {
      Rect bar = *get_window_rect(get_item(m.hwnd, 1));
      tap({bar.left + 10, bar.top + bar.height() / 2});
      // The tap arrives as posted messages, so this second kUser queues behind them and the menu
      // has opened by the time the last branch takes the picture.
      post_message(m.hwnd, msg::kUser, 1, 0);
    } else if (m.msg == msg::kUser && extra == "box") {
      // Must be posted before message_box, which blocks until the box closes; the box's loop then
      // delivers it to the main window's handler.
      post_message(main, msg::kUser, 0, 0);
      message_box(m.hwnd, u"You will have to reset your device before this setting will take effect.", u"",
                  mb::kOk | mb::kIconExclamation);
      end_dialog(m.hwnd, 1);
    } else if (m.msg == msg::kUser) {
      shoot();
      end_dialog(m.hwnd, 1);
    }
    return std::nullopt;
  });
  return rc;
}
