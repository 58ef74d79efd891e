#pragma once
// A tool dialog against a bus without agent, on a headless screen: the
// dialog runs modeless so that the test can publish crafted items to it and
// read its controls between deliveries.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monitor/model/item_base.h"
#include "monitor/model/status_bus.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/dialogs/tool_dialog.h"
#include "monitor/ui/dialogs/tool_set.h"
#include "platform/os/clock.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"
#include "platform/ui/session.h"
#include "tests/support/temp_device_root.h"

namespace rz::monitor::dialogs::testing {

// An item of any type with state 0 (ticks, or a type nobody expects).
class PlainItem final : public rz::model::ItemBase<rz::model::StatusItem> {
 public:
  explicit PlainItem(rz::model::ItemTypeId type) : ItemBase(type) { Set(rz::model::kStateValid); }
};

// Keeps every item of the types it is subscribed to.
class KeepingSink final : public rz::model::Object<rz::model::ItemSink> {
 public:
  rz::model::HResult OnItem(rz::model::StatusItem* item) override {
    items.emplace_back(item);
    if (react) react(item);
    return rz::model::S_OK;
  }
  std::vector<rz::model::Ref<rz::model::StatusItem>> items;
  std::function<void(rz::model::StatusItem*)> react;
};

// A dialog handler that, once the dialog is initialised, runs `then` and
// posts itself command `command`: a modal dialog that ends by itself.
inline rz::ui::MessageHandler PostAfterInit(rz::ui::MessageHandler inner, int command,
                                            std::function<void()> then = {}) {
  return [inner, command, then](const rz::ui::Message& m) {
    auto r = inner(m);
    if (m.msg == rz::ui::msg::kInitDialog) {
      if (then) then();
      rz::ui::post_message(m.hwnd, rz::ui::msg::kCommand, static_cast<rz::ui::WParam>(command), 0);
    }
    return r;
  };
}

class ToolDialogTest : public ::testing::Test {
 protected:
  explicit ToolDialogTest(rz::ui::Size screen = {240, 320}) {
    set_tool_resources(tool_resources());  // before the module's first use
    rz::ui::SessionOptions o;
    o.screen = screen;
    o.backend = rz::ui::BackendKind::kHeadless;
    o.endpoint = false;
    session_ = std::make_unique<rz::ui::Session>(o);
  }
  void SetUp() override {
    ASSERT_TRUE(session_->ok()) << session_->error();
    bus_->Start();
  }
  void TearDown() override {
    for (rz::ui::Hwnd h : opened_) rz::ui::destroy_window(h);
    bus_->Stop();
  }

  // Opens the program's template for the dialog object, modeless.
  rz::ui::Hwnd Open(int template_id, ToolDialog* dialog) {
    const rz::ui::Module module = program_module();
    const rz::ui::DialogTemplate* t = rz::ui::find_template(module, template_id);
    EXPECT_NE(t, nullptr) << "template " << template_id;
    if (!t) return 0;
    const rz::ui::Hwnd h = rz::ui::create_dialog(*t, module, 0, dialog->handler());
    if (h) opened_.push_back(h);
    return h;
  }
  std::u16string Text(rz::ui::Hwnd dialog, int id) { return rz::ui::get_item_text(dialog, id); }
  void Publish(rz::model::StatusItem* item) { bus_->Publish(item); }
  void Command(rz::ui::Hwnd dialog, int id, std::uint16_t code = 0) {
    rz::ui::send_message(dialog, rz::ui::msg::kCommand, rz::ui::make_long(static_cast<std::uint16_t>(id), code),
                         static_cast<rz::ui::LParam>(rz::ui::get_item(dialog, id)));
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  std::unique_ptr<rz::ui::Session> session_;
  rz::model::Ref<rz::model::StatusBus> bus_ = rz::model::StatusBus::Create({});
  std::vector<rz::ui::Hwnd> opened_;
};

}  // namespace rz::monitor::dialogs::testing
