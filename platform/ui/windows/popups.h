#pragma once
// Pop-up menus of bars and the open lists of drop-down lists: transient
// top-level windows above everything, closed by a choice or by a tap
// elsewhere.

#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

// Opens the pop-up of a bar's button (a command bar's opens below it, the
// shell's menu bar's above it). Returns the pop-up window.
Hwnd open_bar_popup(System& s, const RecordPtr& bar, int button);
Hwnd open_drop_list(System& s, const RecordPtr& combo);
void close_popups(System& s);
bool is_popup_kind(WindowKind k);
// Chooses item index of an open pop-up menu as a tap would: closes the menu
// and posts kCommand to its target. false for separators and grayed items.
bool choose_popup_item(System& s, const RecordPtr& popup, int index);
// Chooses a row of an open drop list: selects it in the drop-down list,
// closes the list and notifies the parent.
void choose_drop_row(System& s, const RecordPtr& list, int row);

}  // namespace rz::ui::detail
