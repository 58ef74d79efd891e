/*
 * Each query or action here is one run of the rzui program, judged by its exit code and, for
 * queries, by the JSON it prints. The queries pass through rzui() and reply(), and the wait
 * functions repeat them until the answer fits or the bound has passed. Nothing is kept between
 * calls, so an answer is a snapshot and a handle from one call may be gone by the next.
 */
#include "setup/tests/rzui_client.h"

#include <thread>

#include "tests/support/child_process.h"

namespace rz::setup::testing {
namespace {

// The pause between two rounds of a wait. A round also starts a process, so rounds are further
// apart than this.
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr unsigned kCharMessage = 0x0102;

Json reply(const UiRun& r) {
  if (r.code != 0) return Json();
  // With exceptions off, unparsable text gives a discarded value. Like the null of a failed run it
  // is not an object, so one is_object() test in the callers covers both.
  return Json::parse(r.out, nullptr, false);
}

}  // namespace

UiRun rzui(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {std::string(RZ_BIN_DIR) + "/rzui"};
  argv.insert(argv.end(), args.begin(), args.end());
  const rz::testing::RunResult r = rz::testing::run_program(argv);
  return {r.code, r.out, r.err};
}

std::vector<Json> ui_windows() {
  std::vector<Json> out;
  const Json j = reply(rzui({"--json", "windows"}));
  if (!j.is_object() || !j.contains("processes")) return out;
  for (const Json& p : j["processes"]) {
    // Taken by value: the parsed reply is const, and the window needs its process's pid added
    // before it moves to the flat list.
    for (Json w : p["windows"]) {
      w["pid"] = p["pid"];
      out.push_back(std::move(w));
    }
  }
  return out;
}

std::optional<std::string> wait_for_window(std::string_view title, std::chrono::milliseconds bound,
                                           std::string_view kind) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // The check comes before the deadline test, so even a zero bound looks once. A slow rzui run can
  // carry the wait past its bound.
  do {
    for (const Json& w : ui_windows()) {
      if (w.value("title", "") == title && w.value("kind", "") == kind)
        return w.value("handle", "");
    }
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool wait_until_gone(std::string_view title, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  do {
    bool seen = false;
    // Windows of any kind count here, while wait_for_window() also compares the kind.
    for (const Json& w : ui_windows()) seen = seen || w.value("title", "") == title;
    if (!seen) return true;
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool wait_until_closed(const std::string& handle, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  do {
    bool seen = false;
    // The handle tells windows with equal titles apart, so another window of the same title does
    // not prolong this wait.
    for (const Json& w : ui_windows()) seen = seen || w.value("handle", "") == handle;
    if (!seen) return true;
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::vector<Json> ui_controls(const std::string& w) {
  const Json j = reply(rzui({"--json", "controls", w}));
  if (!j.is_object() || !j.contains("controls")) return {};
  return j["controls"].get<std::vector<Json>>();
}

std::optional<Json> ui_control(const std::string& w, int id) {
  for (const Json& c : ui_controls(w)) {
    // A control without an id reads as -1 and so cannot match an id of zero or more.
    if (c.value("id", -1) == id) return c;
  }
  return std::nullopt;
}

std::optional<std::string> control_text(const std::string& w, int id) {
  const std::optional<Json> c = ui_control(w, id);
  if (!c) return std::nullopt;
  return c->value("text", "");
}

std::optional<std::string> wait_for_dialog(int pid, std::chrono::milliseconds bound,
                                           const std::string& owner) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  do {
    // Windows come topmost first: the first match is the newest dialog.
    for (const Json& w : ui_windows()) {
      if (w.value("pid", 0) != pid || w.value("kind", "") != "dialog") continue;
      // An empty owner accepts any dialog of the process.
      if (!owner.empty() && w.value("owner", "") != owner) continue;
      return w.value("handle", "");
    }
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool wait_for_text(const std::string& w, int id, std::string_view text,
                   std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  do {
    // A missing control gives nullopt, which equals no text, not even an empty one; the wait goes
    // on until the control exists and shows the text.
    if (control_text(w, id) == text) return true;
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool ui_click(const std::string& w, int id) {
  return rzui({"click", w, std::to_string(id)}).code == 0;
}

bool ui_select(const std::string& w, int id, int index) {
  return rzui({"select", w, std::to_string(id), std::to_string(index)}).code == 0;
}

bool ui_type(const std::string& w, std::string_view text) {
  for (const char ch : text) {
    // Through unsigned char, so a byte above 0x7F stays positive: 0xE9 is posted as 233, where a
    // signed char would give -23.
    const auto c = static_cast<unsigned char>(ch);
    // Stops at the first failed post; the characters before it have already been sent.
    if (rzui({"post", w, std::to_string(kCharMessage), std::to_string(c)}).code != 0) return false;
  }
  return true;
}

}  // namespace rz::setup::testing
