// Pixels of a small dialog with every control kind, and PNG files.

#include <cstring>

#include "platform/ui/bitmap.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/resources.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/static_control.h"
#include "platform/ui/tests/ui_fixture.h"

namespace rz::ui::testing {
namespace {

// Paints a modal dialog holding one of each control kind and probes single pixels of the result,
// then checks PNG files and the text form of icons. The dialog is filled while it initializes and
// photographed only when a message posted at that point comes round, after which it closes itself.
// Tests pass their checks in as a callback, which runs while the dialog is still open and can
// therefore ask for window rectangles. Probe positions are given relative to a control and
// converted to the window's picture.
constexpr Color kDesktop = rgb(0, 128, 128);
constexpr Color kFace = rgb(192, 192, 192);
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kShadow = rgb(128, 128, 128);
constexpr Color kNavy = rgb(0, 0, 128);
constexpr Color kGreen = rgb(0, 160, 0);

// In the art, g is opaque green and the dot has alpha 0, so the dialog face shows through the
// middle. The number 7 is what the icon control's text "#7" refers to.
constexpr IconResource kIcons[] = {{7,
                                    {4, 4, "g:00a000 .:00000000",
                                     "gggg\n"
                                     "g..g\n"
                                     "g..g\n"
                                     "gggg\n"},
                                    nullptr}};
constexpr ResourceSet kResources{u"paint", {}, {}, {}, {}, kIcons};

enum : int { kLabel = 10, kBold = 11, kColoured = 12, kIcon = 13, kLine = 14, kButton = 15, kList = 16, kCombo = 17, kView = 18 };
// The label and the bold static have the same text and size, so their dark pixels can be compared
// directly.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kStatic, kLabel, u"Network:", {4, 4, 40, 10}},
    {WindowKind::kStatic, kBold, u"Network:", {50, 4, 40, 10}},
    {WindowKind::kStatic, kColoured, u"", {96, 4, 20, 10}},
    {WindowKind::kIcon, kIcon, u"#7", {120, 4, 20, 20}},
    {WindowKind::kLine, kLine, u"", {0, 26, 150, 1}},
    {WindowKind::kButton, kButton, u"&Open", {4, 30, 44, 15}},
    {WindowKind::kListBox, kList, u"", {52, 30, 60, 30}},
    {WindowKind::kComboBox, kCombo, u"", {4, 50, 44, 40}},
    {WindowKind::kListView, kView, u"", {4, 64, 140, 40}},
};
constexpr DialogTemplate kDialog{{0, 0, 150, 110}, u"Paint", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8, kControls};

class PaintTest : public UiTest {
 protected:
  // Runs the dialog filled with data and hands its pictures to check.
  void render(const std::function<void(Hwnd, const Bitmap& screen, const Bitmap& window)>& check) {
    // The icon control finds its picture through this module, so it has to be registered before
    // the dialog is created.
    Module mod = register_module(kResources);
    run_modal_dialog(kDialog, mod, 0, [&](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kInitDialog) {
        Hwnd d = m.hwnd;
        // Starting from the control's current font and changing only the weight keeps face and
        // size equal to the regular label's.
        FontDesc bold = *get_font(get_item(d, kBold));
        bold.weight = 700;
        set_font(get_item(d, kBold), bold);
        set_text_colors(get_item(d, kColoured), kWhite, kGreen);
        list_box_add(get_item(d, kList), u"Line one");
        list_box_add(get_item(d, kList), u"Line two");
        list_box_select(get_item(d, kList), 1);
        // The index returned by the add goes straight into the selection, so the closed box shows
        // "Partner".
        combo_select(get_item(d, kCombo), combo_add(get_item(d, kCombo), u"Partner"));
        Hwnd v = get_item(d, kView);
        list_view_add_column(v, 0, u"Name", 60);
        list_view_add_column(v, 1, u"SNR", 40);
        list_view_insert_row(v, 0, u"net");
        list_view_set_cell(v, 0, 1, u"46");
        // Posted, not called: the pictures are taken from the dialog's message loop after
        // initialization has returned, with every control already filled.
        post_message(d, msg::kUser, 0, 0);
      } else if (m.msg == msg::kUser) {
        check(m.hwnd, snapshot_screen(), *snapshot_window(m.hwnd));
        // An ASSERT that fails inside check returns from that callback only, so this line is still
        // reached and the modal loop ends.
        end_dialog(m.hwnd, 1);
      }
      return std::nullopt;
    });
  }

  // Both rectangles are in screen coordinates, so subtracting the window's corner gives a position
  // in the window's own picture. A control at screen x 50 in a window at 30 with dx 1 gives 21.
  static Point at(Hwnd d, int id, int dx, int dy) {
    Rect w = *get_window_rect(d);
    Rect c = *get_window_rect(get_item(d, id));
    return {c.left - w.left + dx, c.top - w.top + dy};
  }

  // Dark means all three channels below 96. Black text counts, while the shadow grey at 128 and
  // navy with its blue of 128 do not. Origin plus size must stay within the picture.
  static int dark_pixels(const Bitmap& b, Point origin, Size size) {
    int n = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        Color c = b.pixel(origin.x + x, origin.y + y);
        n += c.r < 96 && c.g < 96 && c.b < 96;
      }
    }
    return n;
  }
};

