#pragma once
// Resources of a module: string tables by id and language, menus, dialog
// templates, raw data records and icons, all by id. A program describes its
// resources as constexpr tables and registers them once; the returned
// Module handle is what the calls below (and the handheld shell) take.
//
// Strings: load_string() picks the entry for the UI language (language(),
// from RZ_LANG, default 1033), then one for 1033, then any language.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/bitmap.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/types.h"

namespace rz::ui {

inline constexpr std::uint16_t kLangEnglishUs = 1033;
inline constexpr std::uint16_t kLangDutch = 1043;

struct StringResource {
  int id = 0;
  std::uint16_t language = kLangEnglishUs;
  std::u16string_view text;
};

struct MenuItemResource {
  std::u16string_view text;   // empty with menu_flag::kSeparator
  int command = 0;
  std::uint32_t flags = 0;    // menu_flag:: bits
};

struct PopupResource {
  std::u16string_view text;
  std::span<const MenuItemResource> items;
};

struct MenuResource {
  int id = 0;
  std::span<const PopupResource> popups;
};

struct TemplateResource {
  int id = 0;
  const DialogTemplate* dialog = nullptr;
};

struct DataResource {
  int id = 0;
  std::span<const std::uint8_t> bytes;
};

// An icon in the text form, or drawn by code (draw is used when set).
struct IconResource {
  int id = 0;
  IconArt art;
  Bitmap (*draw)() = nullptr;
};

struct ResourceSet {
  std::u16string_view name;  // shown by automation ("rzmon")
  std::span<const StringResource> strings;
  std::span<const MenuResource> menus;
  std::span<const TemplateResource> templates;
  std::span<const DataResource> data;
  std::span<const IconResource> icons;
};

// The set must outlive the registration. Any thread.
Module register_module(const ResourceSet& set);
bool unregister_module(Module m);

// Copies the string into buf (capacity in units, terminator included) and
// returns its length; a missing string gives 0 and an empty buf.
int load_string(Module m, int id, char16_t* buf, int cap);
std::optional<std::u16string> find_string(Module m, int id);
const DialogTemplate* find_template(Module m, int id);
std::optional<std::span<const std::uint8_t>> find_data(Module m, int id);
const MenuResource* find_menu(Module m, int id);
// A fresh menu (menu.h) built from the resource; 0 when missing.
MenuHandle load_menu(Module m, int id);

// Loads an icon; 0 when missing or its text form is broken (the fault goes to
// stderr). Every load gives a new handle; destroy_icon() frees it.
IconHandle load_icon(Module m, int id);
// An icon from a picture made by the caller; label names it for automation.
IconHandle create_icon(const Bitmap& picture, std::u16string_view label);
bool destroy_icon(IconHandle icon);
const Bitmap* icon_bitmap(IconHandle icon);
std::u16string icon_label(IconHandle icon);  // "rzmon#105"

std::uint16_t language();
void set_language(std::uint16_t lang);  // test hook; 0 goes back to RZ_LANG

}  // namespace rz::ui
