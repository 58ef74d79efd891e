/*
 * Holds the editor's dialogs as constant tables, built at compile time by small helper functions.
 * The helpers take the row and column a layout is thought out in and add the offsets each kind of
 * control needs to line up with its label. The list and settings dialogs have two tables with the
 * same control ids, so the dialog code works with either; wide_screen decides which one a caller
 * asks for. The dialogs refer to the control arrays without copying them, so these have to stay at
 * namespace scope.
 */
#include "tools/applet/templates.h"

#include "platform/ui/screen.h"
#include "tools/applet/profile_settings.h"

namespace rz::applet {
namespace {

using rz::ui::ControlTemplate;
using rz::ui::DialogTemplate;
using rz::ui::kStaticId;
using rz::ui::WindowKind;
namespace style = rz::ui::style;

constexpr std::uint32_t kShown = style::kVisible;
constexpr std::uint32_t kFrame = style::kCaption | style::kSysMenu | style::kCenter;

// A label, an entry field (a key field shows stars) or a drop-down list, a
// push button.
constexpr ControlTemplate label(std::u16string_view text, int x, int y, int w) {
  return {WindowKind::kStatic, kStaticId, text, {x, y + 1, w, 8}, kShown};
}
// Widens the box around the given text area: field(kName, 62, 5, 141) becomes x 60, y 4, width
// 144, height 11. The ids from kKey1 to kKey1 + 3 (1111 to 1114) get the password style, so a key
// field needs no flag of its own.
constexpr ControlTemplate field(int id, int x, int y, int w) {
  const bool key = id >= ids::kKey1 && id < ids::kKey1 + kKeyCount;
  return {WindowKind::kEdit, id, u"", {x - 2, y - 1, w + 3, 11}, kShown | (key ? style::kPassword : 0)};
}
// The height covers the opened list, not just the closed box: 10 for the box and 8 for each item,
// so 2 items give 26 and kMaxList gives 58. Longer lists scroll.
constexpr ControlTemplate list(int id, int x, int y, int w, int items) {
  return {WindowKind::kComboBox, id, u"", {x, y - 1, w, 10 + 8 * items}, kShown | style::kVScroll};
}
constexpr ControlTemplate button(int id, std::u16string_view text, int x, int y, int w,
                                 std::uint32_t extra = 0) {
  return {WindowKind::kButton, id, text, {x, y, w, 14}, kShown | extra};
}

// Without the notify style the list box would not report the double click that opens a profile for
// editing.
constexpr ControlTemplate profile_list(int x, int y, int w, int h) {
  return {WindowKind::kListBox, ids::kProfileList, u"", {x, y, w, h},
          kShown | style::kNotify | style::kVScroll};
}
// Has an id of its own, unlike the plain labels, because its text is replaced while the dialog
// runs.
constexpr ControlTemplate status_line(int x, int y, int w) {
  return {WindowKind::kStatic, ids::kStatus, u"", {x, y, w, 8}, kShown};
}
// The caption and the controls are held as views, so both must outlive the template. The position
// 0, 0 is a placeholder for the centring style in kFrame.
constexpr DialogTemplate dialog(int w, int h, std::u16string_view caption,
                                std::span<const ControlTemplate> controls) {
  return {{0, 0, w, h}, caption, kFrame, u"MS Shell Dlg", 8, controls};
}

constexpr int kMaxList = 6;  // items an open drop-down list shows at once

// Rows of the layouts: one label and its field or list per row.
// clang-format off

// ---- Wireless Profiles -----------------------------------------------------

constexpr ControlTemplate kProfilesNarrow[] = {
    label(u"Profiles:", 4, 3, 120),
    profile_list(4, 14, 201, 98),
    button(ids::kNew, u"&New...", 4, 116, 48),
    button(ids::kEdit, u"&Edit...", 55, 116, 48),
    button(ids::kRename, u"&Rename...", 106, 116, 48),
    button(ids::kDelete, u"&Delete", 157, 116, 48),
    button(ids::kActivate, u"&Make Active", 4, 134, 74),
    button(rz::ui::kIdCancel, u"Close", 157, 134, 48),
    status_line(4, 153, 201),
};
// The size is the extent of the controls plus a margin of 4: the right-hand buttons end at 157 +
// 48 = 205 and the status line at 153 + 8 = 161. Moving a control at the edge means changing these
// numbers as well.
constexpr DialogTemplate kProfilesNarrowDialog = dialog(209, 165, kProfilesCaption, kProfilesNarrow);

constexpr ControlTemplate kProfilesWide[] = {
    label(u"Profiles:", 4, 3, 120),
    profile_list(4, 14, 230, 90),
    status_line(4, 108, 230),
    button(ids::kNew, u"&New...", 240, 14, 74),
    button(ids::kEdit, u"&Edit...", 240, 31, 74),
    button(ids::kRename, u"&Rename...", 240, 48, 74),
    button(ids::kDelete, u"&Delete", 240, 65, 74),
    button(ids::kActivate, u"&Make Active", 240, 82, 74),
    button(rz::ui::kIdCancel, u"Close", 240, 104, 74),
};
// Saves height by putting the buttons in a column beside the list: 122 units against 165 in the
// narrow layout. Close ends at 104 + 14 = 118, again 4 short of the edge.
constexpr DialogTemplate kProfilesWideDialog = dialog(318, 122, kProfilesCaption, kProfilesWide);

// ---- Profile Settings ------------------------------------------------------

constexpr ControlTemplate kSettingsNarrow[] = {
    label(u"Name:", 4, 5, 54),          field(ids::kName, 62, 5, 141),
    label(u"Join network:", 4, 19, 54), field(ids::kJoinNetwork, 62, 19, 141),
    label(u"Own network:", 4, 33, 54),  field(ids::kOwnNetwork, 62, 33, 141),
    label(u"Network type:", 4, 47, 54), list(ids::kNetworkType, 59, 47, 72, 2),
    label(u"Channel:", 136, 47, 33),    list(ids::kChannel, 170, 47, 36, kMaxList),
    label(u"Power saving:", 4, 61, 54), list(ids::kPowerSaving, 59, 61, 40, 2),
    {WindowKind::kLine, kStaticId, u"", {4, 77, 201, 1}, kShown},
    label(u"Encryption:", 4, 82, 54),   list(ids::kEncryption, 59, 82, 40, 2),
    label(u"Keys typed as:", 107, 82, 52), list(ids::kKeyForm, 160, 82, 46, 2),
    label(u"Key 1:", 4, 96, 54),        field(ids::kKey1, 62, 96, 141),
    label(u"Key 2:", 4, 110, 54),       field(ids::kKey1 + 1, 62, 110, 141),
    label(u"Key 3:", 4, 124, 54),       field(ids::kKey1 + 2, 62, 124, 141),
    label(u"Key 4:", 4, 138, 54),       field(ids::kKey1 + 3, 62, 138, 141),
    label(u"Send with:", 4, 152, 54),   list(ids::kSendKey, 59, 152, 46, 4),
    button(rz::ui::kIdOk, u"Save", 107, 170, 48, style::kDefault),
    button(rz::ui::kIdCancel, u"Cancel", 158, 170, 48),
};
// Everything is in one column, so the buttons end at 170 + 14 = 184 of 188.
constexpr DialogTemplate kSettingsNarrowDialog = dialog(209, 188, kSettingsCaption, kSettingsNarrow);

// The same controls as the narrow layout, with encryption and keys moved to a second column from x
// = 200. The id sets of the two tables must stay equal, because init and collect look up each
// control whichever layout is showing.
constexpr ControlTemplate kSettingsWide[] = {
    label(u"Name:", 4, 5, 54),          field(ids::kName, 62, 5, 126),
    label(u"Join network:", 4, 19, 54), field(ids::kJoinNetwork, 62, 19, 126),
    label(u"Own network:", 4, 33, 54),  field(ids::kOwnNetwork, 62, 33, 126),
    label(u"Network type:", 4, 47, 54), list(ids::kNetworkType, 59, 47, 72, 2),
    label(u"Channel:", 4, 61, 54),      list(ids::kChannel, 59, 61, 38, kMaxList),
    label(u"Power saving:", 4, 75, 54), list(ids::kPowerSaving, 59, 75, 40, 2),
    label(u"Encryption:", 200, 5, 54),  list(ids::kEncryption, 255, 5, 40, 2),
    label(u"Keys typed as:", 200, 19, 54), list(ids::kKeyForm, 255, 19, 46, 2),
    label(u"Key 1:", 200, 33, 54),      field(ids::kKey1, 258, 33, 137),
    label(u"Key 2:", 200, 47, 54),      field(ids::kKey1 + 1, 258, 47, 137),
    label(u"Key 3:", 200, 61, 54),      field(ids::kKey1 + 2, 258, 61, 137),
    label(u"Key 4:", 200, 75, 54),      field(ids::kKey1 + 3, 258, 75, 137),
    label(u"Send with:", 200, 89, 54),  list(ids::kSendKey, 255, 89, 46, 4),
    button(rz::ui::kIdOk, u"Save", 296, 108, 48, style::kDefault),
    button(rz::ui::kIdCancel, u"Cancel", 348, 108, 48),
};
// The key fields end at 256 + 140 = 396 and the buttons at 108 + 14 = 122.
constexpr DialogTemplate kSettingsWideDialog = dialog(400, 126, kSettingsCaption, kSettingsWide);

// ---- Rename Profile --------------------------------------------------------

constexpr ControlTemplate kRename[] = {
    label(u"New name:", 4, 7, 40),
    field(ids::kNewName, 48, 7, 127),
    button(rz::ui::kIdOk, u"OK", 76, 26, 48, style::kDefault),
    button(rz::ui::kIdCancel, u"Cancel", 127, 26, 48),
};
// One layout serves both screen classes: at 179 by 45 it is smaller than either layout of the
// other dialogs.
constexpr DialogTemplate kRenameDialog = dialog(179, 45, kRenameCaption, kRename);

// clang-format on

}  // namespace

const DialogTemplate& profiles_template(bool wide) {
  return wide ? kProfilesWideDialog : kProfilesNarrowDialog;
}
const DialogTemplate& settings_template(bool wide) {
  return wide ? kSettingsWideDialog : kSettingsNarrowDialog;
}
const DialogTemplate& rename_template() { return kRenameDialog; }

// The comparison is strict, so a screen of exactly 400 still gets the narrow layouts; 240 is
// narrow and 640 is wide.
bool wide_screen() { return rz::ui::screen_size().width > 400; }

}  // namespace rz::applet
