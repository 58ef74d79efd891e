// Where the window system takes its font files from: RZ_FONT_DIR's folder
// first, then the file wherever fontconfig has it, then the DejaVu folder.
// fontconfig reads its configuration once per process; each test runs in a
// process of its own (one ctest entry per test), so FONTCONFIG_FILE set at a
// test's start is the configuration that test sees.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ui/paint/font_lookup.h"
#include "tests/support/temp_device_root.h"

namespace rz::ui::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFace = "DejaVuSansCondensed.ttf";

// A fontconfig configuration that knows exactly one folder of fonts, with a
// copy of the dialog face in it (a machine whose fonts live elsewhere).
class FontFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = root_.path() / "fonts";
    fs::create_directories(fonts_);
    fs::copy_file(fs::path(kDejaVuDir) / kFace, fonts_ / kFace);
    const fs::path config = root_.path() / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts_.string()
                          << "</dir>\n  <cachedir>" << (root_.path() / "cache").string()
                          << "</cachedir>\n</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("FONTCONFIG_FILE"); }

  rz::testing::TempDeviceRoot root_;
  fs::path fonts_;
};

TEST_F(FontFolder, FontconfigFindsTheFaceOutsideTheDejaVuFolder) {
  EXPECT_EQ(locate_font_file(kFace, nullptr), (fonts_ / kFace).string());
  EXPECT_EQ(locate_font_file(kFace, ""), (fonts_ / kFace).string());
}

TEST_F(FontFolder, TheFontFolderVariableWins) {
  EXPECT_EQ(locate_font_file(kFace, "/opt/fonts"), std::string("/opt/fonts/") + kFace);
}

TEST_F(FontFolder, AFileFontconfigDoesNotKnowIsLookedForInTheDejaVuFolder) {
  EXPECT_EQ(locate_font_file("DejaVuSansMono.ttf", nullptr),
            std::string(kDejaVuDir) + "/DejaVuSansMono.ttf");
}

}  // namespace
}  // namespace rz::ui::detail
