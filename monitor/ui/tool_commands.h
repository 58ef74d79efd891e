#pragma once
// The tool dialogs (Version Info, Link Test, Site Monitor) as the status
// page sees them: a table of commands and their resources, handed to the
// monitor by the program that links the dialogs (monitor/ui/dialogs/,
// rz_monitor_dialogs). The application itself never refers to the dialogs,
// so the build graph runs one way: the dialogs use the application's frame,
// the application takes their table.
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
//                                and strings as well (set_tool_resources()).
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

using ToolCommand = void (*)(const ToolContext& ctx);

// The page's tool commands; a null entry makes its command do nothing.
struct ToolCommands {
  ToolCommand version_info = nullptr;  // 32776: template 138 until it is closed
  ToolCommand link_test = nullptr;     // 40009: template 139 with the page as owner
  ToolCommand site_monitor = nullptr;  // 40010: template 140 (and 141 from it)
};

// The tools' resources (templates 138 to 141, their strings and icons),
// merged into the program's one module. The spans must point to data that
// lives for the whole run (constexpr tables).
struct ToolResources {
  std::span<const rz::ui::TemplateResource> templates;
  std::span<const rz::ui::StringResource> strings;
  std::span<const rz::ui::IconResource> icons;
};

// Everything the dialogs library hands to the monitor.
struct ToolSet {
  ToolCommands commands;
  ToolResources resources;
};

}  // namespace rz::monitor
