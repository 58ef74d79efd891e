#pragma once
// A message map: handlers by message number (and commands by id), turned
// into one MessageHandler for a window. Messages without an entry get the
// default handling of the window's kind.
//
//   MessageMap map;
//   map.on(msg::kTimer, [&](const Message& m) { tick(); return LResult{0}; })
//      .on_command(kIdOk, [&](const Message& m) { end_dialog(m.hwnd, 1); });
//   set_handler(h, map.handler());

#include <functional>
#include <map>
#include <memory>

#include "platform/ui/window.h"

namespace rz::ui {

class MessageMap {
 public:
  using Entry = std::function<std::optional<LResult>(const Message&)>;
  using Command = std::function<void(const Message&)>;

  MessageMap& on(std::uint32_t msg, Entry fn) {
    entries_->messages[msg] = std::move(fn);
    return *this;
  }
  // kCommand with this id in the low word of wParam, whatever the notification.
  MessageMap& on_command(int id, Command fn) {
    entries_->commands[id] = std::move(fn);
    return *this;
  }

  // The handler shares the map: entries added later are seen too.
  MessageHandler handler() const {
    std::shared_ptr<Entries> e = entries_;
    return [e](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kCommand) {
        auto c = e->commands.find(loword(m.wparam));
        if (c != e->commands.end()) {
          c->second(m);
          return 0;
        }
      }
      auto it = e->messages.find(m.msg);
      if (it == e->messages.end()) return std::nullopt;
      return it->second(m);
    };
  }

 private:
  struct Entries {
    std::map<std::uint32_t, Entry> messages;
    std::map<int, Command> commands;
  };
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace rz::ui
