// Every picture in docs/ is what the code renders now: scripts/
// render_pictures.sh renders them all into a scratch folder, and each is
// compared pixel by pixel with the committed one (PNG encodings may differ;
// the decoded pixels may not). To update the committed pictures after a
// change that is meant to show: scripts/render_pictures.sh BUILD_DIR docs
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/png.h"
#include "tests/docs/picture_diff.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace {

namespace fs = std::filesystem;
using rz::docs::compare_pictures;
using rz::ui::Bitmap;
using rz::ui::Color;

// Pictures of what happens on the real clock, which no run repeats to the
// pixel: only their size is compared.
struct RealClockPicture {
  // The bare file name, without "docs/", as the lookup gets it.
  const char* name;
  // Quoted in the failure message when the sizes differ.
  const char* why;
};
constexpr RealClockPicture kRealClockPictures[] = {
    {"rzctl-survey.png", "its title is the survey's start time and its samples are taken on the real clock"},
};

// Null means that the picture is held to the full pixel comparison.
const RealClockPicture* real_clock_picture(const std::string& name) {
  for (const RealClockPicture& p : kRealClockPictures) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

TEST(PictureDiff, CountsThePixelsThatDiffer) {
  Bitmap a(4, 3, Color{1, 2, 3, 255});
  Bitmap b = a;
  EXPECT_EQ(compare_pictures(a, b).differing, 0);
  EXPECT_EQ(rz::docs::describe(compare_pictures(a, b), a, b), "");
  // One pixel differs in alpha alone and the other in red alone, so a single channel is enough to
  // count: 2 in total, with (2, 1) first because row 1 comes before row 2.
  b.set_pixel(2, 1, Color{1, 2, 3, 254});
  b.set_pixel(3, 2, Color{0, 2, 3, 255});
  const auto d = compare_pictures(a, b);
  EXPECT_EQ(d.differing, 2);
  EXPECT_EQ(rz::docs::describe(d, a, b), "2 pixels differ, the first at (2, 1)");
  // With unequal sizes the description gives the two sizes in place of a pixel count.
  const Bitmap c(4, 4);
  EXPECT_EQ(rz::docs::describe(compare_pictures(a, c), a, c), "4x3 against 4x4");
}

// Checks both directions: each committed picture must have a matching rendering, and each
// rendering must have a committed picture. Problems with single pictures are non-fatal, so one run
// reports them all.
TEST(DocPictures, MatchWhatTheCodeRendersNow) {
  rz::testing::TempDeviceRoot scratch;
  const fs::path rendered = scratch / "pictures";
  const rz::testing::RunResult r = rz::testing::run_program(
      {"/bin/sh", std::string(RZ_SOURCE_DIR) + "/scripts/render_pictures.sh", std::string(RZ_BIN_DIR) + "/..",
       rendered.string()},
      std::chrono::seconds(110));
  // Fatal, because without renderings every picture would be reported as missing and hide the
  // script's own output.
  ASSERT_EQ(r.code, 0) << "scripts/render_pictures.sh failed:\n" << r.out << r.err;

  std::vector<fs::path> committed;
  for (const auto& e : fs::directory_iterator(fs::path(RZ_SOURCE_DIR) / "docs")) {
    if (e.path().extension() == ".png") committed.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the failures in the same order from run to run.
  std::sort(committed.begin(), committed.end());
  // An empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(committed.empty());
  for (const fs::path& doc : committed) {
    const std::string name = "docs/" + doc.filename().string();
    const fs::path now = rendered / doc.filename();
    if (!fs::exists(now)) {
      ADD_FAILURE() << name << ": scripts/render_pictures.sh does not render it";
      continue;
    }
    const rz::Result<Bitmap> a = rz::ui::read_png(doc);
    if (!a) {
      ADD_FAILURE() << name << ": " << a.message();
      continue;
    }
    const rz::Result<Bitmap> b = rz::ui::read_png(now);
    if (!b) {
      ADD_FAILURE() << name << ": " << b.message();
      continue;
    }
    // Both files must still exist and decode, since this exemption comes after those checks; it
    // lifts only the pixel comparison.
    if (const RealClockPicture* p = real_clock_picture(doc.filename().string())) {
      EXPECT_TRUE(a->width() == b->width() && a->height() == b->height())
          << name << " (size only: " << p->why << "): " << rz::docs::describe(compare_pictures(*a, *b), *a, *b);
      continue;
    }
    // The description is empty for equal pictures, so one string serves as both the verdict and
    // the explanation.
    const std::string diff = rz::docs::describe(compare_pictures(*a, *b), *a, *b);
    EXPECT_EQ(diff, "") << name << " differs from what the code renders now (" << diff
                        << "); with RZ_KEEP_PICTURES=1 the new renderings stay in "
                        << (fs::temp_directory_path() / "rz-rendered-pictures").string()
                        << "; if the change is meant, re-render: scripts/render_pictures.sh BUILD_DIR docs";
  }
  // The loop above starts from the committed files and cannot notice a rendering that has no
  // counterpart there.
  for (const auto& e : fs::directory_iterator(rendered)) {
    if (!fs::exists(fs::path(RZ_SOURCE_DIR) / "docs" / e.path().filename())) {
      ADD_FAILURE() << e.path().filename().string() << " is rendered but not committed in docs/";
    }
  }
  // Must happen before the test returns, while the scratch folder still exists. The earlier copy
  // is removed first, so pictures that are no longer rendered do not linger among the new ones.
  if (std::getenv("RZ_KEEP_PICTURES")) {
    const fs::path kept = fs::temp_directory_path() / "rz-rendered-pictures";
    fs::remove_all(kept);
    fs::copy(rendered, kept);
    std::printf("rendered pictures kept in %s\n", kept.c_str());
  }
}

}  // namespace
