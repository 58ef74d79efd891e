// Scroll bars of list boxes and list views: when they show, what they look
// like, and what the pen does on them.

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_scroll.h"
#include "platform/ui/list_view.h"
#include "platform/ui/simulate.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/tests/ui_fixture.h"

namespace rz::ui::testing {
namespace {

constexpr Color kShadow = rgb(128, 128, 128);
constexpr Color kFace = rgb(192, 192, 192);
constexpr int kBar = 11;  // width of a scroll bar, inside the list's 1-pixel frame

// Dialog units are pixels across and 10/8 of a pixel down with the 8-pixel dialog font.
enum : int { kBox = 10, kView = 11, kPlainBox = 12, kCombo = 13 };
constexpr ControlTemplate kControls[] = {
    {WindowKind::kListBox, kBox, u"", {4, 4, 80, 40}, style::kVisible | style::kHScroll | style::kNotify},  // 80x50
    {WindowKind::kListView, kView, u"", {4, 60, 102, 48}},                                                  // 102x60
    {WindowKind::kListBox, kPlainBox, u"", {110, 4, 80, 40}, style::kVisible | style::kNotify},
    {WindowKind::kComboBox, kCombo, u"", {110, 60, 80, 45}, style::kVisible},
};
constexpr DialogTemplate kDialog{{0, 0, 200, 150}, u"Scroll", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8,
                                 kControls};

constexpr const char16_t* kLongLine = u"Wireless LAN Driver (Build 661) Driver Not Loaded";

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_dialog();
  }

  void make_dialog() {
    if (dialog_) destroy_window(dialog_);
    dialog_ = create_dialog(kDialog, 0, 0, [this](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kCommand || m.msg == msg::kNotify) seen_.push_back(m.msg);
      return std::nullopt;
    });
    ASSERT_NE(dialog_, 0u);
    pump_messages();
  }

  Hwnd item(int id) const { return get_item(dialog_, id); }

  void fill_view(std::vector<int> widths, int rows) {
    Hwnd v = item(kView);
    for (std::size_t c = 0; c < widths.size(); ++c) {
      list_view_add_column(v, static_cast<int>(c), u"Col " + std::u16string(1, static_cast<char16_t>(u'A' + c)),
                           widths[c]);
    }
    for (int r = 0; r < rows; ++r) {
      list_view_insert_row(v, r, u"00-11-22-33-44-5" + std::u16string(1, static_cast<char16_t>(u'0' + r)));
      for (std::size_t c = 1; c < widths.size(); ++c) list_view_set_cell(v, r, static_cast<int>(c), u"-49 dBm");
    }
  }

  void fill_box(int id, int lines, bool long_first) {
    for (int i = 0; i < lines; ++i) {
      std::u16string line = u"Line " + std::u16string(1, static_cast<char16_t>(u'0' + i));
      list_box_add(item(id), i == 0 && long_first ? std::u16string(kLongLine) : line);
    }
  }

  // A whole line of the bar's shadow colour: the line that parts a bar from the rows.
  static bool shadow_column(const Bitmap& b, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      if (b.pixel(x, y) != kShadow) return false;
    }
    return true;
  }
  static bool shadow_row(const Bitmap& b, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
      if (b.pixel(x, y) != kShadow) return false;
    }
    return true;
  }

  // Screen points of a horizontal bar's parts (the list shows no vertical bar).
  Point left_arrow(Hwnd h) const {
    Rect r = *get_window_rect(h);
    return {r.left + 1 + kBar / 2, r.bottom - 1 - kBar / 2};
  }
  Point right_arrow(Hwnd h) const {
    Rect r = *get_window_rect(h);
    return {r.right - 2 - kBar / 2, r.bottom - 1 - kBar / 2};
  }
  // The thumb of the horizontal bar, in the list's own pixels: [first, last).
  static std::pair<int, int> h_thumb(const Bitmap& b) {
    int y = b.height() - 1 - kBar / 2;
    int first = -1;
    int last = -1;
    for (int x = 1 + kBar; x < b.width() - 1 - kBar; ++x) {
      if (b.pixel(x, y) != kShadow) continue;
      if (first < 0) first = x;
      last = x + 1;
    }
    return {first, last};
  }

  Hwnd dialog_ = 0;
  std::vector<std::uint32_t> seen_;
};

