#pragma once
// What the hooks do before files are copied or removed: warn while the card
// is inserted, then close a running station monitor.

#include "platform/ui/types.h"

namespace rz::setup {

inline constexpr char16_t kDeviceName[] = u"UIL0:";
inline constexpr char16_t kMonitorTitle[] = u"Wireless LAN PC Card";
inline constexpr int kMonitorWaits = 4;
inline constexpr unsigned kMonitorWaitMs = 250;

// The card counts as inserted while its driver's management device opens.
bool card_inserted();
// One message box owned by parent, OK only, waiting for the user.
void warn_card_inserted(rz::ui::Hwnd parent);
// Posts the quit message to the monitor's window and gives it at most
// kMonitorWaits waits of kMonitorWaitMs to go.
void close_monitor();

void prepare(rz::ui::Hwnd parent);

}  // namespace rz::setup
