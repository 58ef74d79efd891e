#pragma once
// What the answers of the programs say about the store, as read effects of
// the register model: rzreg's REGEDIT4 exports, rzctl's JSON, and the slot
// lists of the library client. A read that shows something wrong in
// itself (a profile listed without its key, a key without its list entry)
// adds a problem.

#include <map>
#include <string>

#include "tests/history/history.h"

namespace rz::history {

// The registry keys the test looks at, as rzreg names them.
inline constexpr char kProfileBaseKey[] = "HKLM\\Software\\Wireless LAN\\Driver";
inline constexpr char kDriverParmsKey[] = "HKLM\\Comm\\RZZEB521\\Parms";
inline constexpr char kExtraKey[] = "HKLM\\Software\\History";
inline constexpr char kLoadUnloadValue[] = "ZP_LOAD";
inline constexpr char kDriverMinorValue[] = "DriverMinor";
// The values of the test's own key.
inline constexpr const char* kExtraValues[] = {"A", "B", "C"};

// What an export covers: the profile base key with its subkeys, the test's
// own key, or the whole registry.
enum class ExportScope { kProfiles, kExtra, kAll };

// Reads of every register the scope covers (a value that is not there reads
// as kNothing), with the store's agreement problems.
void read_export(const std::string& text, ExportScope scope, Op& op);
// The same, as register -> value (for the store when the history begins).
std::map<std::string, std::string> registers_of_export(const std::string& text);

// "rzctl profile list --json": every slot's name.
bool read_profile_list(const std::string& json, Op& op);
// "rzctl profile export": every slot's name and the channels.
bool read_profile_export(const std::string& json, Op& op);
// "rzctl profile show N --json": slot N's name and channel.
bool read_profile_show(const std::string& json, unsigned slot, Op& op);
// The client's "slots=1:Default,2:n12": every slot's name as its memory has it.
bool read_slots(const std::string& words, Op& op);

// "key=value" words of a client's answer ("rc=0 number=4"); "" when missing.
std::string word_value(const std::string& answer, const std::string& key);

}  // namespace rz::history
