// The profile editor applet end to end, driven through rzui: a profile for
// the default scenario's second network made and activated until the card
// joins it, keys never shown back, rename and delete, what cannot be saved,
// and both screen classes.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/scenario_ids.h"
#include "tools/applet/templates.h"
#include "tools/applet/tests/applet_fixture.h"

namespace rz::applet::testing {
namespace {

using namespace rz::testing::scenario;

namespace fs = std::filesystem;
using namespace rz::setup::testing;

// Both strings carry their length, so the search passes over zero bytes in a database image or in
// UTF-16 text. An empty needle is found in everything.
bool contains_bytes(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Puts a zero byte after each character, which is UTF-16 little-endian for ASCII input only: "01"
// becomes the bytes 30 00 31 00.
std::string utf16le(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// A file that cannot be opened reads as an empty string, without an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(AppletTest, AProfileForHarborMadeActiveTakesTheCardThere) {
  // A fatal assertion inside a helper ends only that helper; this wrapper ends the test as well,
  // so nothing below runs on a half-started setup.
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  ASSERT_NO_FATAL_FAILURE(start_host());
  EXPECT_EQ(rows(profiles_, ids::kProfileList), std::vector<std::string>{"Default  (active)"});

  // Five characters is one of the two key lengths the editor takes as ASCII (5 or 13).
  ASSERT_NO_FATAL_FAILURE(create_profile("Harbor", kEncryptedNetwork, "harbr"));
  EXPECT_EQ(rows(profiles_, ids::kProfileList),
            (std::vector<std::string>{"Default  (active)", "Harbor"}));

  ASSERT_TRUE(ui_select(profiles_, ids::kProfileList, row_of("Harbor")));
  ASSERT_TRUE(ui_click(profiles_, ids::kActivate));
  EXPECT_TRUE(wait_for_text(profiles_, ids::kStatus, "\"Harbor\" is now active.", 10s));
  EXPECT_EQ(rows(profiles_, ids::kProfileList),
            (std::vector<std::string>{"Default", "Harbor  (active)"}));

  card({"advance", "2000"});
  const std::string status = card({"status"});
  EXPECT_TRUE(contains_bytes(status, "network: \"Harbor\"")) << status;
  EXPECT_TRUE(contains_bytes(status, "encryption: on")) << status;

  // Closing the list ends the editor's run, and its 0 comes back through ZPConfigure into the line
  // the host prints.
  ASSERT_TRUE(ui_click(profiles_, rz::ui::kIdCancel));
  EXPECT_EQ(host_.wait(5s), std::optional<int>(0)) << host_.errors();
  EXPECT_EQ(host_.output(), "ZPConfigure returned 0\n");
}

TEST_F(AppletTest, KeysAreTypedButNeverShownBack) {
  ASSERT_NO_FATAL_FAILURE(start_host());
  ASSERT_TRUE(ui_click(profiles_, ids::kNew));
  std::optional<std::string> settings = wait_for_window(kSettings, 5s);
  ASSERT_TRUE(settings);
  type_into(*settings, ids::kName, "Harbor");
  ASSERT_TRUE(ui_select(*settings, ids::kEncryption, 1));
  // Row 1 is Hex, so the ten digits typed next stand for a key of 5 bytes.
  ASSERT_TRUE(ui_select(*settings, ids::kKeyForm, 1));
  type_into(*settings, ids::kKey1 + 2, "0123456789");
  // Rows count from 0: row 2 is "Key 3", the same key as the field kKey1 + 2 filled above.
  ASSERT_TRUE(ui_select(*settings, ids::kSendKey, 2));
  EXPECT_EQ(control_text(*settings, ids::kKey1 + 2), "**********");
  ASSERT_TRUE(ui_click(*settings, rz::ui::kIdOk));
  ASSERT_TRUE(wait_until_gone(kSettings, 5s));

  // Opened again: the key by its length only, in the form it was typed.
  ASSERT_TRUE(ui_select(profiles_, ids::kProfileList, row_of("Harbor")));
  ASSERT_TRUE(ui_click(profiles_, ids::kEdit));
  settings = wait_for_window(kSettings, 5s);
  ASSERT_TRUE(settings);
  // The ten stars now come from the stored length alone; nothing has been typed into this dialog.
  EXPECT_EQ(control_text(*settings, ids::kKey1 + 2), "**********");
  // A control that is not found becomes a null value here, so the comparison fails instead of
  // reading an empty optional.
  EXPECT_EQ(ui_control(*settings, ids::kKey1 + 2).value_or(Json())["password"], true);
  EXPECT_EQ(control_text(*settings, ids::kKey1), "");
  EXPECT_EQ(ui_control(*settings, ids::kKeyForm).value_or(Json())["selection"], 1);
  EXPECT_EQ(ui_control(*settings, ids::kSendKey).value_or(Json())["selection"], 2);
  EXPECT_EQ(ui_control(*settings, ids::kEncryption).value_or(Json())["selection"], 1);
  // Looks through the controls of each open window, the profile list behind the settings included.
  for (const Json& w : ui_windows()) {
    EXPECT_FALSE(contains_bytes(Json(ui_controls(w.value("handle", ""))).dump(), "0123456789"))
        << w.dump();
  }
  ASSERT_TRUE(ui_click(*settings, rz::ui::kIdCancel));
  ASSERT_TRUE(wait_until_gone(kSettings, 5s));

  // SQLite can hold recent writes in the -wal file until a checkpoint moves them into the
  // database, so the main file alone could miss the saved profile.
  const std::string registry =
      slurp(root_.path() / "registry.db") + slurp(root_.path() / "registry.db-wal");
  EXPECT_FALSE(contains_bytes(registry, "0123456789"));
  // Text stored as 16-bit characters has a zero after each digit, which the plain search above
  // would not match.
  EXPECT_FALSE(contains_bytes(registry, utf16le("0123456789")));
}

TEST_F(AppletTest, RenameAndDeleteLeaveNoTrace) {
  ASSERT_NO_FATAL_FAILURE(start_host());
  ASSERT_NO_FATAL_FAILURE(create_profile("Lab", kNetwork, ""));
  ASSERT_TRUE(ui_select(profiles_, ids::kProfileList, row_of("Lab")));
  ASSERT_TRUE(ui_click(profiles_, ids::kRename));
  const std::optional<std::string> rename = wait_for_window("Rename Profile", 5s);
  ASSERT_TRUE(rename);
  EXPECT_EQ(control_text(*rename, ids::kNewName), "Lab");
  // The field opens with "Lab" in it; three backspaces empty it, or the new name would be added to
  // the old one.
  type_into(*rename, ids::kNewName, "\b\b\bOffice");
  ASSERT_TRUE(ui_click(*rename, rz::ui::kIdOk));
  ASSERT_TRUE(wait_until_gone("Rename Profile", 5s));
  EXPECT_EQ(rows(profiles_, ids::kProfileList),
            (std::vector<std::string>{"Default  (active)", "Office"}));

  // The library keeps a deleted profile as its current one; a profile made
  // next must not bring it back under the name "CONFIG DELETED".
  ASSERT_TRUE(ui_select(profiles_, ids::kProfileList, row_of("Office")));
  ASSERT_TRUE(ui_click(profiles_, ids::kDelete));
  EXPECT_EQ(rows(profiles_, ids::kProfileList), std::vector<std::string>{"Default  (active)"});
  ASSERT_NO_FATAL_FAILURE(create_profile("Fresh", "", ""));
  EXPECT_EQ(rows(profiles_, ids::kProfileList),
            (std::vector<std::string>{"Default  (active)", "Fresh"}));
}

TEST_F(AppletTest, WhatCannotBeSavedIsExplained) {
  struct Case {
    const char* name;
    const char* profile;
    bool encryption;
    const char* key;
    const char* says;
  };
  // Each case leaves one thing wrong: the first has encryption off and lacks only the name, the
  // others have a name and fail on the key. "harbor" has 6 characters, neither 5 nor 13.
  constexpr Case kCases[] = {
      {"no name", "", false, "", "Give the profile a name."},
      {"encryption without a key", "Harbor", true, "",
       "Type the key used for sending (Key 1), or switch encryption off."},
      {"a key of six characters", "Harbor", true, "harbor",
       "Key 1 is not a valid key. Type 5 or 13 characters, or as Hex 10 or 26 digits 0-9 and A-F."},
  };
  ASSERT_NO_FATAL_FAILURE(start_host());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ui_click(profiles_, ids::kNew));
    const std::optional<std::string> settings = wait_for_window(kSettings, 5s);
    ASSERT_TRUE(settings);
    type_into(*settings, ids::kName, c.profile);
    if (c.encryption) {
      ASSERT_TRUE(ui_select(*settings, ids::kEncryption, 1));
    }
    type_into(*settings, ids::kKey1, c.key);
    ASSERT_TRUE(ui_click(*settings, rz::ui::kIdOk));
    EXPECT_EQ(answer_box(*settings), c.says);
    // Answering the message box leaves the settings open, so they are cancelled before the next
    // case presses New; the list must then be unchanged.
    ASSERT_TRUE(ui_click(*settings, rz::ui::kIdCancel));
    ASSERT_TRUE(wait_until_gone(kSettings, 5s));
    EXPECT_EQ(rows(profiles_, ids::kProfileList), std::vector<std::string>{"Default  (active)"});
  }
}

TEST_F(AppletTest, BothDialogsFitTheScreenOfEitherClass) {
  for (const char* screen : {"240x320", "640x240"}) {
    SCOPED_TRACE(screen);
    ::setenv("RZ_SCREEN", screen, 1);
    // A child process gets its environment when it starts, so each screen size needs its own host,
    // started after RZ_SCREEN is set.
    ASSERT_NO_FATAL_FAILURE(start_host());
    ASSERT_TRUE(ui_click(profiles_, ids::kNew));
    ASSERT_TRUE(wait_for_window(kSettings, 5s));
    // atoi stops at the 'x': "240x320" gives width 240 and height 320 - 26 = 294, "640x240" gives
    // 640 and 214. Only the second is wider than 400 and gets the wide layouts.
    const int width = std::atoi(screen);
    const int height = std::atoi(std::strchr(screen, 'x') + 1) - 26;  // above the task bar
    // The settings are open over the profile list, so one pass measures both dialogs.
    for (const Json& w : ui_windows()) {
      if (w.value("kind", "") != "dialog") continue;
      const Json& r = w["rect"];
      EXPECT_GE(r[0].get<int>(), 0) << w.dump();
      EXPECT_GE(r[1].get<int>(), 0) << w.dump();
      EXPECT_LE(r[2].get<int>(), width) << w.dump();
      EXPECT_LE(r[3].get<int>(), height) << w.dump();
    }
    host_.stop();
  }
  ::unsetenv("RZ_SCREEN");
}

}  // namespace
}  // namespace rz::applet::testing
