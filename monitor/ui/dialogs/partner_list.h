#pragma once
// The Link Test's partner list: the drop-down list 1018 of the stations
// that answered, by name (kept sorted by the list), each entry carrying its
// own 6-byte copy of the station's address.
//
// Filter() decides for every result whether the dialog shows it: results of
// the selected partner and results without a name are shown; a result of
// another station adds that station to the list (once) and is not shown.
// The first station to answer becomes the partner at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "monitor/model/link_test_result.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

class PartnerList {
 public:
  // Called with a partner's address whenever that partner is chosen.
  using ChooseFn = std::function<void(const std::uint8_t* address)>;

  explicit PartnerList(ChooseFn choose) : choose_(std::move(choose)) {}
  ~PartnerList() { Clear(); }
  PartnerList(const PartnerList&) = delete;
  PartnerList& operator=(const PartnerList&) = delete;

  void Attach(rz::ui::Hwnd combo) { combo_ = combo; }

  // true when the dialog shows the result.
  bool Filter(rz::model::LinkTestResult* result);
  // The user picked an entry: its partner is chosen.
  void OnSelectionChange();
  // Deletes every entry together with its address.
  void Clear();

  // Address copies alive in all lists (none once every dialog closed).
  static std::size_t live_addresses();

 private:
  int Add(rz::model::LinkTestResult* result, const std::u16string& name);
  void Delete(int index);

  rz::ui::Hwnd combo_ = 0;
  ChooseFn choose_;
};

}  // namespace rz::monitor::dialogs
