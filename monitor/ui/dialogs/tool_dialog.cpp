/*
 * Routes a tool dialog's window messages to the hooks of the derived class and passes bus items on
 * to it. hwnd_ links the two paths: kInitDialog sets it, kDestroy clears it, and OnItem drops
 * items while it is 0.
 */
#include "monitor/ui/dialogs/tool_dialog.h"

#include "monitor/ui/dialog_frame.h"
#include "platform/ui/dialog.h"

namespace rz::monitor::dialogs {

using rz::ui::LResult;
using rz::ui::Message;
namespace msg = rz::ui::msg;

rz::ui::MessageHandler ToolDialog::handler() {
  rz::model::Ref<ToolDialog> self(this);
  return [self](const Message& m) { return self->Handle(m); };
}

std::optional<LResult> ToolDialog::Handle(const Message& m) {
  switch (m.msg) {
    case msg::kInitDialog:
      // Must precede OnInit: an item delivered during a Subscribe call there would be dropped
      // while hwnd_ is still 0.
      hwnd_ = m.hwnd;
      place_dialog(hwnd_);
      OnInit();
      return 1;
    case msg::kCommand: {
      const int id = rz::ui::loword(m.wparam);
      if (id == rz::ui::kIdOk) {
        Close(1);
      } else if (id == rz::ui::kIdCancel && rz::ui::hiword(m.wparam) == 0) {
        Close(2);
      } else {
        OnCommand(m);
      }
      return 0;
    }
    case msg::kNotify:
      OnNotify(m);
      return 0;
    case msg::kDestroy:
      // After command 1 or 2 this is the second call, as Close has already made one, so overrides
      // must bear running twice.
      OnClosing();
      if (bus_) bus_->Unsubscribe(this, rz::model::kAllItemTypes);
      hwnd_ = 0;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void ToolDialog::Close(LResult result) {
  OnClosing();
  rz::ui::end_dialog(hwnd_, result);
}

rz::model::HResult ToolDialog::OnItem(rz::model::StatusItem* item) {
  if (hwnd_ && item) OnDialogItem(item);
  return rz::model::S_OK;
}

void ToolDialog::Subscribe(std::initializer_list<rz::model::ItemTypeId> types) {
  if (!bus_) return;
  for (rz::model::ItemTypeId t : types) bus_->Subscribe(this, t);
}

rz::ui::Hwnd ToolDialog::item(int id) const { return rz::ui::get_item(hwnd_, id); }

}  // namespace rz::monitor::dialogs
