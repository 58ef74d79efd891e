/*
 * Keeps a process-wide registry of resource modules and icons and looks up strings, templates,
 * data, menus and icons in it. A module is a handle to a ResourceSet; lookups turn the handle into
 * the set under the lock and then search the set without it. Strings are chosen by language, while
 * the other kinds go by id alone. Icons are turned into bitmaps when loaded and live in the
 * registry under their own handles until destroyed.
 */
#include "platform/ui/resources.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/text/wide_string.h"
#include "platform/ui/menu.h"

namespace rz::ui {
namespace {

struct Icon {
  std::shared_ptr<const Bitmap> picture;
  std::u16string label;
};

// One mutex guards all the fields. Handles count upwards and are not given out again after
// removal, so an old handle finds nothing instead of someone else's entry. Zero is left to mean
// none.
struct Registry {
  std::mutex mu;
  std::map<Module, const ResourceSet*> modules;
  Module next_module = 0x1000;
  std::map<IconHandle, Icon> icons;
  IconHandle next_icon = 0x20000;
  std::uint16_t language_override = 0;
};

Registry& reg() {
  // Built on first use, so a static initialiser in another source file can register a module
  // before main.
  static Registry r;
  return r;
}

// The pointer is used after the lock is released, so a set must stay alive while lookups may still
// be running, even once unregistered.
const ResourceSet* set_of(Module m) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.modules.find(m);
  return it == r.modules.end() ? nullptr : it->second;
}

// The first entry with the id wins if there are duplicates.
template <typename T>
const T* by_id(std::span<const T> items, int id) {
  for (const T& i : items) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

IconHandle add_icon(std::shared_ptr<const Bitmap> picture, std::u16string label) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  IconHandle h = r.next_icon;
  r.next_icon += 4;
  r.icons[h] = Icon{std::move(picture), std::move(label)};
  return h;
}

}  // namespace

Module register_module(const ResourceSet& set) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  Module m = r.next_module;
  r.next_module += 0x10;
  // Stores the address and copies nothing; the caller's set must outlive its registration.
  r.modules[m] = &set;
  return m;
}

bool unregister_module(Module m) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  return r.modules.erase(m) == 1;
}

// The override comes first, then RZ_LANG, then US English. An override of 0 means none is set.
std::uint16_t language() {
  Registry& r = reg();
  {
    std::lock_guard<std::mutex> lock(r.mu);
    if (r.language_override) return r.language_override;
  }
  const char* env = std::getenv("RZ_LANG");
  if (env && *env) {
    // Reads decimal only: "1031" gives 1031, while "0x407" stops at the x with 0 and "99999" is
    // out of range, so both fall back to English.
    long v = std::strtol(env, nullptr, 10);
    if (v > 0 && v < 0x10000) return static_cast<std::uint16_t>(v);
  }
  return kLangEnglishUs;
}

void set_language(std::uint16_t lang) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  r.language_override = lang;
}

// Takes the registry's lock twice, through set_of and language, so it must not be called with that
// lock held.
std::optional<std::u16string> find_string(Module m, int id) {
  const ResourceSet* set = set_of(m);
  if (!set) return std::nullopt;
  const StringResource* best = nullptr;
  int best_rank = 3;
  std::uint16_t lang = language();
  for (const StringResource& s : set->strings) {
    if (s.id != id) continue;
    // Rank 0 is the wanted language, 1 US English and 2 anything else. With German wanted, a set
    // holding French and English gives the English text; with French alone it gives the French.
    // Between equal ranks the first entry stays.
    int rank = s.language == lang ? 0 : s.language == kLangEnglishUs ? 1 : 2;
    if (rank < best_rank) {
      best = &s;
      best_rank = rank;
    }
  }
  if (!best) return std::nullopt;
  return std::u16string(best->text);
}

int load_string(Module m, int id, char16_t* buf, int cap) {
  if (!buf || cap <= 0) return 0;
  std::optional<std::u16string> s = find_string(m, id);
  // A missing string is copied as an empty one, so the caller's buffer does not keep old text.
  return static_cast<int>(rz::text::wcopy(buf, static_cast<std::size_t>(cap), s ? *s : std::u16string()));
}

const DialogTemplate* find_template(Module m, int id) {
  const ResourceSet* set = set_of(m);
  // An unknown module and an unknown id give the same null answer.
  const TemplateResource* t = set ? by_id(set->templates, id) : nullptr;
  return t ? t->dialog : nullptr;
}

std::optional<std::span<const std::uint8_t>> find_data(Module m, int id) {
  const ResourceSet* set = set_of(m);
  const DataResource* d = set ? by_id(set->data, id) : nullptr;
  if (!d) return std::nullopt;
  return d->bytes;
}

const MenuResource* find_menu(Module m, int id) {
  const ResourceSet* set = set_of(m);
  return set ? by_id(set->menus, id) : nullptr;
}

MenuHandle load_menu(Module m, int id) {
  const MenuResource* res = find_menu(m, id);
  if (!res) return 0;
  MenuHandle bar = create_menu();
  for (const PopupResource& p : res->popups) {
    // Each pop-up is filled completely before it is attached to the bar, and entries keep the
    // order of the resource.
    MenuHandle popup = create_menu();
    for (const MenuItemResource& i : p.items) {
      if (i.flags & menu_flag::kSeparator) {
        append_separator(popup);
      } else {
        append_item(popup, i.text, i.command, i.flags);
      }
    }
    append_popup(bar, p.text, popup);
  }
  return bar;
}

// Every successful call makes a new icon with its own handle, even for the same id, and each needs
// its own destroy_icon. A draw function takes precedence over the art text; art that fails to
// parse is reported on stderr and gives 0.
IconHandle load_icon(Module m, int id) {
  const ResourceSet* set = set_of(m);
  const IconResource* res = set ? by_id(set->icons, id) : nullptr;
  if (!res) return 0;
  std::shared_ptr<Bitmap> picture;
  if (res->draw) {
    picture = std::make_shared<Bitmap>(res->draw());
  } else {
    Result<Bitmap> b = parse_icon_art(res->art);
    if (!b) {
      std::fprintf(stderr, "ui: icon %d of %s: %s\n", id, rz::text::to_utf8(set->name).c_str(), b.message().c_str());
      return 0;
    }
    picture = std::make_shared<Bitmap>(std::move(*b));
  }
  if (picture->empty()) return 0;
  // Makes a label such as shell#5 for icon 5 of a set named shell.
  std::u16string label = std::u16string(set->name) + u"#" + rz::text::from_utf8(std::to_string(id));
  return add_icon(std::move(picture), std::move(label));
}

IconHandle create_icon(const Bitmap& picture, std::u16string_view label) {
  if (picture.empty()) return 0;
  // Copies the bitmap, so the caller may change or drop its own afterwards.
  return add_icon(std::make_shared<Bitmap>(picture), std::u16string(label));
}

bool destroy_icon(IconHandle icon) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  return r.icons.erase(icon) == 1;
}

// The lock covers only the lookup. The registry owns the bitmap, so the pointer must not be kept
// beyond destroy_icon for this handle.
const Bitmap* icon_bitmap(IconHandle icon) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.icons.find(icon);
  return it == r.icons.end() ? nullptr : it->second.picture.get();
}

std::u16string icon_label(IconHandle icon) {
  Registry& r = reg();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.icons.find(icon);
  return it == r.icons.end() ? std::u16string() : it->second.label;
}

}  // namespace rz::ui
