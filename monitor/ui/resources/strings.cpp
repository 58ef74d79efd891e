// The program's string table. The two menu-bar titles also have a Dutch
// copy; the shell picks the copy of the UI language.

#include "monitor/ui/resources/strings.h"

#include "monitor/ui/resources/ids.h"

namespace rz::monitor {
namespace {

using rz::ui::kLangDutch;
using rz::ui::kLangEnglishUs;

// A row is found by id and language together, since the two titles appear once per language under
// the same id. "Out Of Range" stands under two ids, 5 for the port state and 17 for the signal
// quality, so either text can change alone. The ids of the two titles are also written into the
// menu-bar record in menus.cpp.
constexpr rz::ui::StringResource kStrings[] = {
    {str::kReady, kLangEnglishUs, u"Ready"},
    {str::kDriverNotLoaded, kLangEnglishUs, u"Driver Not Loaded"},
    {str::kNoDriver, kLangEnglishUs, u"No Driver"},
    {str::kCardDisabled, kLangEnglishUs, u"Card Disabled"},
    {str::kOutOfRangePort, kLangEnglishUs, u"Out Of Range"},
    {str::kSearching, kLangEnglishUs, u"Searching"},
    {str::kPeerToPeer, kLangEnglishUs, u"Peer-To-Peer"},
    {str::kIncompatible, kLangEnglishUs, u"Incompatible"},
    {str::kExcellent, kLangEnglishUs, u"Excellent"},
    {str::kGood, kLangEnglishUs, u"Good"},
    {str::kMarginal, kLangEnglishUs, u"Marginal"},
    {str::kOutOfRangeQuality, kLangEnglishUs, u"Out Of Range"},
    {str::kOff, kLangEnglishUs, u"Off"},
    {str::kOn, kLangEnglishUs, u"On"},
    {str::kToolsTitle, kLangEnglishUs, u"Tools"},
    {str::kAdvancedTitle, kLangEnglishUs, u"Advanced"},
    {str::kToolsTitle, kLangDutch, u"TOOLS"},
    {str::kAdvancedTitle, kLangDutch, u"Advanced"},
};

}  // namespace

// The view covers every language; choosing one is left to the reader of the table.
std::span<const rz::ui::StringResource> page_strings() { return kStrings; }

}  // namespace rz::monitor
