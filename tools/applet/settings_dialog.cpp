/*
 * Edits one profile's settings in a modal dialog and saves them through the ProfileBook. The two
 * tables pair control ids with members of ProfileSettings, so init and collect walk the same
 * entries in opposite directions. Save runs collect, which reads the controls into s_ and the
 * typed keys, and then hands both to the book. The dialog closes with the OK id only after a
 * successful save; a refusal leaves it open with the focus on the field to correct, where one is
 * known.
 */
#include "tools/applet/settings_dialog.h"

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tools/applet/choices.h"
#include "tools/applet/notice.h"
#include "tools/applet/templates.h"

namespace rz::applet {
namespace {

using rz::ui::LResult;

struct TextEntry {
  int id;
  FieldKind kind;
  std::u16string ProfileSettings::*value;
};
// The constructor, init and collect all loop over this table, so a new text setting needs an entry
// here and a control with that id in both layouts.
constexpr TextEntry kTextEntries[] = {
    {ids::kName, FieldKind::kProfileName, &ProfileSettings::name},
    {ids::kJoinNetwork, FieldKind::kNetworkName, &ProfileSettings::join_network},
    {ids::kOwnNetwork, FieldKind::kNetworkName, &ProfileSettings::own_network},
};

struct ListEntry {
  int id;
  Choices choices;
  std::int32_t ProfileSettings::*value;
};
const ListEntry kListEntries[] = {
    {ids::kNetworkType, kNetworkTypes, &ProfileSettings::port_type},
    {ids::kChannel, kChannels, &ProfileSettings::channel},
    {ids::kPowerSaving, kOffOn, &ProfileSettings::power_saving},
    {ids::kEncryption, kOffOn, &ProfileSettings::encryption},
    {ids::kSendKey, kSendKeys, &ProfileSettings::send_key},
};

// k counts from 0, and the four key fields have consecutive ids: k = 2 gives 1113, the field
// labelled Key 3.
int key_id(int k) { return ids::kKey1 + k; }

// Keys are typed in one form; stored keys keep theirs. The list starts at
// the form of the first stored key.
std::int32_t first_key_form(const ProfileSettings& s) {
  for (const StoredKey& k : s.keys) {
    if (k.length > 0) return static_cast<std::int32_t>(k.form);
  }
  return RZ_KEYASC;
}

std::string narrow_ascii(const std::u16string& s) {
  std::string out;
  // Keeps the low 8 bits of each character, which is lossless for ASCII.
  for (char16_t c : s) out.push_back(static_cast<char>(c));
  return out;
}

std::u16string key_name(int k) {
  return u"Key " + std::u16string(1, static_cast<char16_t>(u'1' + k));
}

}  // namespace

SettingsDialog::SettingsDialog(ProfileBook& book, ProfileSettings s)
    : book_(book), s_(std::move(s)) {
  for (const TextEntry& e : kTextEntries) fields_.add(e.id, e.kind);
  for (int k = 0; k < kKeyCount; ++k) fields_.add(key_id(k), FieldKind::kKey);
}

bool SettingsDialog::run(rz::ui::Hwnd owner) {
  const LResult r =
      rz::ui::run_modal_dialog(settings_template(wide_screen()), 0, owner,
                               [this](const rz::ui::Message& m) { return handle(m); });
  return r == rz::ui::kIdOk;
}

void SettingsDialog::init() {
  for (const TextEntry& e : kTextEntries) fields_.assign(e.id, s_.*e.value);
  for (int k = 0; k < kKeyCount; ++k)
    fields_.assign_stored_key(key_id(k), s_.keys[static_cast<std::size_t>(k)].length);
  for (const ListEntry& e : kListEntries) {
    const rz::ui::Hwnd combo = rz::ui::get_item(dialog_, e.id);
    fill_choices(combo, e.choices);
    show_choice(combo, e.choices, s_.*e.value);
  }
  const rz::ui::Hwnd form = rz::ui::get_item(dialog_, ids::kKeyForm);
  fill_choices(form, kKeyForms);
  show_choice(form, kKeyForms, first_key_form(s_));
  fields_.attach(dialog_);
}

// s_ is overwritten even when this returns false; the next attempt reads the controls again.
bool SettingsDialog::collect(TypedKeys* keys) {
  for (const TextEntry& e : kTextEntries) s_.*e.value = fields_.text(e.id);
  if (s_.name.empty()) {
    notice(dialog_, u"Give the profile a name.");
    fields_.focus(ids::kName);
    return false;
  }
  for (const ListEntry& e : kListEntries)
    s_.*e.value = chosen(rz::ui::get_item(dialog_, e.id), e.choices);
  const auto form =
      static_cast<std::uint32_t>(chosen(rz::ui::get_item(dialog_, ids::kKeyForm), kKeyForms));
  for (int k = 0; k < kKeyCount; ++k) {
    // An untouched field leaves its slot unset, so the stored key is kept instead of being
    // replaced by the field's placeholder.
    if (!fields_.edited(key_id(k))) continue;
    std::u16string typed = fields_.text(key_id(k));
    keys->set(k, form, narrow_ascii(typed));
    std::fill(typed.begin(), typed.end(), u'\0');
  }
  // Encryption with an empty sending key cannot reach any network.
  const int send = s_.send_key;
  // An edited field counts by the text now in its box, so clearing a stored key gives 0; an
  // untouched one counts by the stored length. Only emptiness is checked here: a key of six
  // characters passes and is left for the book to refuse.
  const std::size_t send_length =
      fields_.edited(key_id(send))
          ? rz::ui::get_window_text(rz::ui::get_item(dialog_, key_id(send))).size()
          : s_.keys[static_cast<std::size_t>(send)].length;
  if (s_.encryption && send_length == 0) {
    notice(dialog_,
           u"Type the key used for sending (" + key_name(send) + u"), or switch encryption off.");
    fields_.focus(key_id(send));
    return false;
  }
  return true;
}

bool SettingsDialog::save() {
  // Wiped by its destructor on each way out of this function.
  TypedKeys keys;
  if (!collect(&keys)) return false;
  const SaveOutcome out = book_.save(s_, keys);
  if (out.ok()) return true;
  // bad_key counts from 0 and stays -1 when the failure was not about a typed key.
  if (out.bad_key >= 0) {
    notice(dialog_, key_name(out.bad_key) +
                        u" is not a valid key. Type 5 or 13 characters, or as Hex 10 or 26 digits "
                        u"0-9 and A-F.");
    fields_.focus(key_id(out.bad_key));
  } else {
    notice(dialog_, failure_text(u"The profile could not be saved", out.call, out.code));
  }
  return false;
}

std::optional<LResult> SettingsDialog::handle(const rz::ui::Message& m) {
  switch (m.msg) {
    case rz::ui::msg::kInitDialog:
      dialog_ = m.hwnd;
      init();
      return 1;
    case rz::ui::msg::kCommand: {
      const int id = rz::ui::loword(m.wparam);
      // Covers the text and key fields. The drop-down lists need no handling here, because collect
      // reads them on saving.
      if (fields_.contains(id)) {
        fields_.on_command(m.wparam);
      } else if (id == rz::ui::kIdOk) {
        if (save()) rz::ui::end_dialog(dialog_, rz::ui::kIdOk);
      } else if (id == rz::ui::kIdCancel) {
        rz::ui::end_dialog(dialog_, rz::ui::kIdCancel);
      }
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace rz::applet
