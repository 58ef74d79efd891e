// The edit control: typing, editing keys, the limit, read-only and password
// fields, focus, the change notification, automation and its pixels.

#include <string>
#include <vector>

#include "platform/text/wide_string.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/focus.h"
#include "platform/ui/simulate.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/windows/system.h"

namespace rz::ui::testing {
namespace {

// Drives edit fields inside a live dialog with simulated keys and pen taps, then checks their
// text, caret, notifications, focus, automation replies and pixels. The fixture builds a dialog
// with three fields and hands it a recorder, so notifications sent to the parent collect there
// until a test clears them. The typing and tapping helpers pump the message queue before they
// return, so the expectations after them see the settled state. Tests that post a message, press a
// key or ask for automation typing directly have to pump for themselves.
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kFace = rgb(192, 192, 192);
constexpr Color kShadow = rgb(128, 128, 128);
constexpr Color kBlack = rgb(0, 0, 0);

// kCaseField is in no template: the table test creates a window with that id for each case and
// destroys it again.
enum : int { kName = 101, kKey = 102, kShown = 103, kCaseField = 110 };
// The password entry gives its own style, so it has to name kVisible next to kPassword. All three
// fields are the same size, which the pixel comparison of stars relies on.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kEdit, kName, u"", {4, 4, 80, 12}},
    {WindowKind::kEdit, kKey, u"", {4, 20, 80, 12}, style::kVisible | style::kPassword},
    {WindowKind::kEdit, kShown, u"", {4, 36, 80, 12}},
};
constexpr DialogTemplate kDialog{{0, 0, 100, 60}, u"Edit", style::kCaption, u"MS Shell Dlg", 8, kControls};

// Keys in an input string: private-use characters stand for key presses.
constexpr char16_t kKeyBase = 0xE000;
// Shifts a key code into the private-use range, so key::kLeft, 0x25, becomes U+E025; input()
// subtracts the base again.
constexpr char16_t press(WParam k) { return static_cast<char16_t>(kKeyBase + k); }
// The case table spells these characters as literal escapes, so a changed key code must fail here
// at compile time and not as a puzzling test result.
static_assert(press(key::kLeft) == u'\uE025' && press(key::kRight) == u'\uE027' && press(key::kHome) == u'\uE024' &&
              press(key::kEnd) == u'\uE023' && press(key::kDelete) == u'\uE02E');

class EditTest : public UiTest {
 protected:
  // The base fixture has to be set up before a window can be created. The pump clears whatever
  // creation queued, so tests start from an idle dialog.
  void SetUp() override {
    UiTest::SetUp();
    dialog_ = create_dialog(kDialog, 0, 0, recorder_.handler());
    ASSERT_NE(dialog_, 0u);
    pump_messages();
  }
  Hwnd edit(int id) const { return get_item(dialog_, id); }
  // A negative dx taps the middle of the field, otherwise dx counts pixels from its left edge. The
  // rectangle is dereferenced unchecked, so the id must exist in the dialog.
  void tap_edit(int id, int dx = -1) {
    Rect r = *get_window_rect(edit(id));
    tap({dx < 0 ? r.left + r.width() / 2 : r.left + dx, r.top + r.height() / 2});
    pump_messages();
  }
  // Characters from U+E000 to U+E0FF become key presses; the rest, including \b and \r, go in as
  // typed characters. The queue is pumped once, after the whole string.
  static void input(std::u16string_view keys) {
    for (char16_t c : keys) {
      if (c >= kKeyBase && c < kKeyBase + 0x100) {
        press_key(c - kKeyBase);
      } else {
        type_char(c);
      }
    }
    pump_messages();
  }
  // The low word of wparam holds the control id and the high word the notification code, so other
  // commands and other fields drop out. The result covers everything since recorder_.seen was last
  // cleared.
  std::vector<Message> changes(int id) const {
    std::vector<Message> out;
    for (const Message& m : recorder_.seen) {
      if (loword(m.wparam) == id && hiword(m.wparam) == notify::kEditChange) out.push_back(m);
    }
    return out;
  }
  // Runs the request in this process but passes it through its text form both ways, so string
  // encoding and parsing are exercised too.
  detail::Json ask(const detail::Json& request) {
    return detail::Json::parse(detail::run_ui_request(*detail::sys(), request.dump()));
  }
  static std::string handle_of(Hwnd h) { return detail::handle_text(h); }

