// The status page's menus: 132 for the command bar (no shell), 148 for the
// shell's menu bar with the menu-bar record 148 that the shell reads.

#include "monitor/ui/resources/menus.h"

#include "monitor/ui/resources/ids.h"
#include "platform/ui/menu.h"

namespace rz::monitor {
namespace {

using rz::ui::MenuItemResource;
using rz::ui::PopupResource;
namespace menu_flag = rz::ui::menu_flag;

constexpr MenuItemResource kSeparator{u"", 0, menu_flag::kSeparator};

// The two toggles start out checked here, while the shell's copies start unchecked. Command ids
// are shared between both menus, so one handler can serve either.
constexpr MenuItemResource kBarTools[] = {
    {u"&Edit Wireless Profiles...", cmd::kEditProfiles, 0},
    {u"&Version Info...", cmd::kVersionInfo, 0},
    kSeparator,
    {u"&Load/Unload Automatically", cmd::kLoadUnload, menu_flag::kChecked},
    {u"&Suspend While Connected", cmd::kSuspend, menu_flag::kChecked},
    kSeparator,
    {u"E&xit", cmd::kExit, 0},
};
constexpr MenuItemResource kBarAdvanced[] = {
    {u"&Link Test...", cmd::kLinkTest, 0},
    {u"&Site Monitor...", cmd::kSiteMonitor, 0},
};
// The position of a pop-up in this list is its index in the menu bar.
constexpr PopupResource kBarPopups[] = {{u"&Tools", kBarTools}, {u"&Advanced", kBarAdvanced}};

// The shell's bar opens its pop-ups upwards from the bottom of the screen,
// so each lists its items in the reverse order.
constexpr MenuItemResource kShellTools[] = {
    {u"Exit", cmd::kExit, 0},
    kSeparator,
    {u"Suspend While Connected", cmd::kSuspend, 0},
    {u"Load/Unload Automatically", cmd::kLoadUnload, 0},
    kSeparator,
    {u"Version Info...", cmd::kVersionInfo, 0},
    {u"Edit Wireless Profiles...", cmd::kEditProfiles, 0},
};
constexpr MenuItemResource kShellAdvanced[] = {
    {u"Site Monitor...", cmd::kSiteMonitor, 0},
    {u"Link Test...", cmd::kLinkTest, 0},
};
// Keep Tools first and Advanced second: the last word of each button in kBarWords is 0 and 1, in
// the same order.
constexpr PopupResource kShellPopups[] = {{u"Tools", kShellTools}, {u"Advanced", kShellAdvanced}};

constexpr rz::ui::MenuResource kMenus[] = {
    {kCommandBarMenu, kBarPopups},
    {kShellMenu, kShellPopups},
};

// Menu-bar record 148: 16-bit little-endian words.
constexpr std::uint16_t kNoImage = 0xFFFE;
constexpr std::uint16_t kEnabled = 4;
constexpr std::uint16_t kDropDownAutoSize = 0x18;
// Two leading words, the record's id and the number of buttons, then seven words per button: 2 + 2
// * 7 = 16 words. The ids must fit in 16 bits; the braces reject a larger constant at compile
// time.
constexpr std::uint16_t kBarWords[] = {
    kShellMenu, 2,
    kNoImage, cmd::kToolsButton, kEnabled, kDropDownAutoSize, str::kToolsTitle, 0, 0,
    kNoImage, cmd::kAdvancedButton, kEnabled, kDropDownAutoSize, str::kAdvancedTitle, 0, 1,
};

// A function cannot return a bare array, so the bytes travel in a struct.
struct BarBytes {
  std::uint8_t bytes[sizeof(kBarWords)] = {};
};
// Shifts and masks give the same bytes on any host: 148 (0x0094) becomes 94 00, and 0xFFFE becomes
// FE FF.
constexpr BarBytes little_endian(const std::uint16_t (&words)[std::size(kBarWords)]) {
  BarBytes out;
  for (std::size_t i = 0; i < std::size(kBarWords); ++i) {
    out.bytes[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    out.bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  return out;
}
// Built at compile time, which lets the size check below and the constant table use it.
constexpr BarBytes kBarRecord = little_endian(kBarWords);
static_assert(sizeof(kBarRecord.bytes) == 32, "the menu-bar record of two buttons is 32 bytes");

constexpr rz::ui::DataResource kData[] = {{kShellMenuBar, kBarRecord.bytes}};

}  // namespace

std::span<const rz::ui::MenuResource> page_menus() { return kMenus; }
// The span and the bytes it leads to are static constants, so callers may keep them for the whole
// run.
std::span<const rz::ui::DataResource> page_data() { return kData; }

}  // namespace rz::monitor
