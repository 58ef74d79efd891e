// The editor's entry fields on real edit controls, typed into as a user
// types: what each kind takes, its length limit, backspace and Delete, Tab,
// and a key field that never shows what it holds.

#include "tools/applet/field_group.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text/wide_string.h"
#include "platform/ui/dialog.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/focus.h"
#include "platform/ui/simulate.h"
#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/windows/system.h"

namespace rz::applet {
namespace {

using rz::ui::ControlTemplate;
using rz::ui::WindowKind;
namespace style = rz::ui::style;

constexpr int kField = 50;
constexpr int kKeyField = 51;
constexpr int kOther = 52;
// Only the key field has the password style. kField stands first in the template, which matters
// for the focus check in run.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kEdit, kField, u"", {4, 4, 150, 11}},
    {WindowKind::kEdit, kKeyField, u"", {4, 18, 150, 11}, style::kVisible | style::kPassword},
    {WindowKind::kEdit, kOther, u"", {4, 32, 150, 11}},
};
constexpr rz::ui::DialogTemplate kDialog{{0, 0, 160, 50}, u"Fields", style::kCaption, u"MS Shell Dlg", 8, kControls};

// U+E02E in the typed text stands for the Delete key.
constexpr char16_t kDeleteKey = 0xE02E;

// One row of the table. For a key only the length of start is used, and a stored key's characters
// never come back: a start of ten digits with nothing typed gives an empty text, ten stars shown
// and edited false.
struct Case {
  const char* name;
  FieldKind kind;
  std::u16string start;  // assigned text (keys: its length as stored)
  std::u16string typed;
  std::u16string text;  // what the field holds afterwards
  std::u16string shown;
  bool edited;
};

class FieldGroupTest : public rz::ui::testing::UiTest {
 protected:
  // A dialog with the one field (and a second to Tab to), typed into.
  void run(const Case& c) {
    // The dialog's handler captures the group by reference, so the group must live until
    // destroy_window at the end of run.
    FieldGroup group;
    const int id = c.kind == FieldKind::kKey ? kKeyField : kField;
    group.add(id, c.kind);
    group.add(kOther, FieldKind::kProfileName);
    // Starting values are set before the dialog exists; attach, on kInitDialog, then connects the
    // group to the real controls.
    if (c.kind == FieldKind::kKey) {
      group.assign_stored_key(id, c.start.size());
    } else {
      group.assign(id, c.start);
    }
    // The handler only passes messages on to the group and returns nullopt for each of them, so it
    // claims none as handled.
    rz::ui::Hwnd d = rz::ui::create_dialog(kDialog, 0, 0, [&](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
      if (m.msg == rz::ui::msg::kInitDialog) group.attach(m.hwnd);
      if (m.msg == rz::ui::msg::kCommand) group.on_command(m.wparam);
      return std::nullopt;
    });
    ASSERT_NE(d, 0u);
    rz::ui::pump_messages();
    // Typed characters go to the focused control, so the focus must already be on the field under
    // test. For key cases that is not the template's first control.
    EXPECT_EQ(rz::ui::get_focus(), rz::ui::get_item(d, id));
    for (char16_t ch : c.typed) {
      // Delete is a key press and yields no character, so the placeholder is turned into press_key
      // while everything else goes through type_char.
      if (ch == kDeleteKey) {
        rz::ui::press_key(rz::ui::key::kDelete);
      } else {
        rz::ui::type_char(ch);
      }
    }
    // Whatever the typing left in the queue is handled before the results are read.
    rz::ui::pump_messages();
    EXPECT_EQ(rz::text::to_utf8(group.text(id)), rz::text::to_utf8(c.text));
    // The whole reply is compared, so a key's real characters turning up anywhere in it would fail
    // the test, not just a wrong text value.
    EXPECT_EQ(shown(d, id), answer(c.shown));
    EXPECT_EQ(group.edited(id), c.edited);
    rz::ui::destroy_window(d);
  }

