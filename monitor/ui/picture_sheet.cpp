// Draws every picture of the station monitor onto one sheet, at their own
// size and doubled, on the backgrounds they are shown on (the task bar and
// the dialog face), for people to look at:
//
//   rzmon_picture_sheet docs/monitor-pictures.png

#include <cstdio>
#include <string>
#include <vector>

#include "monitor/ui/resources/icons.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/system_colors.h"
#include "monitor/ui/tray_pictures_order.h"
#include "platform/text/wide_string.h"
#include "platform/ui/font.h"
#include "platform/ui/painter.h"
#include "platform/ui/snapshot.h"

namespace {

using rz::ui::Bitmap;
using rz::ui::Painter;

constexpr int kCell = 44;
constexpr int kLabelHeight = 14;
constexpr int kMargin = 6;
constexpr rz::ui::Color kSheet = rz::ui::rgb(240, 240, 240);
constexpr rz::ui::Color kText = rz::ui::rgb(0, 0, 0);

Bitmap scaled(const Bitmap& b, int n) {
  Bitmap out(b.width() * n, b.height() * n);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, b.pixel(x / n, y / n));
  }
  return out;
}

// One row: each picture at 1x and 2x on its background, with its resource id.
void draw_row(Painter& p, int top, const std::vector<int>& ids, rz::ui::Color background) {
  const rz::ui::FontDesc font = rz::ui::dialog_font(u"MS Shell Dlg", 8);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int left = kMargin + static_cast<int>(i) * kCell;
    const Bitmap b = rz::monitor::icon_picture(ids[i]);
    p.fill_rect({left, top, left + kCell - 4, top + 2 * kCell - 8}, background);
    p.draw_bitmap(left + (kCell - 4 - b.width()) / 2, top + 4, b);
    const Bitmap twice = scaled(b, 2);
    p.draw_bitmap(left + (kCell - 4 - twice.width()) / 2, top + 4 + b.height() + 6, twice);
    p.draw_text(left + 2, top + 2 * kCell - 6, rz::text::widen(std::to_string(ids[i])), font, kText);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rzmon_picture_sheet FILE.png\n");
    return 2;
  }
  const std::vector<int> tray(rz::monitor::kTrayIconOrder.begin(), rz::monitor::kTrayIconOrder.end());
  const std::vector<int> page = {rz::monitor::kIconLaptop, rz::monitor::kIconWavesSmall,
                                 rz::monitor::kIconWavesLarge, rz::monitor::kIconAccessPoint};
  const int row = 2 * kCell + kLabelHeight;
  Bitmap sheet(2 * kMargin + static_cast<int>(tray.size()) * kCell, 2 * kMargin + 2 * row);
  Painter p(sheet);
  p.fill_rect(sheet.bounds(), kSheet);
  draw_row(p, kMargin, tray, rz::monitor::kStaticBackground);
  draw_row(p, kMargin + row, page, rz::monitor::kStaticBackground);
  if (const rz::Status written = rz::ui::write_png(sheet, argv[1]); !written) {
    std::fprintf(stderr, "rzmon_picture_sheet: %s\n", written.message().c_str());
    return 1;
  }
  return 0;
}