TEST_F(ScrollTest, BarsShowOnlyWhenTheContentsDoNotFit) {
  // The list view's area inside its frame is 100 pixels wide and takes
  // three rows, two above a horizontal bar.
  struct Case {
    const char* what;
    int columns[2];
    int rows;
    bool vertical;
    bool horizontal;
  };
  constexpr Case kCases[] = {
      {"columns exactly as wide as the list", {50, 50}, 3, false, false},
      {"one pixel wider", {50, 51}, 0, false, true},
      {"more rows, columns fit beside the bar", {40, 49}, 4, true, false},
      {"the vertical bar leaves too little room", {40, 50}, 4, true, true},
      {"the horizontal bar leaves too little height", {50, 51}, 3, true, true},
      {"two rows above the horizontal bar", {50, 51}, 2, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    make_dialog();  // a list view without columns
    Hwnd v = item(kView);
    fill_view({c.columns[0], c.columns[1]}, c.rows);
    std::optional<ListScroll> s = get_list_scroll(v);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->vertical_bar, c.vertical);
    EXPECT_EQ(s->horizontal_bar, c.horizontal);
    Bitmap b = *snapshot_window(v);
    EXPECT_EQ(shadow_column(b, b.width() - 1 - kBar, 1, b.height() - 2 - kBar), c.vertical);
    EXPECT_EQ(shadow_row(b, b.height() - 1 - kBar, 1, b.width() - 2 - kBar), c.horizontal);
    EXPECT_EQ(b.pixel(b.width() - 2 - kBar / 2, b.height() - 2 - kBar / 2) == kFace, c.vertical && c.horizontal)
        << "the corner between two bars";
  }
}

TEST_F(ScrollTest, OnlyAListBoxWithTheStyleScrollsSideways) {
  // 78 pixels inside the frame, four lines high, three above a horizontal bar.
  struct Case {
    const char* what;
    int id;
    int lines;
    bool long_first;
    bool vertical;
    bool horizontal;
  };
  constexpr Case kCases[] = {
      {"short lines", kBox, 4, false, false, false},
      {"a long line", kBox, 3, true, false, true},
      {"a long line and one line too many above the bar", kBox, 4, true, true, true},
      {"without the style the long line is cut", kPlainBox, 3, true, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    list_box_clear(item(c.id));
    fill_box(c.id, c.lines, c.long_first);
    std::optional<ListScroll> s = get_list_scroll(item(c.id));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->vertical_bar, c.vertical);
    EXPECT_EQ(s->horizontal_bar, c.horizontal);
    Bitmap b = *snapshot_window(item(c.id));
    EXPECT_EQ(shadow_row(b, b.height() - 1 - kBar, 1, b.width() - 2 - kBar), c.horizontal);
  }
  EXPECT_FALSE(get_list_scroll(item(kCombo)));
  EXPECT_FALSE(get_list_scroll(dialog_));
  // The lines are measured in the list's font, again after it changes.
  list_box_clear(item(kBox));
  fill_box(kBox, 1, true);
  int regular = get_list_scroll(item(kBox))->max_x;
  FontDesc bold = *get_font(item(kBox));
  bold.weight = 700;
  set_font(item(kBox), bold);
  int wider = text_width(bold, kLongLine) - text_width(*get_font(item(kPlainBox)), kLongLine);
  ASSERT_GT(wider, 0);
  EXPECT_EQ(get_list_scroll(item(kBox))->max_x, regular + wider);
}

