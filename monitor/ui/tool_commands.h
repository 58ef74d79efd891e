#pragma once
// The seam between the status page and the tool dialogs (Version Info,
// Link Test, Site Monitor), which live in monitor/ui/tools/ as the static
// library rz_monitor_tools.
//
// The status page's command table calls the three functions below. They are
// defined by rz_monitor_tools; while that target does not exist, rzmon and
// the tests link rz_monitor_tools_none instead, whose versions do nothing
// and add no resources. rz_monitor_tools must link rz_monitor_app PUBLIC
// (it uses the frame below, and the linker then sees the application again
// after the tools).
//
// What a tool dialog uses from the application:
//   monitor/ui/dialog_frame.h    run_modal_dialog(wide, narrow, handler, owner),
//                                place_dialog() (shell set-up, centring or
//                                work area, as every tool dialog is placed)
//   monitor/ui/label_style.h     label_bold(), label_heading(), label_link()
//   monitor/ui/monitor_bus.h     monitor_bus(): the process-wide StatusBus
//   monitor/ui/resources/program_resources.h
//                                program_module(): the one resource module
//                                of the program, holding the tools' templates
//                                and strings as well (see tool_resources()).
//
// All of it runs on the UI thread, inside the status page's modal loop.

#include <span>

#include "monitor/model/item_provider.h"
#include "platform/ui/resources.h"
#include "platform/ui/types.h"

namespace rz::monitor {

struct ToolContext {
  // The status page's window: the owner of the Link Test dialog. (Version
  // Info and Site Monitor take the active window as their owner, which is
  // this page when the command comes from its menu.)
  rz::ui::Hwnd page = 0;
  // The status page's access-point-name provider, or null. The Link Test
  // takes it off the bus (RemoveProvider) for as long as its engine runs and
  // adds it again (AddProvider) afterwards. Not owned; valid for the call.
  rz::model::ItemProvider* ap_name_provider = nullptr;
};

// Command 32776 "Version Info...": runs template 138 until it is closed.
void open_version_info(const ToolContext& ctx);
// Command 40009 "Link Test...": runs template 139 (as (139, 139)) with the
// page as owner, its engine on the bus meanwhile.
void open_link_test(const ToolContext& ctx);
// Command 40010 "Site Monitor...": runs template 140 (and 141 from it).
void open_site_monitor(const ToolContext& ctx);

// The tools' resources (templates 138 to 141, their strings and icons),
// merged into the program's one module at start-up. The spans must point
// to data that lives for the whole run (constexpr tables).
struct ToolResources {
  std::span<const rz::ui::TemplateResource> templates;
  std::span<const rz::ui::StringResource> strings;
  std::span<const rz::ui::IconResource> icons;
};
ToolResources tool_resources();

}  // namespace rz::monitor
