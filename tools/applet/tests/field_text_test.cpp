// One entry field's text as characters arrive: what each kind takes, its
// length limit, backspace, and a key field that never shows what it holds.

#include "tools/applet/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace rz::applet {
namespace {

// One row of the table. For a key only the length of start counts, and text stays empty until
// something is typed, since the stored characters are not known to the field.
struct Case {
  const char* name;
  FieldKind kind;
  std::u16string start;  // assigned text (keys: its length as stored)
  std::u16string typed;
  std::u16string text;  // what the field holds afterwards
  std::u16string shown;
  bool edited;
};

TEST(FieldTextTest, TypingIntoEachKindOfField) {
  const std::u16string long_name(300, u'n');
  // No dialog is involved here, so a Tab is just another control character to drop: a, Tab, b,
  // DEL, c, CR, d leaves "abcd". The 300-character name must keep its first 255 characters, so
  // later ones are refused and do not push out earlier ones.
  const Case kCases[] = {
      {"name takes any printable character", FieldKind::kProfileName, u"", u"Caf\u00e9 \u00fc",
       u"Caf\u00e9 \u00fc", u"Caf\u00e9 \u00fc", true},
      {"name drops control characters", FieldKind::kProfileName, u"", u"a\tb\u007fc\rd", u"abcd",
       u"abcd", true},
      {"name stops at 255", FieldKind::kProfileName, u"", long_name, long_name.substr(0, 255),
       long_name.substr(0, 255), true},
      {"backspace edits an assigned name", FieldKind::kProfileName, u"Lab", u"\bb\bOffice",
       u"LaOffice", u"LaOffice", true},
      {"backspace on nothing changes nothing", FieldKind::kProfileName, u"", u"\b", u"", u"",
       false},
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
      {"a refused character keeps the stored key", FieldKind::kKey, u"01234", u"\u00e9", u"",
       u"*****", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FieldText f(c.kind);
    // A stored key is given by length alone, so its characters never enter the field.
    if (c.kind == FieldKind::kKey) {
      f.assign_stored_key(c.start.size());
    } else {
      f.assign(c.start);
    }
    // The result of type is ignored here; TypeSaysWhetherTheTextChanged covers it.
    for (char16_t ch : c.typed) f.type(ch);
    EXPECT_EQ(f.text(), c.text);
    EXPECT_EQ(f.shown(), c.shown);
    EXPECT_EQ(f.edited(), c.edited);
  }
}

// True means the text changed, not that the key was valid: the first backspace removes the "a",
// the second finds an empty field and returns false.
TEST(FieldTextTest, TypeSaysWhetherTheTextChanged) {
  FieldText f(FieldKind::kNetworkName);
  EXPECT_TRUE(f.type(u'a'));
  EXPECT_FALSE(f.type(u'\u00e9'));
  EXPECT_TRUE(f.type(u'\b'));
  EXPECT_FALSE(f.type(u'\b'));
}

// Covers both kinds of content: a stored length of 13 is set, then replaced by typed characters.
// After wipe the field must look new, with the edited flag cleared too.
TEST(FieldTextTest, WipeForgetsEverything) {
  FieldText f(FieldKind::kKey);
  f.assign_stored_key(13);
  for (char16_t ch : std::u16string(u"secret")) f.type(ch);
  f.wipe();
  EXPECT_EQ(f.text(), u"");
  EXPECT_EQ(f.shown(), u"");
  EXPECT_FALSE(f.edited());
}

}  // namespace
}  // namespace rz::applet
