/*
 * Fills a modal dialog from status bus items and animates it by a timer. Window messages go
 * through handle(); opening subscribes the sink, whose relay calls on_item(), and that routes an
 * item by type to the handler that writes the controls. hwnd_ gates delivery: open() sets it and
 * close() zeroes it. adapter_ready_ holds back everything but adapter info while the driver is not
 * ready, and its return to true subscribes again to refill the emptied fields.
 */
#include "monitor/ui/status_page.h"

#include <string>

#include "monitor/model/adapter_info.h"
#include "monitor/model/ap_name.h"
#include "monitor/model/comms_quality.h"
#include "monitor/model/network_name.h"
#include "monitor/model/port_info.h"
#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/handheld_shell.h"
#include "monitor/ui/label_style.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/page_commands.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "platform/text/wide_string.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

namespace rz::monitor {

using rz::model::ItemState;
using rz::model::Ref;
using rz::model::StatusItem;
using rz::ui::LResult;
using rz::ui::Message;
namespace msg = rz::ui::msg;

namespace {

constexpr std::size_t kStringUnits = 256;
constexpr std::size_t kNameUnits = 32;

constexpr int kCleared[] = {page::kDriverStatus, page::kConnection, page::kAp,
                            page::kNetwork,      page::kChannel,    page::kEncryption};
constexpr int kPictures[] = {page::kWave1, page::kWave2, page::kWave3, page::kPartnerAp,
                             page::kPartnerStation};
constexpr int kBoldLabels[] = {page::kNetworkLabel, page::kConnectionLabel, page::kApLabel,
                               page::kChannelLabel, page::kEncryptionLabel};
constexpr rz::model::ItemTypeId kSubscriptions[] = {
    rz::model::kAdapterInfo, rz::model::kPortInfo,     rz::model::kCurrentBssid,
    rz::model::kNetworkName, rz::model::kCommsQuality, rz::model::kApName};

// The grade of a link quality shown as the connection; 0 leaves the field.
struct Grade {
  std::int32_t at_least;
  int string_id;
};
// Highest threshold first, because grade_of() takes the first match: 30 is excellent, 16 good, 15
// marginal and 1 out of range. Zero and negative values match nothing.
constexpr Grade kGrades[] = {{26, str::kExcellent}, {16, str::kGood}, {2, str::kMarginal},
                             {1, str::kOutOfRangeQuality}};

int grade_of(std::int32_t quality) {
  for (const Grade& g : kGrades) {
    if (quality >= g.at_least) return g.string_id;
  }
  return 0;
}

// Port status 0 (no driver) and 1 (card disabled).
bool port_is_down(std::uint16_t status) { return status <= 1; }

// Starts from no access, so an item that leaves s unwritten is not taken for a valid one.
ItemState state_of(StatusItem* item) {
  ItemState s = rz::model::kStateNoAccess;
  item->GetState(&s);
  return s;
}

// The three wave pictures of each frame: the waves step outwards.
constexpr bool kWaveFrames[3][3] = {{true, false, false}, {false, true, false}, {false, false, true}};

}  // namespace

// The sink's receiver captures this, so the page must stay at one address for as long as the link
// is uncut; the deleted copy operations keep it there.
StatusPage::StatusPage(const MonitorTiming& timing, const ToolCommands& tools)
    : timing_(timing),
      tools_(tools),
      sink_(SinkRelay::Create([this](StatusItem* item) { on_item(item); })),
      frame_(rz::ui::screen_size()) {}

StatusPage::~StatusPage() {
  // Cut before unsubscribing, so that nothing delivered from here on reaches a page being
  // destroyed.
  sink_->cut();
  if (rz::model::StatusBus* bus = monitor_bus()) bus->Unsubscribe(sink_.get(), rz::model::kAllItemTypes);
}

LResult StatusPage::run(rz::ui::Hwnd owner) {
  return run_modal_dialog(kLandscapePage, kPortraitPage, [this](const Message& m) { return handle(m); },
                          owner);
}

// A returned value means the message was handled here; nullopt passes it on. Activation and
// destruction are acted on and still passed on.
std::optional<LResult> StatusPage::handle(const Message& m) {
  switch (m.msg) {
    case msg::kInitDialog:
      open(m.hwnd);
      return 1;
    case msg::kTimer:
      step_waves();
      return 0;
    case msg::kCommand:
      if (run_page_command(*this, rz::ui::loword(m.wparam))) return 0;
      return std::nullopt;
    case msg::kClose:
      rz::ui::end_dialog(m.hwnd, 2);
      return 0;
    case msg::kActivate:
      // Without the shell the frame has its own command bar, which serves as caption and changes
      // colour with activation.
      if (!handheld_shell().present()) frame_.on_page_activate(m.wparam);
      return std::nullopt;
    case msg::kDestroy:
      // close() zeroes hwnd_, so the clean-up runs once per opening.
      if (m.hwnd == hwnd_) close();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// hwnd_ comes first because clear() writes through it and on_item() drops items while it is 0. The
// object is reused, so adapter_ready_ must be reset too, or a false left by the last opening would
// block the first items of this one.
void StatusPage::open(rz::ui::Hwnd page) {
  hwnd_ = page;
  adapter_ready_ = true;
  clear();
  for (int id : kBoldLabels) label_bold(rz::ui::get_item(page, id));
  frame_.open(page);
  rz::model::StatusBus* bus = monitor_bus();
  if (!bus) return;
  for (rz::model::ItemTypeId t : kSubscriptions) bus->Subscribe(sink_.get(), t);
  ap_name_ = rz::model::ApNameProvider::Create();
  // Added after the subscriptions, so the sink is already registered for access point names when
  // this provider joins the bus.
  bus->AddProvider(ap_name_.get());
}

// The frame needs the window handle, so hwnd_ is zeroed last; after that on_item() ignores
// whatever a deferred unsubscribe still delivers. ap_name_ is kept, since ap_name_provider()
// reports the last opening's provider.
void StatusPage::close() {
  frame_.close(hwnd_);
  if (rz::model::StatusBus* bus = monitor_bus()) {
    if (ap_name_) bus->RemoveProvider(ap_name_.get());
    bus->Unsubscribe(sink_.get(), rz::model::kAllItemTypes);
  }
  hwnd_ = 0;
}

void StatusPage::clear() {
  for (int id : kCleared) set_text(id, u"");
  for (int id : kPictures) show(id, false);
  // Without this the next tick would show a wave picture again. apply_port_status() restarts the
  // timer once a port status above 1 arrives.
  rz::ui::kill_timer(hwnd_, kWaveTimer);
}

void StatusPage::on_item(StatusItem* item) {
  if (!hwnd_ || !item) return;
  using Handler = void (StatusPage::*)(StatusItem*);
  struct Route {
    rz::model::ItemTypeId type;
    Handler handler;
  };
  // The first type an item answers to decides its handler. The null entry for the BSSID ends the
  // search without touching the page.
  static constexpr Route kRoutes[] = {
      {rz::model::kAdapterInfo, &StatusPage::on_adapter_info},
      {rz::model::kPortInfo, &StatusPage::on_port_info},
      {rz::model::kNetworkName, &StatusPage::on_network_name},
      {rz::model::kCurrentBssid, nullptr},
      {rz::model::kApName, &StatusPage::on_ap_name},
      {rz::model::kCommsQuality, &StatusPage::on_quality},
  };
  for (const Route& r : kRoutes) {
    StatusItem* found = nullptr;
    if (item->QueryType(r.type, &found) != rz::model::S_OK || !found) continue;
    // Takes over the reference that QueryType handed out, so it is released when typed goes out of
    // scope.
    Ref<StatusItem> typed = Ref<StatusItem>::adopt(found);
    // While the driver is not ready the page shows its state only.
    if (r.handler && (adapter_ready_ || r.type == rz::model::kAdapterInfo)) (this->*r.handler)(typed.get());
    return;
  }
}

void StatusPage::on_adapter_info(StatusItem* item) {
  switch (state_of(item)) {
    case rz::model::kStateValid:
      set_string(page::kDriverStatus, str::kReady);
      // Only the change from not ready to ready refills; a repeated valid item just writes the
      // same text. The flag must be set before refill(), because on_item() would otherwise drop
      // the items that it brings in.
      if (!adapter_ready_) {
        adapter_ready_ = true;
        refill();
      }
      break;
    case rz::model::kStateNotAvailable:
      adapter_ready_ = false;
      // clear() also empties the driver status field, so the new status text has to be written
      // after it.
      clear();
      set_string(page::kDriverStatus, str::kIncompatible);
      break;
    default:
      adapter_ready_ = false;
      clear();
      set_string(page::kDriverStatus, str::kDriverNotLoaded);
      break;
  }
}

// Subscribing again makes the providers hand over their current items, as
// when the page opened.
void StatusPage::refill() {
  rz::model::StatusBus* bus = monitor_bus();
  if (!bus) return;
  for (rz::model::ItemTypeId t : kSubscriptions) {
    // Adapter info is left out because this runs while such an item is being handled, and
    // subscribing to it again would hand it over once more.
    if (t != rz::model::kAdapterInfo) bus->Subscribe(sink_.get(), t);
  }
}

void StatusPage::on_port_info(StatusItem* item) {
  auto* port = dynamic_cast<rz::model::PortInfo*>(item);
  if (!port) return;
  std::uint16_t status = 0, channel = 0, encryption = 0;
  // Read before the state is judged, because an item reported as not available can still carry a
  // status to show. With status 2 or above such an item changes nothing.
  port->GetPortStatus(&status);
  const ItemState state = state_of(item);
  if (state == rz::model::kStateNotAvailable && port_is_down(status)) {
    // The provider reports port status 0 and 1 as not available; the page
    // names them.
    apply_port_status(status);
    return;
  }
  if (state != rz::model::kStateValid) return;
  port->GetChannel(&channel);
  port->GetEncryption(&encryption);
  // Comes before the channel and encryption texts, since for some statuses it empties those
  // fields.
  apply_port_status(status);
  set_text(page::kChannel, rz::text::widen(std::to_string(channel)));
  set_string(page::kEncryption, encryption ? str::kOn : str::kOff);
}

void StatusPage::on_network_name(StatusItem* item) {
  if (state_of(item) != rz::model::kStateValid) return;
  auto* network = dynamic_cast<rz::model::NetworkName*>(item);
  if (!network) return;
  char16_t name[kNameUnits] = {};
  network->GetText(name, kNameUnits);
  const std::size_t n = rz::text::wlen_bounded(name, kNameUnits);
  // An empty name leaves the field alone, so a text such as the searching one from
  // apply_port_status() stays.
  if (n) set_text(page::kNetwork, std::u16string_view(name, n));
}

void StatusPage::on_ap_name(StatusItem* item) {
  const ItemState s = state_of(item);
  // Not available still shows the text the item carries; other states except valid empty the
  // field.
  if (s != rz::model::kStateValid && s != rz::model::kStateNotAvailable) {
    set_text(page::kAp, u"");
    return;
  }
  auto* ap = dynamic_cast<rz::model::ApName*>(item);
  if (!ap) return;
  char16_t name[kNameUnits] = {};
  ap->GetText(name, kNameUnits);
  // A name of the full 32 characters comes without a terminator.
  set_text(page::kAp, std::u16string_view(name, rz::text::wlen_bounded(name, kNameUnits)));
}

void StatusPage::on_quality(StatusItem* item) {
  if (state_of(item) != rz::model::kStateValid) return;
  auto* comms = dynamic_cast<rz::model::CommsQuality*>(item);
  if (!comms) return;
  std::int32_t quality = 0;
  comms->GetQuality(&quality);
  // Quality 0 or below has no grade, and the connection field keeps what it shows.
  if (const int grade = grade_of(quality)) set_string(page::kConnection, grade);
}

void StatusPage::apply_port_status(std::uint16_t p) {
  if (port_is_down(p)) {
    // No driver or the radio off: no partner, no link, no waves.
    rz::ui::kill_timer(hwnd_, kWaveTimer);
  } else {
    rz::ui::set_timer(hwnd_, kWaveTimer, timing_.wave_ms);
  }
  // Sets the partner pictures and removes texts that no longer apply. Statuses 4 and 6 leave the
  // texts alone, because the access point name and the quality arrive as items of their own.
  switch (p) {
    case 0:
    case 1:
      for (int id : kPictures) show(id, false);
      for (int id : {page::kAp, page::kConnection, page::kChannel, page::kEncryption}) set_text(id, u"");
      break;
    case 2:
    case 5:
      show(page::kPartnerAp, false);
      show(page::kPartnerStation, false);
      set_text(page::kAp, u"");
      set_text(page::kConnection, u"");
      break;
    case 3:
      show(page::kPartnerAp, false);
      show(page::kPartnerStation, true);
      set_text(page::kAp, u"");
      set_text(page::kConnection, u"");
      break;
    case 4:
    case 6:
      show(page::kPartnerAp, true);
      show(page::kPartnerStation, false);
      break;
    default:
      break;
  }
  // Must follow the switch above, which empties a field written here: for status 3 the connection
  // is blanked first and then set to the peer-to-peer text.
  switch (p) {
    case 0: set_string(page::kNetwork, str::kNoDriver); break;
    case 1: set_string(page::kNetwork, str::kCardDisabled); break;
    case 2: set_string(page::kNetwork, str::kSearching); break;
    case 3: set_string(page::kConnection, str::kPeerToPeer); break;
    case 5: set_string(page::kNetwork, str::kOutOfRangePort); break;
    default: break;
  }
}

void StatusPage::step_waves() {
  // Limited to 2 to stay inside kWaveFrames. wave_frame_ holds the picture for the next tick, so
  // successive ticks show 0, 1, 2 and then 0 again.
  const int frame = wave_frame_ >= 2 ? 2 : wave_frame_;
  show(page::kWave1, kWaveFrames[frame][0]);
  show(page::kWave2, kWaveFrames[frame][1]);
  show(page::kWave3, kWaveFrames[frame][2]);
  wave_frame_ = frame == 2 ? 0 : frame + 1;
}

void StatusPage::set_text(int id, std::u16string_view text) { rz::ui::set_item_text(hwnd_, id, text); }

void StatusPage::set_string(int id, int string_id) {
  char16_t text[kStringUnits] = {};
  const int n = rz::ui::load_string(program_module(), string_id, text, kStringUnits);
  // A string that cannot be loaded empties the control; the test also keeps a negative count from
  // turning into a huge length.
  set_text(id, std::u16string_view(text, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void StatusPage::show(int id, bool shown) { rz::ui::show_item(hwnd_, id, shown); }

}  // namespace rz::monitor
