#pragma once
// The value fields of the Link Test dialog: the partner's address, signal,
// noise and SNR at both ends (in dBm and dB), the Send and Receive rows per
// rate, and the Total and Lost counts.

#include "monitor/model/link_test_result.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

// Empties all 17 value fields.
void empty_link_fields(rz::ui::Hwnd dialog);
// Writes the result into the fields.
void show_link_result(rz::ui::Hwnd dialog, rz::model::LinkTestResult* result);

}  // namespace rz::monitor::dialogs
