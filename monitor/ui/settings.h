#pragma once
// The monitor's settings in the registry (below HKEY_LOCAL_MACHINE). Reads
// never fail loudly: a missing key or value gives the setting's default.
// Writes create the key and store a 32-bit number; their result is not
// examined.

#include <cstdint>
#include <optional>

namespace rz::monitor {

struct Setting {
  const char16_t* key;
  const char16_t* value;
  std::uint32_t missing;  // what a missing value reads as
};

inline constexpr char16_t kDriverSettingsKey[] = u"Software\\Wireless LAN\\Driver";
inline constexpr char16_t kOemCode[] = u"ZEB";

// "Load/Unload Automatically": the monitor exits when the driver goes away.
inline constexpr Setting kLoadUnload{kDriverSettingsKey, u"ZP_LOAD", 1};
// "Suspend While Connected": the networking layer's own value, shown and
// flipped only.
inline constexpr Setting kSuspendWhileConnected{u"Comm\\Cxport", u"NoIdleTimerReset", 0};
// The status page's saved position (no shell); no default.
inline constexpr char16_t kPositionX[] = u"ZP_X_POS";
inline constexpr char16_t kPositionY[] = u"ZP_Y_POS";

std::uint32_t read_setting(const Setting& s);
void write_setting(const Setting& s, std::uint32_t value);
// Flips the setting between 0 and 1 (any nonzero reads as on) and returns
// the new value.
std::uint32_t toggle_setting(const Setting& s);

// A saved number without default: nullopt when missing.
std::optional<std::uint32_t> read_saved_number(const char16_t* key, const char16_t* value);

}  // namespace rz::monitor
