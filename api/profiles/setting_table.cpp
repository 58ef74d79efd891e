#include "api/profiles/setting_table.h"

#include "wire/keycodec/key_codec.h"
#include "api/profiles/registry_layout.h"

namespace rz::profiles {
namespace {

using R = recRezonInfo;
constexpr std::uint32_t D = SCOPE_DRIVER;
constexpr std::uint32_t P = SCOPE_PROFILE;
constexpr std::uint32_t N = SCOPE_NEVER;

// Both readers alike.
constexpr SettingVariant both(std::uint32_t low, std::uint32_t high) {
  return {true, low, high, TextDefault::kNone};
}
constexpr SettingVariant text(TextDefault d = TextDefault::kNone) { return {true, 0, 0, d}; }
constexpr SettingVariant absent() { return {false, 0, 0, TextDefault::kNone}; }

constexpr SettingRow number_row(const char16_t* name, std::uint32_t R::*field, std::uint32_t rd,
                                std::uint32_t wr, std::uint32_t low, std::uint32_t high,
                                std::uint32_t def, bool fresh) {
  return {name,  SettingKind::kNumber,
          field, nullptr,
          rd,    wr,
          def,   fresh,
          false, {both(low, high), both(low, high)}};
}

constexpr SettingRow text_row(const char16_t* name, TextField R::*field, std::uint32_t rd,
                              std::uint32_t wr, bool fresh, SettingVariant api,
                              SettingVariant monitor, bool softex = false) {
  return {name, SettingKind::kText, nullptr, field, rd, wr, 0, fresh, softex, {api, monitor}};
}

// The API library only ever loads an RTS threshold of 2347 (any other stored
// value turns into it); the station monitor keeps anything from 1 to 2347.
constexpr SettingRow rts_row() {
  SettingRow row = number_row(u"RTSThreshold", &R::dwRTSThreshold, P, P, 0, 0, 2347, true);
  row.variant[static_cast<std::size_t>(SettingTableReader::kApiLibrary)] = both(2347, 2347);
  row.variant[static_cast<std::size_t>(SettingTableReader::kStationMonitor)] = both(1, 2347);
  return row;
}

constexpr SettingRow kRows[] = {
    number_row(u"SystemScale", &R::dwSystemScale, P, P, 1, 3, 1, true),
    rts_row(),
    number_row(u"PMEnabled", &R::dwPMEnabled, P, P, 0, 1, 0, true),
    number_row(u"MicroWaveRobustness", &R::dwMicroWaveRobustness, P, P, 0, 1, 0, true),
    number_row(u"CreateIBSS", &R::dwCreateIBSS, P, P, 0, 1, 0, true),
    text_row(u"ConfigName", &R::szConfigName, P, P, true, text(), text(TextDefault::kProfileName)),
    text_row(u"NetworkAddress", &R::szNetworkAddress, P, P, true, text(), absent(), true),
    number_row(u"IoBaseAddress", &R::dwIoBaseAddress, D, N, 0x100, 0xFFC0, 0x400, false),
    number_row(u"InterruptNumber", &R::dwInterruptNumber, D, N, 3, 15, 10, false),
    number_row(u"Configured", &R::dwConfigured, D, D, 0, 1, 0, false),
    number_row(u"DriverEnable", &R::dwDriverEnable, D, D, 0, 1, 1, true),
    number_row(u"SoftexPcmcia", &R::dwSoftexPcmcia, D, N, 0, 1, 0, false),
    number_row(u"PortType", &R::dwPortType, P, P, 1, 3, 1, true),
    number_row(u"APMode", &R::dwAPMode, P, P, 0, 5, 0, true),
    number_row(u"NetworkType", &R::dwNetworkType, P, P, 0, 9, 0, true),
    text_row(u"OwnSSID", &R::szOwnSSID, P, P, true, text(), text()),
    text_row(u"OwnName", &R::szOwnName, N, D, false, text(), text()),
    text_row(u"DesiredSSID", &R::szDesiredSSID, P, P, true, text(), text()),
    text_row(u"Encryption", &R::szEncryption, P, P, true, text(TextDefault::kStoredKeyText),
             text(TextDefault::kStoredKeyText)),
    number_row(u"TCPIPBehavior", &R::dwTCPIPBehavior, P, P, 0, 1, 0, true),
    number_row(u"OwnChannel", &R::dwOwnChannel, P, P, 0, 14, 10, true),
};

}  // namespace

std::span<const SettingRow> setting_rows() { return kRows; }

const char16_t* default_text(const SettingRow& row, SettingTableReader d) {
  switch (variant_of(row, d).text_default) {
    case TextDefault::kProfileName:
      return kDefaultProfileName;
    case TextDefault::kStoredKeyText:
      return rz::keycodec::default_stored_key_text();
    case TextDefault::kNone:
      break;
  }
  return u"";
}

}  // namespace rz::profiles
