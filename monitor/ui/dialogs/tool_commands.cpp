// The status page's tool commands: each creates its dialog object (and the
// engine the dialog needs on the bus), runs the dialog modally and undoes
// everything in reverse order when it ends.

#include "monitor/ui/dialogs/tool_set.h"

#include "monitor/model/link_test_engine.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/dialogs/link_test_dialog.h"
#include "monitor/ui/dialogs/site_monitor_dialog.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "monitor/ui/dialogs/version_dialog.h"
#include "platform/ui/screen.h"

namespace rz::monitor::dialogs {

using rz::model::Ref;
using rz::model::StatusBus;

void open_version_info(const ToolContext&) {
  Ref<VersionDialog> dialog = VersionDialog::Create(monitor_bus(), program_module());
  run_modal_dialog(kVersionTemplate, kVersionTemplate, dialog->handler(),
                   rz::ui::active_window());
}

// The link test engine and the access-point-name provider answer the same
// test frames, so the provider stays off the bus while the engine is on it.
void open_link_test(const ToolContext& ctx) {
  StatusBus* bus = monitor_bus();
  if (!bus) return;
  Ref<rz::model::LinkTestEngine> engine = rz::model::LinkTestEngine::Create();
  Ref<LinkTestDialog> dialog = LinkTestDialog::Create(bus);
  if (ctx.ap_name_provider) bus->RemoveProvider(ctx.ap_name_provider);
  bus->AddProvider(engine.get());
  run_modal_dialog(kLinkTestTemplate, kLinkTestTemplate, dialog->handler(), ctx.page);
  bus->RemoveProvider(engine.get());
  if (ctx.ap_name_provider) bus->AddProvider(ctx.ap_name_provider);
}

void open_site_monitor(const ToolContext&) {
  StatusBus* bus = monitor_bus();
  if (!bus) return;
  Ref<rz::model::SiteMonitorEngine> engine = rz::model::SiteMonitorEngine::Create();
  bus->AddProvider(engine.get());
  Ref<SiteMonitorDialog> dialog = SiteMonitorDialog::Create(bus);
  run_modal_dialog(kSiteMonitorTemplate, kSiteMonitorTemplate, dialog->handler(),
                   rz::ui::active_window());
  bus->RemoveProvider(engine.get());
}

}  // namespace rz::monitor::dialogs
