/*
 * Holds the table that ties each icon id to its picture and serves it in two ways: whole, for
 * registration, and one picture at a time by id. An entry carries either a draw function or text
 * art. The bar pictures come from a second table of colours, which the draw functions index at
 * compile time.
 */
#include "monitor/ui/resources/icons.h"

#include <string>

#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/page_pictures.h"
#include "monitor/ui/resources/tray_pictures.h"

namespace rz::monitor {
namespace {

using rz::ui::Bitmap;
using rz::ui::IconResource;

constexpr BarColor G = BarColor::kGreen;
constexpr BarColor Y = BarColor::kYellow;
constexpr BarColor R = BarColor::kRed;
constexpr BarColor U = BarColor::kUnlit;

// Id, the colours of the five bars, and the crossed flag. Ids 110 to 114 move a single green bar
// one place per picture.
constexpr BarPicture kBarPictures[] = {
    {kIconBars5, {G, G, G, G, G}, false},
    {kIconBars4, {G, G, G, G, U}, false},
    {kIconBars3, {G, G, G, U, U}, false},
    {kIconBars2, {Y, Y, U, U, U}, false},
    {kIconBars1, {R, U, U, U, U}, false},
    {kIconOutlined, {G, U, U, U, U}, false},
    {kIconCrossed, {U, U, U, U, U}, true},
    {kIconSearch1, {G, U, U, U, U}, false},
    {kIconSearch1 + 1, {U, G, U, U, U}, false},
    {kIconSearch1 + 2, {U, U, G, U, U}, false},
    {kIconSearch1 + 3, {U, U, U, G, U}, false},
    {kIconSearch5, {U, U, U, U, G}, false},
    {kIconPeer, {U, U, U, U, U}, false},
};

// An icon entry holds a plain function without arguments, so the row number is a template argument
// and each row gets its own function.
template <std::size_t I>
Bitmap draw_bars() {
  return draw_bar_picture(kBarPictures[I]);
}

constexpr IconResource kIcons[] = {
    {kBarPictures[0].id, {}, draw_bars<0>},
    {kBarPictures[1].id, {}, draw_bars<1>},
    {kBarPictures[2].id, {}, draw_bars<2>},
    {kBarPictures[3].id, {}, draw_bars<3>},
    {kBarPictures[4].id, {}, draw_bars<4>},
    {kBarPictures[5].id, {}, draw_bars<5>},
    {kBarPictures[6].id, {}, draw_bars<6>},
    {kBarPictures[7].id, {}, draw_bars<7>},
    {kBarPictures[8].id, {}, draw_bars<8>},
    {kBarPictures[9].id, {}, draw_bars<9>},
    {kBarPictures[10].id, {}, draw_bars<10>},
    {kBarPictures[11].id, {}, draw_bars<11>},
    {kBarPictures[12].id, {}, draw_bars<12>},
    {kIconLaptop, kLaptopArt, nullptr},
    {kIconWavesSmall, {}, draw_small_waves},
    {kIconWavesLarge, {}, draw_large_waves},
    {kIconAccessPoint, kAccessPointArt, nullptr},
};
// 17 = 13 + 4: a new bar row does not compile until it has its draw_bars entry too.
static_assert(std::size(kIcons) == std::size(kBarPictures) + 4);

}  // namespace

std::span<const IconResource> program_icons() { return kIcons; }

Bitmap icon_picture(int id) {
  for (const IconResource& icon : kIcons) {
    if (icon.id != id) continue;
    // Entries with art have a null draw function and fall through to the parser.
    if (icon.draw) return icon.draw();
    // Art that fails to parse gives an empty bitmap, the same result as an unknown id.
    return rz::ui::parse_icon_art(icon.art).value_or(Bitmap());
  }
  return {};
}

}  // namespace rz::monitor