  Recorder recorder_{msg::kCommand};
  Hwnd dialog_ = 0;
};

TEST_F(EditTest, TypingAndEditingKeys) {
  // A limit of 0 means that no limit is set. The last two members are the caret index after the
  // input and the number of change notifications it must cause.
  struct Case {
    const char* what;
    std::uint32_t extra_style;
    int limit;
    std::u16string_view initial;
    std::u16string_view input;
    std::u16string_view text;
    int caret;
    std::size_t changes;
  };
  // Each edit that alters the text counts as one change: three backspaces over "Lab" and the six
  // letters of "Office" make 9. A key without effect adds none, so in "cde" with limit 3 after
  // "ab" only the c counts. Left from the end of "abc" gives caret 2, and typing X there moves it
  // to 3.
  static constexpr Case kCases[] = {
      {"printable characters insert", 0, 0, u"", u"ab c\u00e9", u"ab c\u00e9", 5, 5},
      {"backspace deletes before the caret", 0, 0, u"Lab", u"\b\b\bOffice", u"Office", 6, 9},
      {"backspace at the start does nothing", 0, 0, u"", u"\b\b", u"", 0, 0},
      {"control characters are not typed", 0, 0, u"", u"a\tb\u007f\rc\u001b", u"abc", 3, 3},
      {"left inserts before the last", 0, 0, u"abc", u"\uE025X", u"abXc", 3, 1},
      {"home and delete remove the first", 0, 0, u"abc", u"\uE024\uE02E", u"bc", 0, 1},
      {"delete at the end does nothing", 0, 0, u"abc", u"\uE02E", u"abc", 3, 0},
      {"right stops at the end, end after home", 0, 0, u"ab", u"\uE027\uE024\uE023d", u"abd", 3, 1},
      {"the limit stops typing", 0, 3, u"ab", u"cde", u"abc", 3, 1},
      {"read-only takes nothing, the caret moves", style::kReadOnly, 0, u"abc", u"x\b\uE025\uE02E", u"abc", 2,
       0},
      {"a password field keeps the characters", style::kPassword, 0, u"", u"k3y\b!", u"k3!", 3, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WindowParams params;
    params.kind = WindowKind::kEdit;
    params.style = style::kVisible | c.extra_style;
    params.rect = {4, 4, 120, 22};
    params.parent = dialog_;
    params.id = kCaseField;
    Hwnd e = create_window(params);
    ASSERT_NE(e, 0u);
    // The caret's place after the text is the starting point the table assumes: Left in "abc" goes
    // from 3 to 2.
    ASSERT_TRUE(set_window_text(e, c.initial));  // the caret after it
    if (c.limit) {
      ASSERT_TRUE(set_edit_limit(e, c.limit));
    }
    set_focus(e);
    // The recorder is shared by all cases and they use the same control id, so earlier
    // notifications would be counted again without this.
    recorder_.seen.clear();
    input(c.input);
    EXPECT_EQ(rz::text::to_utf8(get_window_text(e)), rz::text::to_utf8(std::u16string(c.text)));
    // No case expects -1, so a missing caret fails instead of passing unnoticed.
    EXPECT_EQ(get_edit_caret(e).value_or(-1), c.caret);
    EXPECT_EQ(changes(kCaseField).size(), c.changes);
    // The next case reuses the id and the rectangle, so this field has to go first.
    destroy_window(e);
  }
}

TEST_F(EditTest, ChangesNotifyTheParentButAProgramsTextDoesNot) {
  ASSERT_TRUE(set_item_text(dialog_, kName, u"set by the program"));
  pump_messages();
  EXPECT_TRUE(changes(kName).empty());
  EXPECT_EQ(get_item_text(dialog_, kName), u"set by the program");
  set_focus(edit(kName));
  input(u"!");
  std::vector<Message> seen = changes(kName);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, msg::kCommand);
  // The code is written as a number here while changes() filters by the named constant, so the two
  // must agree. With id 101 the whole value is 0x03000065.
  EXPECT_EQ(seen[0].wparam, make_long(kName, 0x0300));
  EXPECT_EQ(seen[0].lparam, static_cast<LParam>(edit(kName)));
  EXPECT_EQ(get_item_text(dialog_, kName), u"set by the program!");
}

TEST_F(EditTest, ATapFocusesTheFieldAndPlacesTheCaret) {
  std::vector<std::pair<std::uint32_t, WParam>> focus_log;
  for (int id : {kName, kShown}) {
    // Returning nullopt leaves the message to the field's normal handling; the handler only
    // records it, and typing below still works.
    set_handler(edit(id), [&focus_log](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kSetFocus || m.msg == msg::kKillFocus) focus_log.emplace_back(m.msg, m.wparam);
      return std::nullopt;
    });
  }
  EXPECT_EQ(get_focus(), 0u);
  input(u"lost");  // nobody has the focus: the dialog gets it and drops it
  EXPECT_EQ(get_item_text(dialog_, kName), u"");
  tap_edit(kName);
  EXPECT_EQ(get_focus(), edit(kName));
  input(u"one");
  tap_edit(kShown);
  input(u"two");
  EXPECT_EQ(get_item_text(dialog_, kName), u"one");
  EXPECT_EQ(get_item_text(dialog_, kShown), u"two");
  // The wparam names the other window of the change: kSetFocus carries the one that lost the
  // focus, 0 if there was none, and kKillFocus the one that gains it. The comparison stands before
  // the next tap, which adds further entries to the log.
  const std::vector<std::pair<std::uint32_t, WParam>> want = {
      {msg::kSetFocus, 0}, {msg::kKillFocus, edit(kShown)}, {msg::kSetFocus, edit(kName)}};
  EXPECT_EQ(focus_log, want);
  // A tap at the left end puts the caret before the first character.
  tap_edit(kName, 2);
  EXPECT_EQ(get_edit_caret(edit(kName)).value_or(-1), 0);
  input(u">");
  EXPECT_EQ(get_item_text(dialog_, kName), u">one");
  // A character posted to the dialog reaches its focused field.
  post_message(dialog_, msg::kChar, u'#', 0);
  pump_messages();
  EXPECT_EQ(get_item_text(dialog_, kName), u">#one");
  // Enter stays the dialog's.
  recorder_.seen.clear();
  press_key(key::kReturn);
  pump_messages();
  ASSERT_EQ(recorder_.seen.size(), 1u);
  EXPECT_EQ(recorder_.seen[0].wparam, make_long(kIdOk, 0));
  // The handle is kept because the dialog can no longer look the field up by id once it is
  // destroyed.
  Hwnd focused = edit(kName);
  destroy_window(focused);
  EXPECT_EQ(get_focus(), 0u);
  EXPECT_EQ(set_focus(focused), 0u);  // gone: nothing changes
}