TEST_F(PaintTest, EveryControlKindPaintsItsParts) {
  render([&](Hwnd d, const Bitmap& screen, const Bitmap& win) {
    Rect wr = *get_window_rect(d);
    EXPECT_EQ(screen.pixel(0, 0), kDesktop);
    EXPECT_EQ(screen.pixel(wr.left, wr.top), kBlack);  // frame
    EXPECT_EQ(win.pixel(0, 0), kBlack);
    EXPECT_EQ(win.pixel(3, 3), kNavy);                 // active caption
    // Three pixels up from the bottom edge, in the middle, is clear of the frame and of every
    // control.
    EXPECT_EQ(win.pixel(wr.width() / 2, wr.height() - 3), kFace);
    struct Probe {
      const char* what;
      int id;
      int dx, dy;
      Color want;
    };
    // The offsets count from each control's top left corner. For the icon, (0, 0) is a g in the
    // art and (1, 1) a dot, so the second must show the dialog face. The line is probed on its own
    // row and on the one below, which proves it is a single pixel thick.
    const Probe kProbes[] = {
        {"coloured static background", kColoured, 1, 1, kGreen},
        {"icon picture", kIcon, 0, 0, kGreen},
        {"icon transparent centre", kIcon, 1, 1, kFace},
        {"line shadow", kLine, 5, 0, kShadow},
        {"one pixel only", kLine, 5, 1, kFace},
        {"button frame", kButton, 0, 5, kBlack},
        {"button face", kButton, 3, 3, kFace},
        {"list box frame", kList, 0, 4, kShadow},
        {"list box background", kList, 2, 2, kWhite},
        {"combo box frame", kCombo, 0, 0, kShadow},
        {"list view header", kView, 2, 2, kFace},
    };
    for (const Probe& p : kProbes) {
      SCOPED_TRACE(p.what);
      Point q = at(d, p.id, p.dx, p.dy);
      EXPECT_EQ(win.pixel(q.x, q.y), p.want);
    }
    // The selected second line is painted in the selection colour.
    int row = font_metrics(*get_font(get_item(d, kList)))->height + 2;
    Point sel = at(d, kList, 3, 1 + row + 1);
    EXPECT_EQ(win.pixel(sel.x, sel.y), kNavy);
    // Text is drawn, and bold text covers more pixels than regular.
    Rect lr = *get_window_rect(get_item(d, kLabel));
    // Both counts use the label's size, so the bold text gains nothing from a larger area.
    int regular = dark_pixels(win, at(d, kLabel, 0, 0), {lr.width(), lr.height()});
    int bold = dark_pixels(win, at(d, kBold, 0, 0), {lr.width(), lr.height()});
    // Without a lower bound, a label that painted next to nothing would still satisfy the bold
    // comparison.
    EXPECT_GT(regular, 20);
    EXPECT_GT(bold, regular);
  });
}

TEST_F(PaintTest, PngRoundTripKeepsEveryPixel) {
  render([&](Hwnd, const Bitmap&, const Bitmap& win) {
    std::filesystem::path file = root_.path() / "dialog.png";
    const Status written = write_png(win, file);
    ASSERT_TRUE(written) << written.message();
    Result<Bitmap> back = read_png(file);
    ASSERT_TRUE(back) << back.message();
    // The sizes are asserted before the memory comparison, which reads width times height times 4
    // bytes from both pictures.
    ASSERT_EQ(back->width(), win.width());
    ASSERT_EQ(back->height(), win.height());
    EXPECT_EQ(std::memcmp(back->data(), win.data(), static_cast<std::size_t>(win.width() * win.height() * 4)), 0);
  });
  const Status empty = write_png(Bitmap(), root_.path() / "empty.png");
  EXPECT_FALSE(empty);
  // The failure message has to name the file that could not be written.
  EXPECT_NE(empty.message().find("empty.png"), std::string::npos);
  // A picture with valid contents still fails here: the writer does not create missing folders.
  EXPECT_FALSE(write_png(Bitmap(2, 2), root_.path() / "no" / "such" / "x.png"));
}

TEST_F(PaintTest, IconTextFormFaultsAreNamed) {
  struct Case {
    IconArt art;
    const char* fault;
  };
  // In turn: a character missing from the palette, a colour with five digits, a row of 2 where the
  // width is 3, and one row where the height is 2. Rows are numbered from 0 in the message.
  const Case kCases[] = {
      {{2, 1, "a:00ff00", "ab\n"}, "character 'b'"},
      {{2, 1, "a:00ff0", "aa\n"}, "bad palette entry"},
      {{3, 1, "a:00ff00", "aa\n"}, "row 0 has 2"},
      {{2, 2, "a:00ff00", "aa\n"}, "1 rows, want 2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fault);
    const Result<Bitmap> b = parse_icon_art(c.art);
    // Only a failed result carries the message searched below, so success has to stop the test
    // here.
    ASSERT_FALSE(b);
    EXPECT_NE(b.message().find(c.fault), std::string::npos) << b.message();
  }
  // The last row needs no newline. Six digits give an opaque colour; eight add alpha as the last
  // byte, here 0x44.
  Result<Bitmap> b = parse_icon_art({2, 1, "a:00ff00 t:11223344", "at"});
  ASSERT_TRUE(b) << b.message();
  EXPECT_EQ(b->pixel(0, 0), rgb(0, 255, 0));
  EXPECT_EQ(b->pixel(1, 0), (Color{0x11, 0x22, 0x33, 0x44}));
}

}  // namespace
}  // namespace rz::ui::testing
