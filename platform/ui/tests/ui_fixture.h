/*
 * Builds a headless session in the test's constructor and checks it in SetUp, so a session that
 * failed to start ends the test before its body runs. Tests make a window with plain_window, pass
 * it a Recorder's handler and afterwards inspect the messages collected in seen.
 */
#pragma once
// A fresh device root, a test clock and a headless session per test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "tests/support/temp_device_root.h"

namespace rz::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(Size screen = {240, 320}, bool endpoint = false) {
    SessionOptions o;
    o.screen = screen;
    o.backend = BackendKind::kHeadless;
    o.endpoint = endpoint;
    session_ = std::make_unique<Session>(o);
  }
  void SetUp() override { ASSERT_TRUE(session_->ok()) << session_->error(); }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  // Declared last so that it is destroyed first, while the test clock and device root still exist.
  std::unique_ptr<Session> session_;
};

// Records the messages a window sees (those named in `watch`).
class Recorder {
 public:
  Recorder(std::initializer_list<std::uint32_t> w) : watch(w) {}
  std::vector<std::uint32_t> watch;
  std::vector<Message> seen;
  MessageHandler handler() {
    // The lambda captures this, so the Recorder must outlive the window that holds it and must not
    // be moved.
    return [this](const Message& m) -> std::optional<LResult> {
      for (std::uint32_t w : watch) {
        // The loop goes on after a match, so a number listed twice in watch is recorded twice.
        if (w == m.msg) seen.push_back(m);
      }
      return std::nullopt;
    };
  }
  std::size_t count(std::uint32_t msg) const {
    std::size_t n = 0;
    for (const Message& m : seen) n += m.msg == msg;
    return n;
  }
};

inline Hwnd plain_window(std::u16string_view title, MessageHandler h, Hwnd owner = 0) {
  WindowParams params;
  params.text = title;
  params.owner = owner;
  params.handler = std::move(h);
  return create_window(params);
}

}  // namespace rz::ui::testing
