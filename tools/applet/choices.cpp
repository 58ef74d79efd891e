/*
 * Ties a drop-down list to a table of choices by position: items are added in table order, and a
 * value is turned into an index and back. The same table has to be passed for a given list each
 * time.
 */
#include "tools/applet/choices.h"

#include "platform/ui/combo_box.h"

namespace rz::applet {

void fill_choices(rz::ui::Hwnd combo, Choices choices) {
  rz::ui::combo_clear(combo);
  for (const Choice& c : choices) rz::ui::combo_add(combo, c.text);
}

void show_choice(rz::ui::Hwnd combo, Choices choices, std::int32_t value) {
  int index = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].value == value) index = static_cast<int>(i);
  }
  rz::ui::combo_select(combo, index);
}

std::int32_t chosen(rz::ui::Hwnd combo, Choices choices) {
  const int i = rz::ui::combo_selection(combo);
  // The table must hold at least one choice, since front() is read when the index falls outside
  // it.
  if (i < 0 || static_cast<std::size_t>(i) >= choices.size()) return choices.front().value;
  return choices[static_cast<std::size_t>(i)].value;
}

}  // namespace rz::applet