  // What automation (and so any other process) sees of the field: its
  // whole answer.
  static std::string shown(rz::ui::Hwnd d, int id) {
    // The request fits with room to spare: 31 fixed characters, at most 16 hex digits for the
    // handle and at most 11 for the id make 58.
    char request[128];
    std::snprintf(request, sizeof request, R"({"op":"text","hwnd":"0x%llx","id":%d})",
                  static_cast<unsigned long long>(d), id);
    return rz::ui::detail::run_ui_request(*rz::ui::detail::sys(), request);
  }
  // The text goes in without JSON escaping, so a case's shown text must not contain quotes or
  // backslashes.
  static std::string answer(const std::u16string& text) {
    return R"({"ok":true,"text":")" + rz::text::to_utf8(text) + "\"}";
  }
};

TEST_F(FieldGroupTest, TypingIntoEachKindOfField) {
  const std::u16string long_name(300, u'n');
  // Backspace works on assigned names but wipes a stored key whole. "Lab" with \b, b, \b, Office
  // typed goes La, Lab, La, LaOffice, while one \b on a stored ten-digit key leaves nothing. A
  // character the kind refuses must change neither the text nor the edited flag, which is why the
  // refused é leaves all five stars.
  const Case kCases[] = {
      {"name takes any printable character", FieldKind::kProfileName, u"", u"Caf\u00e9 \u00fc",
       u"Caf\u00e9 \u00fc", u"Caf\u00e9 \u00fc", true},
      {"name drops control characters", FieldKind::kProfileName, u"", u"ab\u007fc\rd\u001b", u"abcd",
       u"abcd", true},
      {"name stops at 255", FieldKind::kProfileName, u"", long_name, long_name.substr(0, 255),
       long_name.substr(0, 255), true},
      {"an assigned name is cut at 255", FieldKind::kProfileName, long_name, u"", long_name.substr(0, 255),
       long_name.substr(0, 255), false},
      {"backspace edits an assigned name", FieldKind::kProfileName, u"Lab", u"\bb\bOffice",
       u"LaOffice", u"LaOffice", true},
      {"backspace on nothing changes nothing", FieldKind::kProfileName, u"", u"\b", u"", u"",
       false},
      {"tab moves on: the next field gets the rest", FieldKind::kProfileName, u"", u"ab\tcd", u"ab", u"ab", true},
      {"network names are ASCII", FieldKind::kNetworkName, u"", u"RZ\u00e9NET", u"RZNET", u"RZNET",
       true},
      {"network names stop at 32", FieldKind::kNetworkName, u"", std::u16string(40, u'x'),
       std::u16string(32, u'x'), std::u16string(32, u'x'), true},
      {"a key shows stars", FieldKind::kKey, u"", u"harbr", u"harbr", u"*****", true},
      {"a key stops at 26", FieldKind::kKey, u"", std::u16string(30, u'A'),
       std::u16string(26, u'A'), std::u16string(26, u'*'), true},
      {"a stored key shows its length", FieldKind::kKey, u"0123456789", u"", u"", u"**********",
       false},
      {"typing replaces a stored key", FieldKind::kKey, u"0123456789", u"ab", u"ab", u"**", true},
      {"backspace clears a stored key", FieldKind::kKey, u"0123456789", u"\b", u"", u"", true},
      {"delete clears a stored key", FieldKind::kKey, u"0123456789", std::u16string(1, kDeleteKey), u"", u"",
       true},
      {"a refused character keeps the stored key", FieldKind::kKey, u"01234", u"\u00e9", u"",
       u"*****", false},
  };
  // Each case gets a group and a dialog of its own, so nothing carries over, and the trace names
  // the case that failed.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

// Checks the rule without any window, on both sides of each limit. For a network name, a character
// is passed at length 31 and refused at 32, while backspace still passes at 32 so that a full
// field can be shortened.
TEST(FieldRuleTest, LimitsOfEachKind) {
  struct Limit {
    FieldKind kind;
    std::size_t max;
  };
  constexpr Limit kLimits[] = {{FieldKind::kProfileName, 255}, {FieldKind::kNetworkName, 32}, {FieldKind::kKey, 26}};
  for (const Limit& l : kLimits) {
    FieldRule r(l.kind);
    EXPECT_EQ(r.max_length(), l.max);
    EXPECT_EQ(r.type(u'a', l.max - 1), Typing::kPass);
    EXPECT_EQ(r.type(u'a', l.max), Typing::kRefuse);
    EXPECT_EQ(r.type(kBackspace, l.max), Typing::kPass);
  }
}

}  // namespace
}  // namespace rz::applet
