/*
 * One table, kRows, drives reading the registry, putting values into the card and listing them.
 * Reading fills in a value for each row, so later steps need not tell a missing setting from a
 * default one. Applying can compare two readings and touch only the rows that differ. A new
 * setting needs a row, and a new Use only if no existing one handles it.
 */
#include "emulator/driver_settings.h"

#include <cstdio>

#include "emulator/card.h"
#include "emulator/key_record_text.h"
#include "emulator/live_records.h"
#include "emulator/record_types.h"
#include "emulator/registry_values.h"
#include "platform/text/wide_string.h"

namespace rz::emu {
namespace {

enum class Use {
  kWord,         // a one-word record
  kText,         // a text record
  kDesiredSsid,  // a text record; "ANY" and "any" mean any network
  kKeys,         // the stored key text
  kAddress,      // replaces the card's own address when set
  kIoBase,
  kInterrupt,
  kNone,  // read and shown, nothing in the card follows it
};

// number and use must agree, because apply_row() reads the value as the type that use implies
// without testing it. kWord, kIoBase and kInterrupt need number true; the text, key and address
// uses need it false; kNone takes either.
struct Row {
  const char16_t* name;
  bool number;
  std::uint16_t record;
  std::uint32_t low, high, fallback;  // numbers: a value outside low..high reads as fallback
  Use use;
};

// Settings are applied and listed in this order, not in the order of the map that holds them.
constexpr Row kRows[] = {
    {u"SystemScale", true, rec::kSystemScale, 1, 3, 1, Use::kWord},
    {u"RTSThreshold", true, rec::kRtsThreshold, 1, 2347, 2347, Use::kWord},
    {u"PMEnabled", true, rec::kPmEnabled, 0, 1, 0, Use::kWord},
    {u"MicroWaveRobustness", true, rec::kMicrowaveRobustness, 0, 1, 0, Use::kWord},
    {u"CreateIBSS", true, rec::kCreateIbss, 0, 1, 0, Use::kWord},
    {u"ConfigName", false, 0, 0, 0, 0, Use::kNone},
    {u"NetworkAddress", false, rec::kOwnMacAddress, 0, 0, 0, Use::kAddress},
    {u"IoBaseAddress", true, 0, 0x100, 0xFFC0, 0x400, Use::kIoBase},
    {u"InterruptNumber", true, 0, 3, 15, 10, Use::kInterrupt},
    {u"Configured", true, 0, 0, 1, 0, Use::kNone},
    {u"DriverEnable", true, rec::kRadioEnable, 0, 1, 1, Use::kWord},
    {u"SoftexPcmcia", true, 0, 0, 1, 0, Use::kNone},
    {u"PortType", true, rec::kPortType, 1, 3, 1, Use::kWord},
    {u"APMode", true, rec::kApMode, 0, 5, 0, Use::kWord},
    {u"NetworkType", true, 0, 0, 9, 0, Use::kNone},
    {u"OwnSSID", false, rec::kOwnSsid, 0, 0, 0, Use::kText},
    {u"OwnName", false, rec::kOwnName, 0, 0, 0, Use::kText},
    {u"DesiredSSID", false, rec::kDesiredSsid, 0, 0, 0, Use::kDesiredSsid},
    {u"Encryption", false, 0, 0, 0, 0, Use::kKeys},
    {u"TCPIPBehavior", true, 0, 0, 1, 0, Use::kNone},
    {u"OwnChannel", true, rec::kOwnChannel, 0, 14, 10, Use::kWord},
};

// A missing key, a missing value and a number out of range all give the fallback. Nothing is
// clamped to the nearer limit: a SystemScale of 7 reads as 1, not 3. A missing text reads as
// empty.
SettingValue read_row(const RegistryKey* key, const Row& row) {
  if (row.number) {
    const auto v = key ? key->number(row.name) : std::nullopt;
    if (!v || *v < row.low || *v > row.high) return row.fallback;
    return *v;
  }
  auto t = key ? key->text(row.name) : std::nullopt;
  return t ? *t : std::u16string();
}

void apply_text(Card& card, std::uint16_t type, const std::u16string& text) {
  card.set(type, text_words(rz::text::narrow(text)));
}

void apply_row(Card& card, DriverInfo& info, const MacAddress& factory_mac, const Row& row,
               const SettingValue& value) {
  const auto* number = std::get_if<std::uint32_t>(&value);
  const auto* text = std::get_if<std::u16string>(&value);
  switch (row.use) {
    case Use::kWord:
      // The cast loses nothing while the row's high and fallback fit 16 bits; the largest high
      // among the kWord rows is 2347.
      card.set(row.record, {static_cast<std::uint16_t>(*number)});
      break;
    case Use::kText:
      apply_text(card, row.record, *text);
      break;
    case Use::kDesiredSsid:
      // As on the device: the word "any" in either of its usual spellings
      // asks for any network.
      apply_text(card, row.record, (*text == u"ANY" || *text == u"any") ? u"" : *text);
      break;
    case Use::kKeys:
      // Empty text, or text that doesn't decode, leaves the card's key records as they were.
      if (!text->empty()) {
        if (const auto keys = decode_key_text(*text)) apply_key_record(card, *keys);
      }
      break;
    case Use::kAddress: {
      // Text that gives no address, or gives a group address, puts the factory address back, so
      // this row sets the record either way. That is how clearing an earlier override takes
      // effect.
      const auto mac = parse_mac(rz::text::narrow(*text));
      const bool usable = mac && !is_group_address(*mac);
      card.set(rec::kOwnMacAddress, address_words(usable ? *mac : factory_mac));
      break;
    }
    case Use::kIoBase:
      info.io_base = static_cast<std::uint16_t>(*number);
      break;
    case Use::kInterrupt:
      info.interrupt = static_cast<std::uint16_t>(*number);
      break;
    case Use::kNone:
      break;
  }
}

}  // namespace

std::u16string instance_name(int instance) {
  return u"RZZEB52" + rz::text::widen(std::to_string(instance));
}

std::u16string parameter_key_path(int instance) {
  return u"Comm\\" + instance_name(instance) + u"\\Parms";
}

// A key that can't be opened is no error here: each row then gets its fallback or an empty text.
DriverSettings read_driver_settings(const std::u16string& key_path) {
  const auto key = RegistryKey::open(key_path, false);
  DriverSettings s;
  for (const Row& row : kRows) s.values[row.name] = read_row(key ? &*key : nullptr, row);
  return s;
}

void apply_driver_settings(Card& card, DriverInfo& info, const MacAddress& factory_mac,
                           const DriverSettings& now, const DriverSettings* before) {
  for (const Row& row : kRows) {
    const auto it = now.values.find(row.name);
    if (it == now.values.end()) continue;
    // Compares the values as read, after fallbacks. RTSThreshold going from 3000 to 5000 counts as
    // unchanged, since both read as 2347. PMEnabled deleted after being 1 reads as 0, so it
    // differs and is put into the card.
    if (before) {
      const auto old = before->values.find(row.name);
      if (old != before->values.end() && old->second == it->second) continue;
    }
    apply_row(card, info, factory_mac, row, it->second);
  }
}

std::string describe_settings(const DriverSettings& s) {
  std::string out;
  for (const Row& row : kRows) {
    const auto it = s.values.find(row.name);
    if (it == s.values.end()) continue;
    out += "  " + rz::text::to_utf8(row.name) + " = ";
    if (const auto* n = std::get_if<std::uint32_t>(&it->second)) {
      // The stored type decides the form: numbers are plain, texts are quoted, and the key text
      // shows only whether one is set.
      out += std::to_string(*n);
    } else if (row.use == Use::kKeys) {
      out += std::get<std::u16string>(it->second).empty() ? "(none)" : "[REMOVED]";
    } else {
      out += "\"" + rz::text::to_utf8(std::get<std::u16string>(it->second)) + "\"";
    }
    out += "\n";
  }
  return out;
}

}  // namespace rz::emu
