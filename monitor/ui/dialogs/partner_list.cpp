/*
 * Filters link test results by station name and remembers each station's address in the drop-down
 * list itself. An entry's item data points to a heap copy that the entry owns: Add attaches it and
 * Delete frees it, so entries must leave the list only through Delete or Clear. Names decide
 * matches, while addresses serve only the choose callback.
 */
#include "monitor/ui/dialogs/partner_list.h"

#include <cstring>

#include "platform/text/wide_string.h"
#include "platform/ui/combo_box.h"

namespace rz::monitor::dialogs {
namespace {

constexpr std::uint32_t kNameUnits = 64;
constexpr std::size_t kAddressSize = 6;

std::size_t g_live_addresses = 0;

struct PartnerAddress {
  PartnerAddress() { ++g_live_addresses; }
  ~PartnerAddress() { --g_live_addresses; }
  std::uint8_t bytes[kAddressSize] = {};
};

std::u16string station_name(rz::model::LinkTestResult* r) {
  char16_t text[kNameUnits] = {};
  std::uint32_t size = kNameUnits;
  r->GetText(text, &size);
  return std::u16string(text, rz::text::wlen_bounded(text, kNameUnits));
}

PartnerAddress* address_of(rz::ui::Hwnd combo, int index) {
  std::uintptr_t data = 0;
  if (!rz::ui::combo_data(combo, index, &data)) return nullptr;
  return reinterpret_cast<PartnerAddress*>(data);
}

}  // namespace

std::size_t PartnerList::live_addresses() { return g_live_addresses; }

bool PartnerList::Filter(rz::model::LinkTestResult* r) {
  const std::u16string name = station_name(r);
  // An empty list takes the first result even without a name, and shows it even if adding fails.
  if (rz::ui::combo_count(combo_) <= 0) {
    const int index = Add(r, name);
    if (index >= 0) rz::ui::combo_select(combo_, index);
    return true;
  }
  int selected = rz::ui::combo_selection(combo_);
  if (selected < 0) selected = 0;
  std::u16string selected_name;
  if (!rz::ui::combo_text(combo_, selected, &selected_name)) {
    Delete(0);
    return true;
  }
  if (name.empty() || name == selected_name) return true;
  if (rz::ui::combo_find_exact(combo_, name) < 0) Add(r, name);
  return false;
}

int PartnerList::Add(rz::model::LinkTestResult* r, const std::u16string& name) {
  const int index = rz::ui::combo_add(combo_, name);
  if (index < 0) return -1;
  auto* address = new PartnerAddress;
  r->GetPartnerAddress(address->bytes, kAddressSize);
  if (!rz::ui::combo_set_data(combo_, index, reinterpret_cast<std::uintptr_t>(address))) {
    delete address;
    rz::ui::combo_delete(combo_, index);
    return -1;
  }
  // The callback runs before Filter returns, so whatever it empties is filled again when the
  // caller shows this same result.
  if (rz::ui::combo_count(combo_) == 1) choose_(address->bytes);
  return index;
}

void PartnerList::OnSelectionChange() {
  int selected = rz::ui::combo_selection(combo_);
  if (selected < 0) selected = 0;
  if (PartnerAddress* address = address_of(combo_, selected)) choose_(address->bytes);
}

void PartnerList::Delete(int index) {
  // The address must be freed first, because the pointer is lost with the entry.
  delete address_of(combo_, index);
  rz::ui::combo_delete(combo_, index);
}

void PartnerList::Clear() {
  // Runs from the end so that removals do not shift the entries still to be deleted.
  for (int i = rz::ui::combo_count(combo_) - 1; i >= 0; --i) Delete(i);
}

}  // namespace rz::monitor::dialogs
