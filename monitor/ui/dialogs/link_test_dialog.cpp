/*
 * Shows link test results for a partner picked from a list. Results arrive from the bus, pass the
 * partner list's filter and fill the fields. Picking a partner takes the other direction: the
 * fields are emptied and the choice is published on the bus.
 */
#include "monitor/ui/dialogs/link_test_dialog.h"

#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/ui/label_style.h"
#include "monitor/ui/dialogs/link_test_fields.h"
#include "monitor/ui/dialogs/tool_ids.h"

namespace rz::monitor::dialogs {

namespace {
// The labels and headings drawn bold, in this order.
constexpr int kBoldLabels[] = {link::kSnrLabel,       link::kNoiseLabel,      link::kSignalLabel,
                               link::kPartnerMac,     link::kStationHeading,  link::kPartnerHeading,
                               link::kSendLabel,      link::kReceiveLabel,    link::kRateLabel,
                               link::kRate1Heading,   link::kRate2Heading,    link::kRate5_5Heading,
                               link::kRate11Heading,  link::kTotalLabel,      link::kLostLabel};
}  // namespace

rz::model::Ref<LinkTestDialog> LinkTestDialog::Create(rz::model::StatusBus* bus) {
  return rz::model::Ref<LinkTestDialog>(new LinkTestDialog(bus));
}

LinkTestDialog::LinkTestDialog(rz::model::StatusBus* bus)
    : ToolDialog(bus), partners_([this](const std::uint8_t* address) { Choose(address); }) {}

void LinkTestDialog::OnInit() {
  partners_.Attach(item(link::kPartnerList));
  for (int id : kBoldLabels) label_bold(item(id));
  // Comes last because subscribing can deliver an item at once, and the list must be attached by
  // then.
  Subscribe({rz::model::kLinkTestResult});
}

void LinkTestDialog::OnDialogItem(rz::model::StatusItem* item) {
  rz::model::ItemRef<rz::model::LinkTestResult> result(item);
  // Filter can itself end in Choose, through the callback given to the list, so a result may
  // publish before it is shown.
  if (!result || !partners_.Filter(result.get())) return;
  // Choosing the first partner may publish, and a delivery may close the
  // dialog; show only into a window that is still there.
  if (window()) show_link_result(window(), result.get());
}

void LinkTestDialog::OnCommand(const rz::ui::Message& m) {
  if (rz::ui::loword(m.wparam) == link::kPartnerList && rz::ui::hiword(m.wparam) == rz::ui::notify::kSelChange)
    partners_.OnSelectionChange();
}

void LinkTestDialog::Choose(const std::uint8_t* address) {
  // Emptied before publishing, so the old partner's figures are gone and anything delivered during
  // Publish is not wiped afterwards.
  empty_link_fields(window());
  rz::model::Ref<rz::model::LinkTestPartner> partner = rz::model::CreateLinkTestPartner(address);
  if (bus()) bus()->Publish(partner.get());
}

}  // namespace rz::monitor::dialogs