TEST_F(EditTest, DisabledAndHiddenFieldsTakeNoTyping) {
  tap_edit(kName);
  enable_window(edit(kName), false);
  input(u"a");
  EXPECT_EQ(get_item_text(dialog_, kName), u"");
  enable_window(edit(kName), true);
  show_window(edit(kName), false);
  input(u"b");
  EXPECT_EQ(get_item_text(dialog_, kName), u"");
  // There is no new tap before the "c": once the field is enabled and visible again, typing
  // reaches it without being focused anew.
  show_window(edit(kName), true);
  input(u"c");
  EXPECT_EQ(get_item_text(dialog_, kName), u"c");
}

TEST_F(EditTest, AutomationShowsOnlyTheStarsOfAPasswordField) {
  ASSERT_TRUE(set_item_text(dialog_, kKey, u"s3cret"));
  ASSERT_TRUE(set_item_text(dialog_, kName, u"plain"));
  const std::string w = handle_of(dialog_);
  detail::Json key = ask({{"op", "text"}, {"hwnd", w}, {"id", kKey}});
  // The fallback text differs from any expected answer, so a reply without "text" fails the
  // comparison.
  EXPECT_EQ(key.value("text", "0xdeadbeef"), "******");
  EXPECT_EQ(ask({{"op", "text"}, {"hwnd", w}, {"id", kName}}).value("text", "0xdeadbeef"), "plain");
  detail::Json controls = ask({{"op", "controls"}, {"hwnd", w}});
  ASSERT_TRUE(controls.value("ok", false)) << controls.dump();
  // Searching the whole serialized reply catches the password in any member, not just in "text".
  const std::string all = controls.dump();
  EXPECT_EQ(all.find("s3cret"), std::string::npos);
  for (const auto& c : controls["controls"]) {
    if (c["id"] == kKey) {
      EXPECT_EQ(c["text"], "******");
      EXPECT_EQ(c["kind"], "edit");
      EXPECT_EQ(c["password"], true);
    }
  }
  // Typed through automation as a user types: tap, End, the characters.
  detail::Json typed = ask({{"op", "type"}, {"hwnd", w}, {"id", kKey}, {"text", "\b!\xc3\xa9"}});
  EXPECT_TRUE(typed.value("ok", false)) << typed.dump();
  pump_messages();
  // The backspace removes the final t of "s3cret", then the exclamation mark and é follow. The two
  // bytes c3 a9 are UTF-8 for the single character é.
  EXPECT_EQ(get_item_text(dialog_, kKey), u"s3cre!\u00e9");
  // Backspace, exclamation mark and é give three. The recorder was not cleared, so this also shows
  // that setting the text above notified nobody.
  EXPECT_EQ(changes(kKey).size(), 3u);
  // No control has id 65535. The fallback is true, so a reply without "ok" fails the check below.
  detail::Json refused = ask({{"op", "type"}, {"hwnd", w}, {"id", 65535}, {"text", "x"}});
  EXPECT_FALSE(refused.value("ok", true));
  enable_window(edit(kName), false);
  refused = ask({{"op", "type"}, {"hwnd", w}, {"id", kName}, {"text", "x"}});
  EXPECT_EQ(refused.value("error", ""), "control 101 is disabled");
}

