// The status page's tool commands: what each puts on the bus while its
// dialog runs, and that everything is undone when it ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/tool_commands.h"
#include "monitor/ui/dialogs/tests/tool_dialog_fixture.h"
#include "platform/ui/screen.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::Ref;

// The status page's access-point-name provider as the bus sees it.
class LoggingProvider final : public rz::model::Object<rz::model::ItemProvider> {
 public:
  rz::model::HResult Connect(rz::model::ItemSink*) override { return rz::model::S_OK; }
  rz::model::HResult Attach(rz::model::StatusBus*) override {
    log.push_back("attach");
    return rz::model::S_OK;
  }
  rz::model::HResult Detach() override {
    log.push_back("detach");
    return rz::model::S_OK;
  }
  // The provider claims no item type, so it takes part in these tests only through its attach and
  // detach calls.
  rz::model::HResult Provides(rz::model::ItemTypeId, std::int32_t* flag) override {
    *flag = 0;
    return rz::model::S_OK;
  }
  std::vector<std::string> log;
};

// The open_ functions are given no bus, so SetUp registers the fixture's bus for them and TearDown
// takes it back before the base class stops it.
class ToolsCommands : public testing::ToolDialogTest {
 protected:
  void SetUp() override {
    ToolDialogTest::SetUp();
    set_monitor_bus(bus_);
  }
  void TearDown() override {
    set_monitor_bus(nullptr);
    if (probe_) rz::ui::destroy_window(probe_);
    ToolDialogTest::TearDown();
  }
  std::int32_t Subscribed(rz::model::ItemTypeId type) {
    // -1 tells a call that set nothing from a real answer of 0 or 1.
    std::int32_t flag = -1;
    bus_->HasSubscribers(type, &flag);
    return flag;
  }
  // Once the dialog's modal loop runs: look() runs, then the dialog with
  // this title ends.
  void WhileOpen(const std::u16string& title, std::function<void()> look) {
    // The open_ functions return only when their dialog ends, so WhileOpen has to be called before
    // them. Its message waits in the queue until the dialog's own loop delivers it.
    rz::ui::WindowParams params;
    // look is copied because the handler runs after WhileOpen has returned. The locals that look
    // refers to belong to the test, which is still inside the open_ call then.
    params.handler = [this, title, look](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
      if (m.msg != kProbe) return std::nullopt;
      const rz::ui::Hwnd dialog = rz::ui::find_local_window(title);
      // Stays false when the probe never ran or no window had the title, which is why each test
      // checks it.
      seen_open_ = dialog != 0;
      look();
      rz::ui::end_dialog(dialog, 1);
      return 0;
    };
    probe_ = rz::ui::create_window(params);
    // The message must be posted: sending it would run the handler at once, before the dialog
    // exists.
    rz::ui::post_message(probe_, kProbe, 0, 0);
  }

  static constexpr std::uint32_t kProbe = rz::ui::msg::kUser + 7;
  rz::ui::Hwnd probe_ = 0;
  bool seen_open_ = false;
};

TEST_F(ToolsCommands, LinkTestSwapsTheAccessPointNameProviderForItsEngine) {
  Ref<LoggingProvider> ap_name(new LoggingProvider);
  bus_->AddProvider(ap_name.get());
  // Drops what joining the bus logged, so that the log holds only what the command causes.
  ap_name->log.clear();
  std::vector<std::string> log_while_open;
  std::int32_t engine_while_open = -1, dialog_while_open = -1;
  WhileOpen(u"Link Test", [&] {
    // A copy is needed, since the provider's log grows again when the dialog ends.
    log_while_open = ap_name->log;
    engine_while_open = Subscribed(rz::model::kLinkTestPartner);  // only the engine takes these
    dialog_while_open = Subscribed(rz::model::kLinkTestResult);
  });
  open_link_test({0, ap_name.get()});

  EXPECT_TRUE(seen_open_);
  EXPECT_EQ(log_while_open, std::vector<std::string>{"detach"});
  EXPECT_EQ(engine_while_open, 1);
  EXPECT_EQ(dialog_while_open, 1);
  // The order matters: the provider leaves before the engine works and returns only after the
  // dialog has ended.
  EXPECT_EQ(ap_name->log, (std::vector<std::string>{"detach", "attach"}));
  EXPECT_EQ(Subscribed(rz::model::kLinkTestPartner), 0);
  EXPECT_EQ(Subscribed(rz::model::kLinkTestResult), 0);
  bus_->RemoveProvider(ap_name.get());
}

TEST_F(ToolsCommands, LinkTestWithoutAccessPointNameProvider) {
  std::int32_t engine_while_open = -1;
  WhileOpen(u"Link Test", [&] { engine_while_open = Subscribed(rz::model::kLinkTestPartner); });
  // With no provider to swap out, the engine must still run and be removed afterwards.
  open_link_test({0, nullptr});
  EXPECT_TRUE(seen_open_);
  EXPECT_EQ(engine_while_open, 1);
  EXPECT_EQ(Subscribed(rz::model::kLinkTestPartner), 0);
}

TEST_F(ToolsCommands, SiteMonitorRunsItsEngineWhileOpen) {
  std::int32_t engine_while_open = -1, dialog_while_open = -1;
  WhileOpen(u"Site Monitor", [&] {
    engine_while_open = Subscribed(rz::model::kDriverNotice);  // the engine's scan results
    dialog_while_open = Subscribed(rz::model::kScanTable);
  });
  open_site_monitor({});
  EXPECT_TRUE(seen_open_);
  EXPECT_EQ(engine_while_open, 1);
  EXPECT_EQ(dialog_while_open, 1);
  // Both the engine and the dialog have to be off the bus once the command returns.
  EXPECT_EQ(Subscribed(rz::model::kDriverNotice), 0);
  EXPECT_EQ(Subscribed(rz::model::kScanTable), 0);
}

TEST_F(ToolsCommands, VersionInfoSubscribesWhileOpen) {
  std::int32_t while_open = -1;
  WhileOpen(u"Version Info", [&] { while_open = Subscribed(rz::model::kAdapterInfo); });
  open_version_info({});
  EXPECT_TRUE(seen_open_);
  // A value of 1 also shows that the probe ran, as the variable started at -1.
  EXPECT_EQ(while_open, 1);
  EXPECT_EQ(Subscribed(rz::model::kAdapterInfo), 0);
}

}  // namespace
}  // namespace rz::monitor::dialogs
