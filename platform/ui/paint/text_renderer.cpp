/*
 * Turns font descriptions into FreeType faces and keeps each glyph it renders. TextRenderer has no
 * state of its own: the faces, glyphs and resolved descriptions sit in one process-wide Library,
 * guarded by its mutex. The glyph, metrics and kerning calls take that mutex, then ask
 * Library::face for the entry, which loads the font on first use. Loaded entries stay until the
 * process ends, so glyph pointers may be used after the lock is gone.
 */
#include "platform/ui/paint/text_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "platform/text/wide_string.h"
#include "platform/ui/paint/font_lookup.h"

namespace rz::ui::detail {
namespace {

// Face names of the device's dialogs and the DejaVu files that stand in.
struct FaceMapping {
  std::u16string_view face;
  const char* regular;
  const char* bold;
};
constexpr FaceMapping kFaces[] = {
    {u"Courier New", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
    {u"Times New Roman", "DejaVuSerifCondensed.ttf", "DejaVuSerifCondensed-Bold.ttf"},
};
constexpr FaceMapping kDefaultFace = {u"", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"};

// One font file at one pixel size. A null face marks a load that failed, so it is not tried again.
struct FaceEntry {
  FT_Face face = nullptr;
  std::map<char32_t, Glyph> glyphs;
};

// The face() methods do not lock; the caller must hold mu while calling them and while using the
// FT_Face they lead to.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&lib_) != 0) {
      std::fprintf(stderr, "ui: FreeType could not be initialised\n");
      lib_ = nullptr;
    }
  }
  // Faces go first: FT_Done_FreeType also frees the faces still open, so closing one afterwards
  // would touch freed memory.
  ~Library() {
    for (auto& [key, e] : faces_) {
      if (e.face) FT_Done_Face(e.face);
    }
    if (lib_) FT_Done_FreeType(lib_);
  }

  FaceEntry* face(const std::string& file, int px) {
    auto key = std::make_pair(file, px);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.face ? &it->second : nullptr;
    FaceEntry& e = faces_[key];
    if (!lib_) return nullptr;
    if (FT_New_Face(lib_, file.c_str(), 0, &e.face) != 0) {
      e.face = nullptr;
      // Keyed by file alone, so a file that fails at several sizes is reported once.
      if (reported_.insert(file).second) std::fprintf(stderr, "ui: font %s could not be loaded\n", file.c_str());
      return nullptr;
    }
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(e.face, 0, static_cast<FT_UInt>(px));
    return &e;
  }

  // The face for a description, resolved once: painting asks for every
  // glyph and kerning pair, so the file name is not built again each time.
  FaceEntry* face(const FontDesc& f);

  std::mutex mu;

 private:
  struct Resolved {
    std::u16string face;  // as the description spells it
    bool bold = false;
    int px = 0;
    FaceEntry* entry = nullptr;  // nullptr: the file did not load
  };

  FT_Library lib_ = nullptr;
  std::map<std::pair<std::string, int>, FaceEntry> faces_;  // nodes stay put: Resolved points in
  std::vector<Resolved> resolved_;  // a handful of fonts per process
  std::set<std::string> reported_;
};

int pixel_size(const FontDesc& f) { return f.height > 0 ? f.height : 8; }
bool is_bold(const FontDesc& f) { return f.weight >= 600; }

// Read once: the folder is part of the process's set-up.
const char* font_dir_override() {
  // The static string holds a copy, so the returned pointer stays valid even if the environment
  // changes later.
  static const std::string dir = [] {
    const char* d = std::getenv("RZ_FONT_DIR");
    return std::string(d ? d : "");
  }();
  return dir.c_str();
}

FaceEntry* Library::face(const FontDesc& f) {
  const bool bold = is_bold(f);
  const int px = pixel_size(f);
  // The spelling must match exactly here. Two spellings that differ only in case get two Resolved
  // records, but font_file leads both to the same FaceEntry.
  for (const Resolved& r : resolved_) {
    if (r.px == px && r.bold == bold && r.face == f.face) return r.entry;
  }
  FaceEntry* e = face(font_file(f), px);
  resolved_.push_back({f.face, bold, px, e});
  return e;
}

Library& library() {
  static Library lib;
  return lib;
}

}  // namespace

