#pragma once
// The editor's dialogs: control ids, and each dialog in a narrow layout
// (portrait screens) and a wide one (screens wider than 400 pixels, where
// the narrow one would not fit the height).

#include "platform/ui/dialog_template.h"

namespace rz::applet {

namespace ids {
// "Wireless Profiles"; Close is the cancel command (2).
inline constexpr int kProfileList = 1001;
inline constexpr int kNew = 1002;
inline constexpr int kEdit = 1003;
inline constexpr int kRename = 1004;
inline constexpr int kDelete = 1005;
inline constexpr int kActivate = 1006;
inline constexpr int kStatus = 1007;
// "Profile Settings"; Save is command 1, Cancel 2.
inline constexpr int kName = 1101;
inline constexpr int kJoinNetwork = 1102;
inline constexpr int kOwnNetwork = 1103;
inline constexpr int kNetworkType = 1104;
inline constexpr int kChannel = 1105;
inline constexpr int kPowerSaving = 1106;
inline constexpr int kEncryption = 1107;
inline constexpr int kKeyForm = 1108;
inline constexpr int kKey1 = 1111;  // to kKey1 + 3
inline constexpr int kSendKey = 1115;
// "Rename Profile"; OK is command 1, Cancel 2.
inline constexpr int kNewName = 1201;
}  // namespace ids

inline constexpr char16_t kProfilesCaption[] = u"Wireless Profiles";
inline constexpr char16_t kSettingsCaption[] = u"Profile Settings";
inline constexpr char16_t kRenameCaption[] = u"Rename Profile";

const rz::ui::DialogTemplate& profiles_template(bool wide);
const rz::ui::DialogTemplate& settings_template(bool wide);
const rz::ui::DialogTemplate& rename_template();

// Screens wider than this get the wide layouts.
bool wide_screen();

}  // namespace rz::applet
