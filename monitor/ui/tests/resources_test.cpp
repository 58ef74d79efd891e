// The program's resources as the window system and the shell read them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "monitor/ui/resources/icons.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/tray_pictures_order.h"
#include "platform/text/wide_string.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"

namespace rz::monitor {
namespace {

using rz::ui::Color;
using rz::ui::rgb;

std::string load(int id) {
  char16_t buf[256];
  // The marker character exposes a count that reaches past the written text: it would land in the
  // string built from that count and fail the comparison.
  std::fill(std::begin(buf), std::end(buf), u'\x5eed');
  const int n = rz::ui::load_string(program_module(), id, buf, 256);
  return rz::text::to_utf8(std::u16string_view(buf, static_cast<std::size_t>(n)));
}

// Compares the record byte for byte. Its words are stored low byte first, so 0x48, 0x9C reads as
// 0x9C48, which is 40008. A 4-byte head and two 14-byte buttons make up the 32 bytes.
TEST(ProgramResources, MenuBarRecordBytes) {
  constexpr std::array<std::uint8_t, 32> kExpected = {
      148, 0, 2, 0,                                                   // menu 148, two buttons
      0xFE, 0xFF, 0x48, 0x9C, 4, 0, 0x18, 0, 0x52, 0x9C, 0, 0, 0, 0,  // Tools: 40008, string 40018, popup 0
      0xFE, 0xFF, 0x54, 0x9C, 4, 0, 0x18, 0, 0x56, 0x9C, 0, 0, 1, 0,  // Advanced: 40020, string 40022, popup 1
  };
  const auto data = rz::ui::find_data(program_module(), kShellMenuBar);
  ASSERT_TRUE(data);
  // The sizes must match before the comparison: std::equal takes its length from data alone and
  // would read past the end of kExpected if the record were longer.
  ASSERT_EQ(data->size(), kExpected.size());
  EXPECT_TRUE(std::equal(data->begin(), data->end(), kExpected.begin()));
}

// Menu 148 holds the commands of 132 with each pop-up in reverse order and
// no access keys.
TEST(ProgramResources, ShellMenuIsTheCommandBarMenuReversed) {
  const rz::ui::MenuResource* bar = rz::ui::find_menu(program_module(), kCommandBarMenu);
  const rz::ui::MenuResource* shell = rz::ui::find_menu(program_module(), kShellMenu);
  ASSERT_TRUE(bar && shell);
  ASSERT_EQ(bar->popups.size(), 2u);
  ASSERT_EQ(shell->popups.size(), 2u);
  // The pop-ups themselves keep their order and only the items inside them are mirrored, so both
  // menus are indexed with the same p.
  for (std::size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const auto& a = bar->popups[p].items;
    const auto& b = shell->popups[p].items;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      // With five items, i = 0 pairs with item 4 and i = 4 with item 0. The subtraction can't
      // wrap, because the sizes were asserted equal and i stays below them.
      const auto& mirrored = b[b.size() - 1 - i];
      EXPECT_EQ(a[i].command, mirrored.command);
      std::u16string text(a[i].text);
      // Only the command bar's copy is stripped, so an ampersand left in the shell menu's text
      // fails the comparison.
      std::erase(text, u'&');
      EXPECT_EQ(text, mirrored.text);
    }
  }
  // The loop compares items but not titles, so one title from each menu is checked here to pin
  // down which pop-up is which.
  EXPECT_EQ(bar->popups[0].text, u"&Tools");
  EXPECT_EQ(shell->popups[1].text, u"Advanced");
}

TEST(ProgramResources, CommandBarMenuCarriesTheTwoCheckMarks) {
  const rz::ui::MenuHandle menu = rz::ui::load_menu(program_module(), kCommandBarMenu);
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(rz::ui::is_menu_item_checked(menu, cmd::kLoadUnload), 1);
  EXPECT_EQ(rz::ui::is_menu_item_checked(menu, cmd::kSuspend), 1);
  EXPECT_EQ(rz::ui::is_menu_item_checked(menu, cmd::kExit), 0);
  rz::ui::destroy_menu(menu);
}

TEST(ProgramResources, StringsInBothLanguages) {
  struct Case {
    std::uint16_t language;
    int id;
    const char* text;
  };
  constexpr Case kCases[] = {
      {rz::ui::kLangEnglishUs, str::kToolsTitle, "Tools"},
      {rz::ui::kLangEnglishUs, str::kAdvancedTitle, "Advanced"},
      {rz::ui::kLangDutch, str::kToolsTitle, "TOOLS"},
      {rz::ui::kLangDutch, str::kAdvancedTitle, "Advanced"},
      {rz::ui::kLangDutch, str::kReady, "Ready"},  // the English copy
      {rz::ui::kLangEnglishUs, str::kOutOfRangePort, "Out Of Range"},
      {rz::ui::kLangEnglishUs, str::kOutOfRangeQuality, "Out Of Range"},
      {rz::ui::kLangEnglishUs, 8, ""},  // missing: empty
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    rz::ui::set_language(c.language);
    // A mismatch is an EXPECT failure, so the loop runs on and the language is still set to 0
    // afterwards; an ASSERT here would leave the last case's language in force for later tests.
    EXPECT_EQ(load(c.id), c.text);
  }
  rz::ui::set_language(0);
}

TEST(ProgramResources, TemplatesOfThePage) {
  const rz::ui::DialogTemplate* portrait = rz::ui::find_template(program_module(), kPortraitPage);
  const rz::ui::DialogTemplate* landscape = rz::ui::find_template(program_module(), kLandscapePage);
  ASSERT_TRUE(portrait && landscape);
  EXPECT_EQ(portrait->rect.width, 209);
  EXPECT_EQ(portrait->rect.height, 178);
  EXPECT_EQ(landscape->rect.width, 248);
  EXPECT_EQ(landscape->rect.height, 93);
  EXPECT_EQ(portrait->controls.size(), landscape->controls.size());
  for (const auto& c : landscape->controls) {
    const bool hidden = !(c.style & rz::ui::style::kVisible);
    const bool expected_hidden = c.id == page::kWave1 || c.id == page::kWave2 || c.id == page::kWave3 ||
                                 c.id == page::kBottomLine || c.id == page::kHint || c.id == page::kEditLink;
    // Equality checks both directions: a listed control that is visible fails, and so does an
    // unlisted one that is hidden.
    EXPECT_EQ(hidden, expected_hidden) << c.id;
  }
}

// Exact pixels of the notification pictures: which bars are lit in which
// colour. Bar k's fill starts at x = 3k + 1, one row above the bottom line.
TEST(TrayPictures, LitBars) {
  constexpr Color kGreen = rgb(20, 170, 40);
  constexpr Color kYellow = rgb(230, 190, 0);
  constexpr Color kRed = rgb(220, 30, 30);
  constexpr Color kWhite = rgb(255, 255, 255);
  struct Case {
    int id;
    std::array<Color, 5> bars;
  };
  // The numbered bar pictures light bars from the left, while the search pictures light a single
  // one: kIconSearch1 + 2 lights bar 2 and kIconSearch5 bar 4. The sum relies on the search ids
  // being consecutive.
  const Case kCases[] = {
      {kIconBars5, {kGreen, kGreen, kGreen, kGreen, kGreen}},
      {kIconBars4, {kGreen, kGreen, kGreen, kGreen, kWhite}},
      {kIconBars3, {kGreen, kGreen, kGreen, kWhite, kWhite}},
      {kIconBars2, {kYellow, kYellow, kWhite, kWhite, kWhite}},
      {kIconBars1, {kRed, kWhite, kWhite, kWhite, kWhite}},
      {kIconOutlined, {kGreen, kWhite, kWhite, kWhite, kWhite}},
      {kIconSearch1 + 2, {kWhite, kWhite, kGreen, kWhite, kWhite}},
      {kIconSearch5, {kWhite, kWhite, kWhite, kWhite, kGreen}},
      {kIconPeer, {kWhite, kWhite, kWhite, kWhite, kWhite}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const rz::ui::Bitmap b = icon_picture(c.id);
    ASSERT_EQ(b.width(), 16);
    ASSERT_EQ(b.height(), 16);
    // Samples the second column of each fill: x is 2 for bar 0 and 14 for bar 4, which stays
    // inside the 16-pixel width asserted above.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b.pixel(3 * k + 2, 14), c.bars[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(b.pixel(0, 15), rgb(40, 40, 40));  // the outline
    EXPECT_EQ(b.pixel(0, 0).a, 0);               // transparent above the low bars
  }
}

TEST(TrayPictures, OnlyTheCrossedPictureHasRedMarksOverItsLowBars) {
  const rz::ui::Bitmap crossed = icon_picture(kIconCrossed);
  // The peer picture, whose bars are all white, serves as the reference: the last check asks only
  // that the crossed picture differ from it inside bar 0, whatever the colour.
  const rz::ui::Bitmap peer = icon_picture(kIconPeer);
  EXPECT_EQ(crossed.pixel(1, 6), rgb(210, 0, 0));
  EXPECT_EQ(crossed.pixel(9, 6), rgb(210, 0, 0));
  EXPECT_NE(peer.pixel(1, 14), crossed.pixel(1, 14));
}

TEST(TrayPictures, EveryPictureOfTheListLoads) {
  for (int id : kTrayIconOrder) {
    SCOPED_TRACE(id);
    const rz::ui::IconHandle icon = rz::ui::load_icon(program_module(), id);
    ASSERT_NE(icon, 0u);
    // The label carries the id, so id 122 must give "rzmon#122"; a valid handle to a different
    // picture would fail here.
    EXPECT_EQ(rz::text::to_utf8(rz::ui::icon_label(icon)), "rzmon#" + std::to_string(id));
    rz::ui::destroy_icon(icon);
  }
  for (int id : {kIconLaptop, kIconWavesSmall, kIconWavesLarge, kIconAccessPoint}) {
    SCOPED_TRACE(id);
    const rz::ui::Bitmap b = icon_picture(id);
    EXPECT_EQ(b.width(), 16);
    EXPECT_EQ(b.height(), 16);
  }
}

}  // namespace
}  // namespace rz::monitor
