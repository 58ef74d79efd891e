#pragma once
// The settings of one profile as both readers of the setting table hold them
// in memory (recRezonInfo), the scopes that say where a setting lives, and
// the profile numbers. Field names follow the registry values they come from.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "wire/keycodec/key_record.h"

namespace rz::profiles {

// Text fields hold 256 UTF-16 units including the terminator.
inline constexpr std::size_t kTextUnits = 256;
using TextField = char16_t[kTextUnits];

// Two text fields hold the same text: compared up to their terminators, since
// a field loaded from the registry keeps what an earlier, longer text left
// after its terminator.
inline bool same_text(const TextField& a, const TextField& b) {
  const char16_t* a_end = std::find(a, a + kTextUnits, u'\0');
  const char16_t* b_end = std::find(b, b + kTextUnits, u'\0');
  return std::equal(a, a_end, b, b_end);
}

// Profile numbers run from 1 to 14; 15 means no profile (and, in the API
// library, the handle of the active configuration). 0 is never valid.
inline constexpr std::uint32_t kFirstProfile = 1;
inline constexpr std::uint32_t kLastProfile = 14;
inline constexpr std::uint32_t kNoProfile = 15;
inline constexpr std::uint32_t kNameSlots = 15;  // slot 0 is never used

// Where a setting lives (bit set), and what a load or store asks for.
inline constexpr std::uint32_t SCOPE_NEVER = 0;
inline constexpr std::uint32_t SCOPE_DRIVER = 1;     // the driver parameter key
inline constexpr std::uint32_t SCOPE_PROFILE = 2;    // the profile's own key
inline constexpr std::uint32_t SCOPE_ACTIVE = 0x83;  // every setting, all in the driver key

// The two programs that read the setting table: they share the layout but
// differ in a few of its rows, ranges and defaults.
enum class SettingTableReader : std::uint8_t { kApiLibrary = 0, kStationMonitor = 1 };
inline constexpr std::size_t kSettingTableReaders = 2;

// One record type for both readers; szNetworkAddress is only ever
// loaded or stored by the API library (the station monitor has no such row).
struct recRezonInfo {
  rz::keycodec::EncryptionRecord recEncryption;
  TextField szEncryption;
  TextField szDesiredSSID;
  TextField szOwnSSID;
  TextField szOwnName;
  std::uint32_t dwSystemScale;
  std::uint32_t dwMicroWaveRobustness;
  std::uint32_t dwRTSThreshold;
  std::uint32_t dwPMEnabled;
  std::uint32_t dwCreateIBSS;
  std::uint32_t dwAPMode;
  std::uint32_t dwPortType;
  std::uint32_t dwOwnChannel;
  TextField szNetworkAddress;
  std::uint32_t dwNetworkType;
  TextField szConfigName;
  std::uint32_t dwConfigured;
  std::uint32_t dwDriverEnable;
  std::uint32_t dwIoBaseAddress;
  std::uint32_t dwInterruptNumber;
  std::uint32_t dwDriverVariant;
  std::uint32_t dwDriverMajor;
  std::uint32_t dwDriverMinor;
  std::uint32_t dwSoftexPcmcia;  // nonzero: the network address is never stored
  std::uint32_t dwTCPIPBehavior;
};

static_assert(sizeof(rz::keycodec::EncryptionRecord) == 76);

}  // namespace rz::profiles