TEST_F(ScrollTest, ArrowsMoveTheContentsByEightPixels) {
  fill_view({60, 60, 60}, 2);
  fill_box(kBox, 3, true);
  for (int id : {kView, kBox}) {
    SCOPED_TRACE(id == kView ? "list view" : "list box");
    Hwnd h = item(id);
    Bitmap before = *snapshot_window(h);
    tap(right_arrow(h));
    pump_messages();
    ASSERT_EQ(get_list_scroll(h)->x, 8);
    Bitmap after = *snapshot_window(h);
    // Everything inside the frame and above the bar, header included, moved
    // left by exactly the step; the frame stayed.
    // Neither shows a vertical bar; a list box's lines keep one pixel clear at the right.
    int view_right = id == kView ? before.width() - 1 : before.width() - 2;
    int view_bottom = before.height() - 1 - kBar;
    int differing = 0;
    for (int y = 1; y < view_bottom; ++y) {
      for (int x = 1; x + 8 < view_right; ++x) differing += after.pixel(x, y) != before.pixel(x + 8, y);
      EXPECT_EQ(after.pixel(0, y), kShadow);
    }
    EXPECT_EQ(differing, 0);
    auto [first, last] = h_thumb(after);
    EXPECT_GT(first, h_thumb(before).first);
    EXPECT_EQ(last - first, h_thumb(before).second - h_thumb(before).first);
    tap(left_arrow(h));
    pump_messages();
    EXPECT_EQ(get_list_scroll(h)->x, 0);
    Bitmap back = *snapshot_window(h);
    EXPECT_EQ(std::memcmp(back.data(), before.data(), static_cast<std::size_t>(back.width() * back.height() * 4)), 0);
  }
  EXPECT_TRUE(seen_.empty()) << "taps on a bar neither select nor notify";
  EXPECT_EQ(list_view_selection(item(kView)), -1);
  EXPECT_EQ(list_box_selection(item(kBox)), -1);
}

TEST_F(ScrollTest, TapsOnArrowsAndTrackStepThroughTheRange) {
  // Four 60-pixel columns in 100 pixels: 140 to scroll; a page is what is
  // in view less one step (92).
  fill_view({60, 60, 60, 60}, 2);
  Hwnd v = item(kView);
  Rect r = *get_window_rect(v);
  Point track_left{r.left + 1 + kBar + 1, r.bottom - 1 - kBar / 2};
  Point track_right{r.right - 2 - kBar - 1, r.bottom - 1 - kBar / 2};
  struct Step {
    const char* what;
    Point at;
    int x;
  };
  const Step kSteps[] = {
      {"left arrow at the start", left_arrow(v), 0},
      {"right arrow", right_arrow(v), 8},
      {"right arrow again (a double tap is two steps)", right_arrow(v), 16},
      {"track right of the thumb", track_right, 108},
      {"track again, up to the end", track_right, 140},
      {"right arrow at the end", right_arrow(v), 140},
      {"track left of the thumb", track_left, 48},
      {"left arrow", left_arrow(v), 40},
      {"track left, down to the start", track_left, 0},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    tap(s.at);
    pump_messages();
    std::optional<ListScroll> now = get_list_scroll(v);
    EXPECT_EQ(now->x, s.x);
    EXPECT_EQ(now->max_x, 140);
  }
  EXPECT_TRUE(seen_.empty());
}

TEST_F(ScrollTest, TheThumbFollowsThePenUntilItIsLifted) {
  fill_view({60, 60, 60, 60}, 2);
  Hwnd v = item(kView);
  Rect r = *get_window_rect(v);
  auto [first, last] = h_thumb(*snapshot_window(v));
  ASSERT_GT(last - first, 6);
  Point grab{r.left + (first + last) / 2, r.bottom - 1 - kBar / 2};
  pen_down(grab);
  pen_move({grab.x + 20, grab.y + 30});  // off the bar: the thumb still follows along it
  pump_messages();
  EXPECT_EQ(h_thumb(*snapshot_window(v)).first, first + 20);
  int x = get_list_scroll(v)->x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 140);
  pen_move({grab.x + 500, grab.y});
  pump_messages();
  EXPECT_EQ(get_list_scroll(v)->x, 140);
  pen_move({grab.x - 500, grab.y});
  pump_messages();
  EXPECT_EQ(get_list_scroll(v)->x, 0);
  pen_move({grab.x + 20, grab.y});
  pen_up({grab.x + 20, grab.y});
  pump_messages();
  EXPECT_EQ(get_list_scroll(v)->x, x);
  pen_move({grab.x + 60, grab.y});
  pump_messages();
  EXPECT_EQ(get_list_scroll(v)->x, x) << "a lifted pen drags nothing";
  EXPECT_TRUE(seen_.empty()) << "neither the press nor the release reached the rows";
}

