// Without the shell, on a wide screen: the command bar is the page's
// caption. Dragging it moves the page while the page's corner stays on the
// screen, and the page reopens where it was closed.

#include "monitor/ui/page_frame.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/settings.h"
#include "monitor/ui/system_colors.h"
#include "monitor/ui/tests/window_fixture.h"
#include "platform/ui/screen.h"
#include "platform/ui/simulate.h"
#include "platform/ui/snapshot.h"

namespace rz::monitor {
namespace {

using rz::ui::Point;
using rz::ui::Rect;

class CaptionBarTest : public testing::WindowFixture {
 protected:
  CaptionBarTest() : WindowFixture({640, 240}) {}

  Rect PageRect() { return rz::ui::get_window_rect(Page()).value_or(Rect{}); }
  // A point on the bar right of its menu titles.
  Point OnBar() {
    const Rect bar = rz::ui::get_window_rect(window_->page().frame().bar()).value_or(Rect{});
    return {bar.left + bar.width() / 2, bar.top + bar.height() / 2};
  }
  void Drag(Point from, Point to) {
    rz::ui::pen_down(from);
    rz::ui::pump_messages();
    rz::ui::pen_move(to);
    rz::ui::pump_messages();
    rz::ui::pen_up(to);
    rz::ui::pump_messages();
  }
};

TEST_F(CaptionBarTest, DraggingMovesThePageWhileItsCornerStaysOnTheScreen) {
  Connected(30);
  Create();
  Rect before, moved, held;
  RunPage({[&] {
    ASSERT_NE(window_->page().frame().bar(), 0u);
    EXPECT_TRUE(window_->page().frame().caption().active());
    before = PageRect();
    // Centred: nothing saved yet.
    EXPECT_EQ(before.left, 320 - before.width() / 2);
    const Point p = OnBar();
    Drag(p, {p.x + 20, p.y + 10});
    moved = PageRect();
    // Past the left edge: that move is ignored.
    const Point q = OnBar();
    Drag(q, {q.x - moved.left - 5, q.y});
    held = PageRect();
  }});
  EXPECT_EQ(moved, before.offset(20, 10));
  EXPECT_EQ(held, moved);
  // Closed there: saved, and the next opening comes back to it.
  EXPECT_EQ(read_saved_number(kDriverSettingsKey, kPositionX), static_cast<std::uint32_t>(moved.left));
  EXPECT_EQ(read_saved_number(kDriverSettingsKey, kPositionY), static_cast<std::uint32_t>(moved.top));
  Rect reopened;
  RunPage({[&] { reopened = PageRect(); }});
  EXPECT_EQ(reopened, moved);
}

TEST_F(CaptionBarTest, TheBarTakesTheCaptionColourOfThePagesActivation) {
  Connected(30);
  Create();
  RunPage({[&] {
    const rz::ui::Hwnd bar = window_->page().frame().bar();
    const Rect r = rz::ui::get_window_rect(bar).value_or(Rect{});
    auto colour_at_right_end = [&] {
      rz::ui::Bitmap screen = rz::ui::snapshot_screen();
      // Right of the menu titles, left of the close button.
      return screen.pixel(r.left + r.width() / 2, r.top + 2);
    };
    EXPECT_EQ(colour_at_right_end(), kActiveCaption);
    window_->page().frame().on_page_activate(0);
    rz::ui::pump_messages();
    EXPECT_FALSE(window_->page().frame().caption().active());
    EXPECT_EQ(colour_at_right_end(), kInactiveCaption);
  }});
}

}  // namespace
}  // namespace rz::monitor
