/*
 * Turns an AdapterInfo item into the display lines of the Version Info list. version_lines() fixes
 * their order and stops after three unless the state is valid; the helpers above it each build one
 * line in a zeroed buffer of their own. Values are preset before each getter call, so one that
 * writes nothing leaves a defined result.
 */
#include "monitor/ui/dialogs/version_lines.h"

#include <cstdint>

#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/text/wide_format.h"
#include "platform/ui/resources.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::AdapterInfo;
using rz::text::wformat;

constexpr std::size_t kLineUnits = 256;
// Room for eight characters and the terminator.
constexpr std::uint32_t kDriverNameUnits = 9;
constexpr std::uint32_t kManufacturerUnits = 256;
constexpr int kBuild = 661;

using Line = std::u16string;

Line state_line(AdapterInfo* info, rz::ui::Module module) {
  // Starts as no access, so a state that is not delivered reads as "not loaded", like every value
  // other than the two tested below.
  rz::model::ItemState state = rz::model::kStateNoAccess;
  info->GetState(&state);
  const int state_string = state == rz::model::kStateValid         ? kStringReady
                           : state == rz::model::kStateNotAvailable ? kStringIncompatible
                                                                    : kStringNotLoaded;
  char16_t format[kLineUnits] = {};
  char16_t status[kLineUnits] = {};
  rz::ui::load_string(module, kStringVersionLine, format, kLineUnits);
  rz::ui::load_string(module, state_string, status, kLineUnits);
  char16_t line[kLineUnits] = {};
  wformat(line, kLineUnits, format, u"Wireless LAN", kBuild, status);
  return line;
}

// Lines 5 to 7: a format with a major and a minor version.
struct VersionPair {
  // Takes two ints, major first.
  const char16_t* format;
  rz::model::HResult (AdapterInfo::*major)(std::uint16_t*);
  rz::model::HResult (AdapterInfo::*minor)(std::uint16_t*);
};
// The order here is the order in the list. Only the driver pads its minor number: 1 and 5 give
// 1.05, while firmware 4 and 1 give 4.1.
constexpr VersionPair kVersionPairs[] = {
    {u"Driver Version:   %d.%02d", &AdapterInfo::GetDriverMajor, &AdapterInfo::GetDriverMinor},
    {u"Primary Firmware Version:   %d.%d", &AdapterInfo::GetPrimaryMajor,
     &AdapterInfo::GetPrimaryMinor},
    {u"Station Firmware Version:   %d.%d", &AdapterInfo::GetStationMajor,
     &AdapterInfo::GetStationMinor},
};

Line version_line(AdapterInfo* info, const VersionPair& p) {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  (info->*p.major)(&major);
  (info->*p.minor)(&minor);
  char16_t line[kLineUnits] = {};
  wformat(line, kLineUnits, p.format, static_cast<int>(major), static_cast<int>(minor));
  return line;
}

Line text_line(const char16_t* format, const char16_t* text) {
  char16_t line[kLineUnits] = {};
  wformat(line, kLineUnits, format, text);
  return line;
}

// Bit 0 picks the first word and bit 1 the second, independently: 3 gives "WEP 128 bit", 1 gives
// "WEP " with the format's space left at the end.
Line encryption_line(AdapterInfo* info) {
  std::uint16_t f = 0;
  info->GetCardFeatures(&f);
  char16_t line[kLineUnits] = {};
  wformat(line, kLineUnits, u"Encryption:   %s %s", (f & 1) ? u"WEP" : u"None",
          (f & 2) ? u"128 bit" : u"");
  return line;
}

// Bits 1, 3 and 5 add 2, 5.5 and 11, while 1 is always listed. The separators belong to the rate
// texts, so 0x02 gives "1, 2, " before the unit.
Line rates_line(AdapterInfo* info) {
  std::uint16_t r = 0;
  info->GetCardRates(&r);
  char16_t line[kLineUnits] = {};
  wformat(line, kLineUnits, u"Rates:   %s%s%s%s  Mbit/s", u"1, ", (r & (1u << 1)) ? u"2, " : u"",
          (r & (1u << 3)) ? u"5.5, " : u"", (r & (1u << 5)) ? u"11" : u"");
  return line;
}

}  // namespace

std::vector<Line> version_lines(AdapterInfo* info, rz::ui::Module module) {
  std::vector<Line> lines = {state_line(info, module), Line(), Line(u"Client:   2.12")};
  rz::model::ItemState state = rz::model::kStateNoAccess;
  info->GetState(&state);
  // The values below are only read for a valid item.
  if (state != rz::model::kStateValid) return lines;

  char16_t name[kDriverNameUnits] = {};
  info->GetDriverName(name, kDriverNameUnits);
  lines.push_back(text_line(u"Driver Name:   %s", name));
  for (const VersionPair& p : kVersionPairs) lines.push_back(version_line(info, p));
  char16_t maker[kManufacturerUnits] = {};
  info->GetManufacturer(maker, kManufacturerUnits);
  lines.push_back(text_line(u"Manufacturer:   %s", maker));
  lines.push_back(encryption_line(info));
  lines.push_back(rates_line(info));
  return lines;
}

}  // namespace rz::monitor::dialogs
