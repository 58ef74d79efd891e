#pragma once
// The drop-down lists of the editor: each a table of texts and the values
// they stand for, filled and read by one implementation.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::applet {

struct Choice {
  std::u16string_view text;
  std::int32_t value;
};
using Choices = std::span<const Choice>;

inline constexpr Choice kNetworkTypes[] = {{u"Access point", 1}, {u"Peer-to-peer", 3}};
inline constexpr Choice kOffOn[] = {{u"Off", 0}, {u"On", 1}};
inline constexpr Choice kKeyForms[] = {{u"ASCII", 0}, {u"Hex", 1}};
inline constexpr Choice kSendKeys[] = {{u"Key 1", 0}, {u"Key 2", 1}, {u"Key 3", 2}, {u"Key 4", 3}};
inline constexpr Choice kChannels[] = {
    {u"1", 1}, {u"2", 2}, {u"3", 3},   {u"4", 4},   {u"5", 5},   {u"6", 6},   {u"7", 7},
    {u"8", 8}, {u"9", 9}, {u"10", 10}, {u"11", 11}, {u"12", 12}, {u"13", 13}, {u"14", 14}};

void fill_choices(rz::ui::Hwnd combo, Choices choices);
// Selects the item for value; a value without an item selects the first.
// What the list shows is what a save stores.
void show_choice(rz::ui::Hwnd combo, Choices choices, std::int32_t value);
// The value of the selected item (the first item's when none is selected).
std::int32_t chosen(rz::ui::Hwnd combo, Choices choices);

}  // namespace rz::applet