std::string font_file(const FontDesc& f) {
  const FaceMapping* m = &kDefaultFace;
  for (const FaceMapping& c : kFaces) {
    if (rz::text::wequal_nocase(c.face, f.face)) m = &c;
  }
  return locate_font_file(is_bold(f) ? m->bold : m->regular, font_dir_override());
}

// Joins surrogate pairs: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
// without its partner passes through as a code point of its own.
std::u32string to_code_points(std::u16string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

TextRenderer& TextRenderer::instance() {
  static TextRenderer r;
  return r;
}

const Glyph* TextRenderer::glyph(const FontDesc& f, char32_t c) {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mu);
  FaceEntry* e = lib.face(f);
  if (!e) return nullptr;
  auto it = e->glyphs.find(c);
  if (it != e->glyphs.end()) return &it->second;
  Glyph g;
  // FreeType gives index 0 for a character the font lacks, and glyph 0 is the font's missing-glyph
  // picture, so that is drawn instead.
  FT_UInt index = FT_Get_Char_Index(e->face, c);
  if (FT_Load_Glyph(e->face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
      FT_Render_Glyph(e->face->glyph, FT_RENDER_MODE_LIGHT) == 0) {
    FT_GlyphSlot slot = e->face->glyph;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType counts in 1/64 pixel; adding 32 rounds to the nearest pixel: 288 (4.5 pixels) gives
    // 320 >> 6 = 5.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
      // The slot is reused by the next load, so its pixels are copied. Rows are pitch bytes apart,
      // which can be more than the width.
      const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
      for (int x = 0; x < g.width; ++x) g.alpha[static_cast<std::size_t>(y * g.width + x)] = row[x];
    }
  }
  // A glyph that failed to load or render is stored too, empty and with advance 0, and is not
  // tried again.
  return &e->glyphs.emplace(c, std::move(g)).first->second;
}

bool TextRenderer::metrics(const FontDesc& f, FontMetrics* out) {
  Library& lib = library();
  std::unique_lock<std::mutex> lock(lib.mu);
  FaceEntry* e = lib.face(f);
  if (!e) return false;
  // Both parts round up so that no row is cut off: an ascender of 461 gives 524 >> 6 = 8.
  // FreeType's descender is negative below the baseline, hence the sign change.
  out->ascent = static_cast<int>((e->face->size->metrics.ascender + 63) >> 6);
  out->descent = static_cast<int>((-e->face->size->metrics.descender + 63) >> 6);
  out->height = out->ascent + out->descent;
  // glyph() takes the same mutex, which is not recursive, so it must be free before the loop.
  lock.unlock();
  int sum = 0;
  for (char32_t c = 'A'; c <= 'Z'; ++c) {
    const Glyph* g = glyph(f, c);
    const Glyph* l = glyph(f, c - 'A' + 'a');
    sum += (g ? g->advance : 0) + (l ? l->advance : 0);
  }
  // Truncated, not rounded: DejaVu at 8 px averages 4.5 pixels, and the
  // classic 209-unit page must fit 240 pixels with that legible size.
  out->average_width = sum / 52;
  return true;
}

int TextRenderer::kerning(const FontDesc& f, char32_t left, char32_t right) {
  Library& lib = library();
  std::lock_guard<std::mutex> lock(lib.mu);
  FaceEntry* e = lib.face(f);
  if (!e || !FT_HAS_KERNING(e->face)) return 0;
  FT_Vector k{};
  FT_Get_Kerning(e->face, FT_Get_Char_Index(e->face, left), FT_Get_Char_Index(e->face, right),
                 FT_KERNING_DEFAULT, &k);
  // The shift keeps the sign, so a pair drawn closer works as well: -64 gives -32 >> 6 = -1.
  return static_cast<int>((k.x + 32) >> 6);
}

}  // namespace rz::ui::detail
