#pragma once
// The shared part of the tool dialogs: one object per opening that is the
// dialog's message handler and its ItemSink on the bus.
//
// On kInitDialog the dialog is placed (place_dialog) and OnInit runs; when
// the window is destroyed the sink leaves every subscription, and items
// that still arrive (a delivery in progress defers the unsubscribe) find no
// window and are dropped. Command 1 (Done, Enter) ends the dialog with 1,
// command 2 with notification 0 (close button, Escape, the system) with 2,
// both through OnClosing first.

#include <initializer_list>
#include <optional>

#include "monitor/model/item_sink.h"
#include "monitor/model/ref.h"
#include "monitor/model/status_bus.h"
#include "platform/ui/window.h"

namespace rz::monitor::dialogs {

class ToolDialog : public rz::model::Object<rz::model::ItemSink> {
 public:
  // The dialog's messages. The handler keeps the object alive as long as
  // the window keeps the handler.
  rz::ui::MessageHandler handler();
  rz::ui::Hwnd window() const { return hwnd_; }

  rz::model::HResult OnItem(rz::model::StatusItem* item) final;

 protected:
  explicit ToolDialog(rz::model::StatusBus* bus) : bus_(bus) {}
  ~ToolDialog() override = default;

  virtual void OnInit() = 0;
  // Only called while the window exists.
  virtual void OnDialogItem(rz::model::StatusItem* item) = 0;
  // Commands other than 1 and 2/0; notifications (kNotify).
  virtual void OnCommand(const rz::ui::Message&) {}
  virtual void OnNotify(const rz::ui::Message&) {}
  // Before the dialog ends by command 1 or 2, and when its window goes.
  virtual void OnClosing() {}

  void Subscribe(std::initializer_list<rz::model::ItemTypeId> types);
  rz::ui::Hwnd item(int id) const;
  rz::model::StatusBus* bus() const { return bus_.get(); }

 private:
  std::optional<rz::ui::LResult> Handle(const rz::ui::Message& m);
  void Close(rz::ui::LResult result);

  rz::model::Ref<rz::model::StatusBus> bus_;
  rz::ui::Hwnd hwnd_ = 0;
};

}  // namespace rz::monitor::dialogs
