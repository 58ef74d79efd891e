#include "setup/setup_strings.h"

#include <vector>

#include "platform/ui/resources.h"
#include "setup/module_instance.h"

namespace rz::setup {
namespace {

using rz::ui::kLangEnglishUs;

// The resource text has no final period; the built-in one has. Both are the
// texts the installed base shows, spelling included.
constexpr rz::ui::StringResource kStrings[] = {
    {1, kLangEnglishUs, u"Please remove the wireless card for the instalation to proceed"},
    {2, kLangEnglishUs, u"Install"},
};
constexpr rz::ui::ResourceSet kResources{u"rzsetup", kStrings, {}, {}, {}, {}};

struct StringSlot {
  int id;
  int capacity;  // units, terminator included
  std::u16string_view fallback;
};

constexpr StringSlot kTextSlot{1, 256,
                               u"Please remove the wireless card for the instalation to proceed."};
constexpr StringSlot kCaptionSlot{2, 32, u"Install"};

// Resources belong to the module the installer loaded: without the instance
// handle from DllMain there is no module to load them from. The set lives in
// this library, which the installer may unload at any time after a hook
// returns, so it is registered only for the time of the load.
std::u16string load(const StringSlot& slot) {
  if (module_instance() != nullptr) {
    const rz::ui::Module m = rz::ui::register_module(kResources);
    std::vector<char16_t> buf(static_cast<std::size_t>(slot.capacity));
    const int n = rz::ui::load_string(m, slot.id, buf.data(), slot.capacity);
    rz::ui::unregister_module(m);
    if (n > 0) return std::u16string(buf.data(), static_cast<std::size_t>(n));
  }
  return std::u16string(slot.fallback);
}

}  // namespace

CardWarning load_card_warning() { return {load(kTextSlot), load(kCaptionSlot)}; }

}  // namespace rz::setup
