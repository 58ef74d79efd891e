/*
 * Turns the commands of rzui into JSON requests, and the replies into output and an exit code. The
 * caller finds a row of commands() by name, checks the argument count and calls its function.
 * Commands about one window go through on_window, which finds the window, sends the request and
 * reports a failure. The windows and tray commands gather from the processes through ask_all,
 * while tap-tray stops at the first process that answers. Numbers are checked before anything is
 * sent.
 */
#include "tools/rzui/commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ui/client/endpoint_client.h"
#include "tools/rzui/client.h"
#include "tools/rzui/print.h"

namespace rzui {
namespace {

// Returns the exit code as well as printing the reason, so that a command can end with return
// fail(...).
int fail(const std::string& why) {
  std::fprintf(stderr, "rzui: %s\n", why.c_str());
  return 1;
}

// Takes the whole string or nothing: "12x" and "" are refused, and *out then keeps its value. Base
// 0 reads 0x10 as 16 and 010 as 8, and a minus sign is allowed.
bool number(const std::string& s, long long* out) {
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 0);
  if (s.empty() || !end || *end != '\0') return false;
  *out = v;
  return true;
}

// A request about window W; prints the reply as JSON when asked to.
int on_window(const Options& o, const std::string& w, Json request, Json* reply = nullptr) {
  rz::Result<Target> t = resolve_window(w);
  if (!t) return fail(t.message());
  // "0x", at most 16 hex digits and the terminator need 19 bytes.
  char handle[32];
  std::snprintf(handle, sizeof handle, "0x%llx", static_cast<unsigned long long>(t->hwnd));
  request["hwnd"] = handle;
  Answer a = ask(t->pid, request);
  if (a.outcome != Outcome::kAnswered) return fail(a.error);
  if (o.json) std::printf("%s\n", a.reply.dump().c_str());
  // Moved out after the JSON has been printed from it. On a failure above, *reply stays as the
  // caller made it, so callers look at the return code first.
  if (reply) *reply = std::move(a.reply);
  return 0;
}

// The same request to every process with an endpoint, newest first. A process
// that ended meanwhile is left out; one that does not answer is a failure.
bool ask_all(const Json& request, const std::function<void(int pid, const Json& reply)>& each) {
  // One failure does not end the loop: the other processes are still asked, and the result tells
  // the caller that the picture is incomplete.
  bool all = true;
  for (int pid : rz::ui::live_endpoints()) {
    Answer a = ask(pid, request);
    if (a.outcome == Outcome::kAnswered) {
      each(pid, a.reply);
    } else if (a.outcome != Outcome::kGone) {
      fail(a.error);
      all = false;
    }
  }
  return all;
}

int cmd_windows(const Options& o, const Args&) {
  Json all = Json::array();
  bool answered = ask_all(Json{{"op", "windows"}}, [&](int pid, const Json& reply) {
    if (o.json) {
      all.push_back(Json{{"pid", pid}, {"windows", reply["windows"]}});
    } else {
      print_windows(stdout, pid, reply["windows"]);
    }
  });
  // The processes that answered are printed even when another failed; ok is then false and the
  // exit code 1.
  if (o.json) std::printf("%s\n", Json{{"ok", answered}, {"processes", all}}.dump().c_str());
  return answered ? 0 : 1;
}

int cmd_controls(const Options& o, const Args& a) {
  Json reply;
  int rc = on_window(o, a[0], Json{{"op", "controls"}}, &reply);
  // With --json on_window has printed the reply already, so the readable form is left to the other
  // case.
  if (rc == 0 && !o.json) print_controls(stdout, reply["controls"]);
  return rc;
}

int cmd_text(const Options& o, const Args& a) {
  long long id = 0;
  if (!number(a[1], &id)) return fail("control id must be a number: " + a[1]);
  Json reply;
  int rc = on_window(o, a[0], Json{{"op", "text"}, {"id", id}}, &reply);
  // A reply without a text prints an empty line. terminal_safe escapes control characters, line
  // breaks among them, so the output stays on one line.
  if (rc == 0 && !o.json) std::printf("%s\n", terminal_safe(reply.value("text", std::string())).c_str());
  return rc;
}

int cmd_click(const Options& o, const Args& a) {
  long long id = 0;
  if (!number(a[1], &id)) return fail("control id must be a number: " + a[1]);
  return on_window(o, a[0], Json{{"op", "click"}, {"id", id}});
}

// The text goes as it is given, one character at a time (8 is a backspace).
int cmd_type(const Options& o, const Args& a) {
  long long id = 0;
  if (!number(a[1], &id)) return fail("control id must be a number: " + a[1]);
  return on_window(o, a[0], Json{{"op", "type"}, {"id", id}, {"text", a[2]}});
}

int cmd_dblclick(const Options& o, const Args& a) {
  long long id = 0, row = 0;
  if (!number(a[1], &id) || !number(a[2], &row)) return fail("control id and row must be numbers");
  return on_window(o, a[0], Json{{"op", "dblclick"}, {"id", id}, {"row", row}});
}

int cmd_select(const Options& o, const Args& a) {
  long long id = 0, index = 0;
  if (!number(a[1], &id) || !number(a[2], &index)) return fail("control id and index must be numbers");
  return on_window(o, a[0], Json{{"op", "select"}, {"id", id}, {"index", index}});
}

int cmd_scroll(const Options& o, const Args& a) {
  long long id = 0, dx = 0, dy = 0;
  // The fourth argument is read when it is there; otherwise dy stays 0 and the list moves sideways
  // alone.
  if (!number(a[1], &id) || !number(a[2], &dx) || (a.size() > 3 && !number(a[3], &dy))) {
    return fail("control id, DX and DY must be numbers");
  }
  Json reply;
  int rc = on_window(o, a[0], Json{{"op", "scroll"}, {"id", id}, {"dx", dx}, {"dy", dy}}, &reply);
  if (rc == 0 && !o.json) print_scroll(stdout, reply["scroll"]);
  return rc;
}

int cmd_menu(const Options& o, const Args& a) {
  long long command = 0;
  if (!number(a[1], &command)) return fail("command must be a number: " + a[1]);
  return on_window(o, a[0], Json{{"op", "menu"}, {"command", command}});
}

int cmd_key(const Options& o, const Args& a) {
  // Refused here, before the window is looked up, so a wrong key is reported even when the window
  // does not exist.
  if (a[1] != "enter" && a[1] != "close") return fail("key must be enter or close");
  return on_window(o, a[0], Json{{"op", "key"}, {"key", a[1]}});
}

int cmd_post(const Options& o, const Args& a) {
  long long msg = 0, w = 0, l = 0;
  if (!number(a[1], &msg) || (a.size() > 2 && !number(a[2], &w)) || (a.size() > 3 && !number(a[3], &l))) {
    return fail("message, wparam and lparam must be numbers");
  }
  // wparam goes out unsigned, so -1 is sent as 18446744073709551615, while lparam keeps its sign.
  // Arguments left out are sent as 0.
  return on_window(o, a[0], Json{{"op", "post"}, {"msg", msg}, {"wparam", static_cast<unsigned long long>(w)}, {"lparam", l}});
}

int cmd_tray(const Options& o, const Args&) {
  Json all = Json::array();
  // The icons of the processes are joined into one flat list and printed after the last reply, in
  // both output forms.
  bool answered = ask_all(Json{{"op", "tray"}}, [&](int, const Json& reply) {
    for (const Json& i : reply["icons"]) all.push_back(i);
  });
  if (o.json) {
    std::printf("%s\n", Json{{"ok", answered}, {"icons", all}}.dump().c_str());
  } else {
    print_tray(stdout, all);
  }
  return answered ? 0 : 1;
}

int cmd_tap_tray(const Options& o, const Args& a) {
  // -1 stands for no ID given; the request then carries no id.
  long long id = -1;
  if (!a.empty() && !number(a[0], &id)) return fail("icon id must be a number: " + a[0]);
  Json req{{"op", "tap-tray"}};
  if (id >= 0) req["id"] = id;
  std::string unanswered;
  // A process that refuses or has ended is passed over and the next one is asked. The first that
  // accepts ends the loop, so a single run taps one icon.
  for (int pid : rz::ui::live_endpoints()) {
    Answer answer = ask(pid, req);
    if (answer.outcome == Outcome::kAnswered) {
      if (o.json) std::printf("%s\n", answer.reply.dump().c_str());
      return 0;
    }
    // The first process that gave no answer is named in the final error, since it might have held
    // the icon.
    if (answer.outcome == Outcome::kUnreachable && unanswered.empty()) unanswered = answer.error;
  }
  std::string why = id >= 0 ? "no notification icon with id " + std::to_string(id) : "no notification icon";
  return fail(unanswered.empty() ? why : why + " (" + unanswered + ")");
}

int cmd_snapshot(const Options& o, const Args& a) {
  // The target process writes the file: give it a full path.
  std::string file = std::filesystem::absolute(a.back()).string();
  // With two operands the first is the window. With one, the screen is that of the process at the
  // front of the endpoint list.
  if (a.size() == 2) return on_window(o, a[0], Json{{"op", "snapshot"}, {"file", file}});
  std::vector<int> pids = rz::ui::live_endpoints();
  if (pids.empty()) return fail("no process shows a screen");
  Answer shot = ask(pids.front(), Json{{"op", "snapshot"}, {"file", file}});
  if (shot.outcome != Outcome::kAnswered) return fail(shot.error);
  if (o.json) std::printf("%s\n", shot.reply.dump().c_str());
  return 0;
}

}  // namespace

