#include "monitor/ui/dialogs/link_test_fields.h"

#include <cstdint>

#include "api/link_test_count.h"
#include "monitor/ui/dialogs/level_text.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/ui/dialog.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::LinkTestResult;
using rz::model::RateClass;

// Must name each field that show_link_result writes; one left out would keep the old partner's
// value after the fields are emptied.
constexpr int kValueFields[] = {link::kPartnerMac, link::kPartnerSnr,   link::kPartnerSignal,
                                link::kPartnerNoise, link::kStationSnr, link::kStationSignal,
                                link::kStationNoise, link::kSend1,      link::kReceive1,
                                link::kSend2,        link::kReceive2,   link::kSend5_5,
                                link::kReceive5_5,   link::kSend11,     link::kReceive11,
                                link::kLost,         link::kTotal};

// One end of the link: where its SNR, signal and noise go, and its getters.
struct LevelRow {
  int snr;
  int signal;
  int noise;
  rz::model::HResult (LinkTestResult::*get_signal)(std::uint8_t*);
  rz::model::HResult (LinkTestResult::*get_noise)(std::uint8_t*);
};
// Local getters feed the Station row and partner getters the Partner row; the pairing lives only
// here.
constexpr LevelRow kLevelRows[] = {
    {link::kStationSnr, link::kStationSignal, link::kStationNoise, &LinkTestResult::GetLocalSignal,
     &LinkTestResult::GetLocalNoise},
    {link::kPartnerSnr, link::kPartnerSignal, link::kPartnerNoise, &LinkTestResult::GetPartnerSignal,
     &LinkTestResult::GetPartnerNoise},
};

// The Send row counts the rates of the answers received here, the Receive
// row the rates the partner reported.
struct RateCell {
  int id;
  RateClass rate;
  rz::model::HResult (LinkTestResult::*get)(RateClass, std::uint32_t*);
};
constexpr RateCell kRateCells[] = {
    {link::kSend1, rz::model::kRate1, &LinkTestResult::GetLocalRateCount},
    {link::kSend2, rz::model::kRate2, &LinkTestResult::GetLocalRateCount},
    {link::kSend5_5, rz::model::kRate5_5, &LinkTestResult::GetLocalRateCount},
    {link::kSend11, rz::model::kRate11, &LinkTestResult::GetLocalRateCount},
    {link::kReceive1, rz::model::kRate1, &LinkTestResult::GetPartnerRateCount},
    {link::kReceive2, rz::model::kRate2, &LinkTestResult::GetPartnerRateCount},
    {link::kReceive5_5, rz::model::kRate5_5, &LinkTestResult::GetPartnerRateCount},
    {link::kReceive11, rz::model::kRate11, &LinkTestResult::GetPartnerRateCount},
};

// The 64-bit parameter takes negative levels and unsigned counts alike; the text is signed decimal
// of the low 32 bits.
void set_number(rz::ui::Hwnd dialog, int id, std::int64_t value) {
  rz::ui::set_item_text(dialog, id, decimal_text(static_cast<std::int32_t>(value)));
}

// SNR is the difference of the converted levels, not of the raw ones: raw 100 and 54 give -49 and
// -95 dBm, so 46, while raw 200 and 0 are clamped to -10 and -102, so 92.
void show_levels(rz::ui::Hwnd dialog, LinkTestResult* r, const LevelRow& row) {
  std::uint8_t signal = 0;
  std::uint8_t noise = 0;
  (r->*row.get_signal)(&signal);
  (r->*row.get_noise)(&noise);
  const int s = raw_to_dbm(signal);
  const int n = raw_to_dbm(noise);
  set_number(dialog, row.snr, s - n);
  set_number(dialog, row.signal, s);
  set_number(dialog, row.noise, n);
}

}  // namespace

void empty_link_fields(rz::ui::Hwnd dialog) {
  for (int id : kValueFields) rz::ui::set_item_text(dialog, id, u"");
}

void show_link_result(rz::ui::Hwnd dialog, LinkTestResult* r) {
  std::uint8_t address[6] = {};
  r->GetPartnerAddress(address, sizeof address);
  rz::ui::set_item_text(dialog, link::kPartnerMac, mac_text(address));
  for (const LevelRow& row : kLevelRows) show_levels(dialog, r, row);
  for (const RateCell& cell : kRateCells) {
    std::uint32_t count = 0;
    (r->*cell.get)(cell.rate, &count);
    set_number(dialog, cell.id, count);
  }
  std::uint32_t sent = 0;
  std::uint32_t received = 0;
  r->GetSent(&sent);
  r->GetReceived(&received);
  rz::model::LinkTestCounters counted;
  counted.sent = sent;
  counted.received = received;
  set_number(dialog, link::kLost, rz::api::lost_frames(counted));
  set_number(dialog, link::kTotal, received);
}

}  // namespace rz::monitor::dialogs
