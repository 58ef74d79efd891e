/*
 * Builds the device folder for a test, starts the emulator and the applet host on request, and
 * drives the applet's windows through rzui. SetUp only copies files, so a test starts the
 * processes itself. start_host leaves the editor's handle in profiles_, which create_profile and
 * row_of read, so they need it set first. Helpers with ASSERT checks return early only from
 * themselves; callers wrap them in ASSERT_NO_FATAL_FAILURE to stop too.
 */
#include "tools/applet/tests/applet_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "tools/applet/templates.h"

namespace rz::applet::testing {

namespace fs = std::filesystem;
using namespace rz::setup::testing;

void AppletTest::SetUp() {
  ::setenv("RZ_HEADLESS", "1", 1);
  install_applet();
}

void AppletTest::TearDown() {
  // The host goes first, so the applet does not outlive the emulator it talks to.
  host_.stop();
  emulator_.stop();
}

void AppletTest::install_applet() {
  fs::create_directories(root_.path() / "Windows");
  for (const char* f : {"RPZEB52.CPL", "librzapi.so.1"}) {
    fs::copy_file(fs::path(RZ_LIB_DIR) / f, root_.path() / "Windows" / f,
                  fs::copy_options::overwrite_existing);
  }
}

void AppletTest::start_emulator() {
  const rz::Status started = emulator_.start(root_.path(), {"--virtual-time", "--quiet"});
  ASSERT_TRUE(started.ok()) << started.message();
}

void AppletTest::start_host(const std::vector<std::string>& extra) {
  // Extra arguments follow the fixed ones, so a test can add --owner TITLE or another library
  // path.
  std::vector<std::string> argv = {std::string(RZ_BIN_DIR) + "/rz_applet_host", "--virtual-clock"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  ASSERT_TRUE(host_.start(argv));
  const std::optional<std::string> w = wait_for_window(kProfiles, 10s);
  ASSERT_TRUE(w) << host_.errors();
  profiles_ = *w;
}

std::string AppletTest::card(const std::vector<std::string>& args) {
  const rz::testing::RunResult r = rz::testing::EmulatorProcess::ctl(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return r.out;
}

void AppletTest::type_into(const std::string& w, int id, const std::string& text) {
  const UiRun r = rzui({"type", w, std::to_string(id), text});
  ASSERT_EQ(r.code, 0) << r.err;
}

std::vector<std::string> AppletTest::rows(const std::string& w, int id) {
  const std::optional<Json> c = ui_control(w, id);
  // A control that is not found and one without items both give an empty list, so a caller cannot
  // tell them apart from an empty list box.
  if (!c || !c->contains("items")) return {};
  return (*c)["items"].get<std::vector<std::string>>();
}

std::string AppletTest::answer_box(const std::string& owner) {
  const std::optional<std::string> box = wait_for_dialog(host_.pid(), 5s, owner);
  if (!box) {
    ADD_FAILURE() << "no message box";
    return "";
  }
  // The text is read before the click, because the click closes the box.
  const std::string text = control_text(*box, 0xFFFF).value_or("");
  EXPECT_TRUE(ui_click(*box, 1));
  EXPECT_TRUE(wait_until_closed(*box, 5s));
  return text;
}

void AppletTest::create_profile(const std::string& name, const std::string& join,
                                const std::string& key) {
  ASSERT_TRUE(ui_click(profiles_, ids::kNew));
  const std::optional<std::string> settings = wait_for_window(kSettings, 5s);
  ASSERT_TRUE(settings);
  type_into(*settings, ids::kName, name);
  type_into(*settings, ids::kJoinNetwork, join);
  // An empty key leaves the encryption choice and the key field as the dialog opened them.
  if (!key.empty()) {
    ASSERT_TRUE(ui_select(*settings, ids::kEncryption, 1));
    type_into(*settings, ids::kKey1, key);
  }
  ASSERT_TRUE(ui_click(*settings, rz::ui::kIdOk));
  ASSERT_TRUE(wait_until_gone(kSettings, 5s));
}

int AppletTest::row_of(const std::string& name) {
  const std::vector<std::string> r = rows(profiles_, ids::kProfileList);
  for (std::size_t i = 0; i < r.size(); ++i) {
    // The active profile's row carries a suffix: "Harbor" matches both "Harbor" and "Harbor
    // (active)". With no match the result is -1, which is no valid row.
    if (r[i] == name || r[i] == name + "  (active)") return static_cast<int>(i);
  }
  return -1;
}

}  // namespace rz::applet::testing
