// The status page's tool commands: each creates its dialog object (and the
// engine the dialog needs on the bus), runs the dialog modally and undoes
// everything in reverse order when it ends.

#include "monitor/ui/tool_commands.h"

#include "monitor/model/link_test_engine.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/tools/link_test_dialog.h"
#include "monitor/ui/tools/site_monitor_dialog.h"
#include "monitor/ui/tools/tool_ids.h"
#include "monitor/ui/tools/version_dialog.h"
#include "platform/ui/screen.h"

namespace rz::monitor {

using rz::model::Ref;
using rz::model::StatusBus;

void open_version_info(const ToolContext&) {
  Ref<tools::VersionDialog> dialog = tools::VersionDialog::Create(monitor_bus(), program_module());
  run_modal_dialog(tools::kVersionTemplate, tools::kVersionTemplate, dialog->handler(),
                   rz::ui::active_window());
}

// The link test engine and the access-point-name provider answer the same
// test frames, so the provider stays off the bus while the engine is on it.
void open_link_test(const ToolContext& ctx) {
  StatusBus* bus = monitor_bus();
  if (!bus) return;
  Ref<rz::model::LinkTestEngine> engine = rz::model::LinkTestEngine::Create();
  Ref<tools::LinkTestDialog> dialog = tools::LinkTestDialog::Create(bus);
  if (ctx.ap_name_provider) bus->RemoveProvider(ctx.ap_name_provider);
  bus->AddProvider(engine.get());
  run_modal_dialog(tools::kLinkTestTemplate, tools::kLinkTestTemplate, dialog->handler(), ctx.page);
  bus->RemoveProvider(engine.get());
  if (ctx.ap_name_provider) bus->AddProvider(ctx.ap_name_provider);
}

void open_site_monitor(const ToolContext&) {
  StatusBus* bus = monitor_bus();
  if (!bus) return;
  Ref<rz::model::SiteMonitorEngine> engine = rz::model::SiteMonitorEngine::Create();
  bus->AddProvider(engine.get());
  Ref<tools::SiteMonitorDialog> dialog = tools::SiteMonitorDialog::Create(bus);
  run_modal_dialog(tools::kSiteMonitorTemplate, tools::kSiteMonitorTemplate, dialog->handler(),
                   rz::ui::active_window());
  bus->RemoveProvider(engine.get());
}

}  // namespace rz::monitor
