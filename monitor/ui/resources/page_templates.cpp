// The status page's two layouts: 101 (portrait) and 123 (landscape). The
// controls and their rectangles (dialog units) are the program's; the page
// fills the texts and shows the pictures as the card's state comes in.

#include "monitor/ui/resources/page_templates.h"

#include "monitor/ui/resources/ids.h"

namespace rz::monitor {
namespace {

using rz::ui::ControlTemplate;
using rz::ui::DialogTemplate;
using rz::ui::kStaticId;
using rz::ui::WindowKind;
namespace style = rz::ui::style;

constexpr std::uint32_t kShown = style::kVisible;
// No style bits at all: the control exists and can be found by its id, but stays unseen until it
// is shown.
constexpr std::uint32_t kHidden = 0;
// Adds notification to a visible text, so that a click on it can reach the page. The landscape
// layout uses kNotify alone for the same control, which keeps it hidden.
constexpr std::uint32_t kLink = style::kVisible | style::kNotify;

// Rectangles are x, y, width, height. Labels start at x 13 and their values at x 72; the AP value
// is the widest and ends at 72 + 135 = 207, just inside the 209 units of the page. The wave boxes
// overlap (38 to 58, 45 to 65, 56 to 76), and the two partner pictures lie almost on top of each
// other at x 82 and 83. A text such as "#103" names an icon by its number in ids.h, so a changed
// icon id must be changed here too. The first laptop has no id of its own and is not meant to be
// looked up.
constexpr ControlTemplate kPortraitControls[] = {
    {WindowKind::kIcon, kStaticId, u"#103", {13, 19, 20, 20}, kShown},
    {WindowKind::kIcon, page::kWave1, u"#126", {38, 19, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kWave2, u"#124", {45, 19, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kWave3, u"#124", {56, 19, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kPartnerAp, u"#128", {82, 19, 16, 16}, kShown},
    {WindowKind::kIcon, page::kPartnerStation, u"#103", {83, 19, 16, 16}, kShown},
    {WindowKind::kStatic, page::kHeading, u"Client:", {3, 3, 31, 10}, kShown},
    {WindowKind::kStatic, page::kDriverStatus, u"Client Status", {39, 3, 95, 9}, kShown},
    {WindowKind::kLine, page::kTopLine, u"", {0, 14, 209, 1}, kShown},
    {WindowKind::kStatic, page::kNetworkLabel, u"Network:", {13, 53, 40, 10}, kShown},
    {WindowKind::kStatic, page::kNetwork, u"Network", {72, 53, 80, 10}, kShown},
    {WindowKind::kStatic, page::kConnectionLabel, u"Connection:", {13, 63, 50, 10}, kShown},
    {WindowKind::kStatic, page::kConnection, u"", {72, 63, 70, 10}, kShown},
    {WindowKind::kStatic, page::kApLabel, u"AP:", {13, 72, 40, 10}, kShown},
    {WindowKind::kStatic, page::kAp, u"AP", {72, 72, 135, 10}, kShown},
    {WindowKind::kStatic, page::kChannelLabel, u"Channel:", {13, 81, 40, 10}, kShown},
    {WindowKind::kStatic, page::kChannel, u"Channel", {72, 81, 70, 10}, kShown},
    {WindowKind::kStatic, page::kEncryptionLabel, u"Encryption:", {13, 91, 50, 10}, kShown},
    {WindowKind::kStatic, page::kEncryption, u"Encryption", {72, 91, 70, 10}, kShown},
    {WindowKind::kLine, page::kBottomLine, u"", {0, 139, 209, 1}, kShown},
    {WindowKind::kStatic, page::kHint, u"To change your wireless profile, go to the", {3, 144, 160, 9}, kShown},
    {WindowKind::kStatic, page::kEditLink, u"Edit Wireless Profiles", {4, 152, 73, 10}, kLink},
};

// In the landscape layout the hint, its link and the lower line are there
// but hidden: the menu offers the same command.
constexpr ControlTemplate kLandscapeControls[] = {
    {WindowKind::kIcon, kStaticId, u"#103", {5, 41, 20, 20}, kShown},
    {WindowKind::kIcon, page::kWave1, u"#126", {25, 41, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kWave2, u"#124", {33, 41, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kWave3, u"#124", {41, 41, 20, 20}, kHidden},
    {WindowKind::kIcon, page::kPartnerAp, u"#128", {64, 41, 20, 20}, kShown},
    {WindowKind::kIcon, page::kPartnerStation, u"#103", {62, 41, 20, 20}, kShown},
    {WindowKind::kStatic, page::kHeading, u"Client:", {7, 19, 58, 13}, kShown},
    {WindowKind::kStatic, page::kDriverStatus, u"Client Status", {100, 19, 135, 13}, kShown},
    {WindowKind::kLine, page::kTopLine, u"", {7, 36, 76, 1}, kShown},
    {WindowKind::kStatic, page::kNetworkLabel, u"Network:", {100, 40, 40, 10}, kShown},
    {WindowKind::kStatic, page::kNetwork, u"Network", {166, 40, 80, 10}, kShown},
    {WindowKind::kStatic, page::kConnectionLabel, u"Connection:", {100, 50, 50, 10}, kShown},
    {WindowKind::kStatic, page::kConnection, u"", {166, 50, 70, 10}, kShown},
    {WindowKind::kStatic, page::kApLabel, u"AP:", {100, 59, 40, 10}, kShown},
    {WindowKind::kStatic, page::kAp, u"AP", {166, 59, 70, 10}, kShown},
    {WindowKind::kStatic, page::kChannelLabel, u"Channel:", {100, 68, 40, 10}, kShown},
    {WindowKind::kStatic, page::kChannel, u"Channel", {166, 68, 70, 10}, kShown},
    {WindowKind::kStatic, page::kEncryptionLabel, u"Encryption:", {100, 76, 50, 10}, kShown},
    {WindowKind::kStatic, page::kEncryption, u"Encryption", {166, 76, 70, 10}, kShown},
    {WindowKind::kLine, page::kBottomLine, u"", {5, 69, 57, 8}, kHidden},
    {WindowKind::kStatic, page::kHint, u"To change your wireless profile, go to the", {7, 67, 34, 9}, kHidden},
    {WindowKind::kStatic, page::kEditLink, u"Edit Wireless Profiles", {3, 67, 95, 10},
     style::kNotify},
};

// No caption: the page carries its own heading, and without the shell its
// command bar serves as the caption to drag it by.
constexpr DialogTemplate kPortrait{{0, 0, 209, 178}, u"", style::kBorder, u"MS Shell Dlg", 8,
                                   kPortraitControls};
// Both layouts hold the same control ids, so code that fills the page by id works with either; a
// control added to one belongs in the other as well. Here the pictures stay on the left, up to x
// 84, and the texts stand beside them: labels at x 100, values at x 166. The widest value ends at
// 166 + 80 = 246 of 248 units, and the last row at 76 + 10 = 86 of 93.
constexpr DialogTemplate kLandscape{{0, 0, 248, 93}, u"", style::kBorder, u"MS Shell Dlg", 8,
                                    kLandscapeControls};

// The entries point at the two layouts instead of copying them, so the layouts must outlive the
// table; as constants at namespace scope they do.
constexpr rz::ui::TemplateResource kTemplates[] = {
    {kPortraitPage, &kPortrait},
    {kLandscapePage, &kLandscape},
};

}  // namespace

// Hands out a view of the constant table; program_resources.cpp copies its entries when it joins
// them with the tools' templates.
std::span<const rz::ui::TemplateResource> page_templates() { return kTemplates; }

}  // namespace rz::monitor
