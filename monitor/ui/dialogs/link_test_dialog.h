#pragma once
// The "Link Test" dialog (template 139): the partners that answer in a
// drop-down list, and for the chosen one the levels at both ends, the frame
// counts per rate and the totals, from the link test engine's results.
// Choosing a partner publishes a LinkTestPartner item, which the engine
// takes as its new partner.

#include "monitor/ui/dialogs/partner_list.h"
#include "monitor/ui/dialogs/tool_dialog.h"

namespace rz::monitor::dialogs {

class LinkTestDialog final : public ToolDialog {
 public:
  static rz::model::Ref<LinkTestDialog> Create(rz::model::StatusBus* bus);

 private:
  explicit LinkTestDialog(rz::model::StatusBus* bus);

  void OnInit() override;
  void OnDialogItem(rz::model::StatusItem* item) override;
  void OnCommand(const rz::ui::Message& m) override;
  void OnClosing() override { partners_.Clear(); }
  void Choose(const std::uint8_t* address);

  PartnerList partners_;
};

}  // namespace rz::monitor::dialogs