TEST_F(EditTest, PaintsAWhiteSunkenFieldWithACaretWhenFocused) {
  Hwnd e = edit(kName);
  // Pumping first lets pending paint work finish before the screen is copied; the crop makes (0,
  // 0) the field's own top left corner.
  auto picture = [&] {
    pump_messages();
    return snapshot_screen().crop(*get_window_rect(e));
  };
  Bitmap blank = picture();
  const int w = blank.width(), h = blank.height();
  struct Probe {
    const char* what;
    int x, y;
    Color want;
  };
  // The one-pixel border lies on the outermost rows and columns, hence w - 1 and h - 1. Column 3
  // is probed while unfocused, so that black there later can only come from the caret.
  const Probe kProbes[] = {
      {"border top", w / 2, 0, kShadow},  {"border left", 0, h / 2, kShadow}, {"border bottom", w / 2, h - 1, kShadow},
      {"border right", w - 1, h / 2, kShadow}, {"white inside", 1, 1, kWhite}, {"white where the caret goes", 3, h / 2, kWhite},
  };
  for (const Probe& p : kProbes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(blank.pixel(p.x, p.y), p.want);
  }
  set_focus(e);
  Bitmap focused = picture();
  EXPECT_EQ(focused.pixel(3, h / 2), kBlack);  // the caret before an empty text
  // The caret stays inside the field: in its column the top border keeps its colour.
  EXPECT_EQ(focused.pixel(3, 0), kShadow);
  set_edit_read_only(e, true);
  EXPECT_EQ(picture().pixel(1, 1), kFace);
  set_edit_read_only(e, false);
  // Dropping the focus removes the caret, which would otherwise be an extra difference between
  // pictures.
  set_focus(0);
  // A password field looks exactly like a plain one showing stars.
  set_item_text(dialog_, kKey, u"ab1");
  set_item_text(dialog_, kShown, u"***");
  pump_messages();
  Bitmap screen = snapshot_screen();
  Bitmap key = screen.crop(*get_window_rect(edit(kKey)));
  Bitmap stars = screen.crop(*get_window_rect(edit(kShown)));
  // Compares the raw pixels, four bytes each. Three characters in one field stand against three
  // stars in the other, so star count, position and font must all agree.
  EXPECT_EQ(std::vector<std::uint8_t>(key.data(), key.data() + key.width() * key.height() * 4),
            std::vector<std::uint8_t>(stars.data(), stars.data() + stars.width() * stars.height() * 4));
  // Two fields that painted no text would also be equal, so the picture must differ from the empty
  // field taken at the start.
  EXPECT_NE(std::vector<std::uint8_t>(key.data(), key.data() + key.width() * key.height() * 4),
            std::vector<std::uint8_t>(blank.data(), blank.data() + blank.width() * blank.height() * 4));
}

}  // namespace
}  // namespace rz::ui::testing
