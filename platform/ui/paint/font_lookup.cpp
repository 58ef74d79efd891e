#include "platform/ui/paint/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <map>

namespace rz::ui::detail {
namespace {

constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

// Every font file fontconfig knows, by file name (the first of a name wins,
// in fontconfig's order). Built once: the set of fonts is part of the
// process's set-up, and a listing per face would cost a scan each time.
// fontconfig is needed for nothing else, so its configuration and state are
// released right after (they would otherwise stay allocated to the end).
using FontIndex = std::map<std::string, std::string, std::less<>>;

FontIndex build_index() {
  FontIndex index;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts =
      (config && pattern && objects) ? FcFontList(config, pattern, objects) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string path(reinterpret_cast<const char*>(file));
    const std::size_t slash = path.rfind('/');
    index.emplace(path.substr(slash == std::string::npos ? 0 : slash + 1), path);
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  FcFini();
  return index;
}

const FontIndex& font_index() {
  static const FontIndex index = build_index();
  return index;
}

}  // namespace

std::string locate_font_file(std::string_view file_name, const char* dir_override) {
  if (dir_override && *dir_override) return std::string(dir_override) + "/" + std::string(file_name);
  const FontIndex& index = font_index();
  if (auto it = index.find(file_name); it != index.end()) return it->second;
  return std::string(kDefaultFontDir) + "/" + std::string(file_name);
}

}  // namespace rz::ui::detail