const std::vector<Command>& commands() {
  // Functions index their arguments without checking how many there are, so min_args must cover
  // what they read unconditionally and max_args what they accept. The order of the rows is the
  // order in help and completion.
  static const std::vector<Command> table = {
      {"windows", "", "list every process's top-level windows", 0, 0, cmd_windows},
      {"controls", "W", "list a window's controls: ids, classes, texts and states", 1, 1, cmd_controls},
      {"text", "W ID", "print the text of control ID", 2, 2, cmd_text},
      {"click", "W ID", "click control ID", 2, 2, cmd_click},
      {"type", "W ID TEXT", "type TEXT into edit control ID as a user would", 3, 3, cmd_type},
      {"dblclick", "W ID ROW", "double-click row ROW of list ID", 3, 3, cmd_dblclick},
      {"select", "W ID INDEX", "select item INDEX of list or combo box ID", 3, 3, cmd_select},
      {"scroll", "W ID DX [DY]", "scroll list ID by DX pixels and DY rows and print its position", 3, 4,
       cmd_scroll},
      {"menu", "W COMMAND", "choose the menu command with id COMMAND", 2, 2, cmd_menu},
      {"key", "W enter|close", "press Enter in the window, or close it", 2, 2, cmd_key},
      {"post", "W MSG [WPARAM [LPARAM]]", "post message MSG to the window", 2, 4, cmd_post},
      {"tray", "", "list the notification icons", 0, 0, cmd_tray},
      {"tap-tray", "[ID]", "tap notification icon ID (without ID: the first)", 0, 1, cmd_tap_tray},
      {"snapshot", "[W] FILE.png", "write a PNG of window W, or of the newest process's screen", 1, 2,
       cmd_snapshot, "file"},
  };
  return table;
}

std::string usage_line(const Command& c) {
  // Without operands no space follows the name: the windows row gives "usage: rzui windows".
  return std::string("usage: rzui ") + c.name + (*c.operands ? " " : "") + c.operands;
}

}  // namespace rzui