TEST_F(ScrollTest, VerticalBarStepsRowsPagesAndDrags) {
  // Ten lines, four in view (no horizontal bar: short lines).
  fill_box(kBox, 10, false);
  Hwnd b = item(kBox);
  Rect r = *get_window_rect(b);
  int x = r.right - 2 - kBar / 2;
  Point up{x, r.top + 1 + kBar / 2};
  Point down{x, r.bottom - 2 - kBar / 2};
  Point track_bottom{x, r.bottom - 2 - kBar - 1};
  struct Step {
    const char* what;
    Point at;
    int row;
  };
  const Step kSteps[] = {
      {"down arrow", down, 1},
      {"track below the thumb: a page less one row", track_bottom, 4},
      {"again, to the end", track_bottom, 6},
      {"up arrow", up, 5},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    tap(s.at);
    pump_messages();
    EXPECT_EQ(get_list_scroll(b)->top_row, s.row);
    EXPECT_EQ(get_list_scroll(b)->max_top_row, 6);
  }
  // The thumb: grab it anywhere along its length and pull it to the top.
  Bitmap pic = *snapshot_window(b);
  int thumb_y = -1;
  for (int y = 1 + kBar; y < pic.height() - 1 - kBar && thumb_y < 0; ++y) {
    if (pic.pixel(pic.width() - 2 - kBar / 2, y) == kShadow) thumb_y = y;
  }
  ASSERT_GT(thumb_y, 0);
  pen_down({x, r.top + thumb_y + 1});
  pen_move({x, r.top});
  pen_up({x, r.top});
  pump_messages();
  EXPECT_EQ(get_list_scroll(b)->top_row, 0);
  EXPECT_TRUE(seen_.empty()) << "no selection change from the bar";
  EXPECT_EQ(list_box_selection(b), -1);
}

TEST_F(ScrollTest, TheOpenDropDownListScrollsWithoutChoosing) {
  Hwnd c = item(kCombo);
  for (int i = 0; i < 10; ++i) combo_add(c, u"Station " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  tap(*tap_point(c));
  pump_messages();
  // Eight rows open under the 16-pixel box, 12 pixels each, in a 1-pixel frame.
  Rect box = *get_window_rect(c);
  int list_top = box.top + 16;
  int list_bottom = list_top + 8 * 12 + 2;
  tap({box.right - 2 - kBar / 2, list_bottom - 2 - kBar / 2});
  pump_messages();
  EXPECT_TRUE(seen_.empty()) << "the list stays open";
  tap({box.left + 10, list_top + 1 + 6});
  pump_messages();
  EXPECT_EQ(combo_selection(c), 1) << "the first row in view is now the second item";
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(ScrollTest, RefillingKeepsTheSidewaysPosition) {
  // The access point list is rebuilt every few seconds; the user's place stays.
  fill_view({60, 60, 60}, 2);
  fill_box(kBox, 3, true);
  for (int id : {kView, kBox}) {
    SCOPED_TRACE(id == kView ? "list view" : "list box");
    ASSERT_TRUE(scroll_list(item(id), 24, 0));
    EXPECT_EQ(get_list_scroll(item(id))->x, 24);
  }
  list_view_clear(item(kView));
  EXPECT_EQ(get_list_scroll(item(kView))->x, 24) << "the columns stay when the rows go";
  fill_view({}, 2);
  EXPECT_EQ(get_list_scroll(item(kView))->x, 24);
  list_box_clear(item(kBox));
  EXPECT_EQ(get_list_scroll(item(kBox))->x, 0) << "nothing to scroll while empty";
  fill_box(kBox, 3, true);
  EXPECT_EQ(get_list_scroll(item(kBox))->x, 24);
  ASSERT_TRUE(scroll_list(item(kBox), -1000, 0));
  EXPECT_EQ(get_list_scroll(item(kBox))->x, 0);
  EXPECT_FALSE(scroll_list(item(kCombo), 8, 0));
}

}  // namespace
}  // namespace rz::ui::testing
