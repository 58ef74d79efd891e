// The automation endpoint's requests on any bytes: each input line is
// checked and answered as the endpoint does (finding and posting on the
// endpoint's side, everything else on the UI thread) against a headless
// screen with a dialog of every list kind, an edit field, a menu bar and a
// notification icon. Every line gets one JSON reply object with "ok".
// Snapshots are left out: their file name is the request's to choose.
// Input: request lines separated by '\n'; "#W" and "#M" in a line stand for
// the dialog's and the main window's handles (they name this process).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_root.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/endpoint/request.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/resources.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "platform/ui/windows/system.h"

namespace {

using namespace rz::ui;

constexpr ControlTemplate kControls[] = {
    {WindowKind::kStatic, 1005, u"Label", {4, 4, 60, 10}},
    {WindowKind::kComboBox, 1018, u"", {70, 4, 80, 45}, style::kVisible | style::kSort},
    {WindowKind::kListView, 1000, u"", {4, 20, 150, 40}},
    {WindowKind::kListBox, 1001, u"", {4, 62, 150, 30}, style::kVisible | style::kNotify | style::kHScroll},
    {WindowKind::kButton, 1014, u"&Open", {110, 96, 44, 15}},
    {WindowKind::kEdit, 1030, u"", {4, 96, 50, 12}},
};
constexpr DialogTemplate kDialog{{0, 0, 159, 120}, u"Fuzz", style::kCaption | style::kSysMenu, u"MS Shell Dlg", 8, kControls};
constexpr MenuItemResource kTools[] = {{u"&Info", 32776, 0}, {u"", 0, menu_flag::kSeparator}, {u"&Grey", 32777, menu_flag::kGrayed}};
constexpr PopupResource kPopups[] = {{u"&Tools", kTools}};
constexpr MenuResource kMenus[] = {{132, kPopups}};
constexpr IconResource kIcons[] = {{105, {2, 2, "g:00ff00", "gg\ngg\n"}, nullptr}};
constexpr ResourceSet kResources{u"fuzz", {}, kMenus, {}, {}, kIcons};

struct Screen {
  Screen() {
    SessionOptions o;
    o.backend = BackendKind::kHeadless;
    o.endpoint = false;
    session = std::make_unique<Session>(o);
    if (!session->ok()) std::abort();
    Module module = register_module(kResources);
    WindowParams params;
    params.text = u"Main";
    Hwnd main = create_window(params);
    Hwnd dialog = create_dialog(kDialog, module, main, [](const Message&) -> std::optional<LResult> { return 0; });
    command_bar_insert_menu(command_bar_create(dialog, 1), module, 132);
    combo_add(get_item(dialog, 1018), u"Station");
    Hwnd view = get_item(dialog, 1000);
    list_view_add_column(view, 0, u"Name", 200);
    for (const char16_t* n : {u"HomeNet", u"Cafe", u"Lab", u"Harbour"}) list_view_insert_row(view, 99, n);
    list_box_add(get_item(dialog, 1001), u"a line wider than the list box shows at once");
    notify_icon_add({main, 1, 1525, load_icon(module, 105), u"tip"});
    handles = {{"#W", rz::ui::detail::handle_text(dialog)}, {"#M", rz::ui::detail::handle_text(main)}};
  }
  std::unique_ptr<Session> session;
  std::vector<std::pair<std::string, std::string>> handles;
};

Screen* screen = nullptr;

std::string with_handles(std::string_view line) {
  std::string out(line);
  for (const auto& [mark, handle] : screen->handles) {
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + handle.size())) {
      out.replace(at, mark.size(), handle);
    }
  }
  return out;
}

void answer(rz::ui::detail::System& s, const std::string& line) {
  rz::Result<rz::ui::detail::Json> j = rz::ui::detail::parse_request(line);
  std::string reply;
  if (!j) {
    reply = rz::ui::detail::error_reply(j.message());
  } else if (std::optional<std::string> here = rz::ui::detail::answer_without_ui(s, *j)) {
    reply = *here;
  } else if ((*j)["op"] == "snapshot") {
    return;
  } else {
    reply = rz::ui::detail::run_ui_request(s, line);
  }
  rz::ui::detail::Json r = rz::ui::detail::Json::parse(reply, nullptr, false);
  if (!r.is_object() || !r.contains("ok") || !r["ok"].is_boolean()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  static Screen the_screen;
  screen = &the_screen;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rz::ui::detail::System* s = rz::ui::detail::sys();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    answer(*s, with_handles(input.substr(0, end)));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  // What the requests posted is dropped unread: a posted message's
  // parameters are the sender's to choose, pointers among them.
  s->queue.clear();
  return 0;
}
