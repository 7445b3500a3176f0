/*
 * Turns font files into one-bit glyph masks and hands out the faces that render them. FontLibrary
 * resolves a family to a file and keeps a FontFace for that file and height; the face holds the
 * file's bytes in memory, has FreeType render from them and caches a glyph at its first use.
 * Neither cache drops an entry, so references from Face() and Glyph() last as long as the library
 * or face.
 */
#include "platform/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <vector>

#include "platform/files/native_files.h"
#include "platform/ui/exception.h"
#include "platform/ui/font_files.h"

namespace ui {

namespace {

// The whole file, read through the system's own file names (FreeType's fopen
// can't open every name on Windows); empty when it can't be read.
std::vector<unsigned char> ReadFontFile(const std::string& file) {
  std::vector<unsigned char> bytes;
  std::FILE* f = platform::OpenFile(file, "rb");
  if (f == nullptr) return bytes;
  unsigned char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // A read error discards what came before it, so a half-read file looks like a missing one.
  if (std::ferror(f) != 0) bytes.clear();
  std::fclose(f);
  return bytes;
}

}  // namespace

struct FontFace::FreeType {
  std::vector<unsigned char> bytes;  // the face reads from them while it lives
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library that made it, and the bytes outlive both, as members are
  // destroyed after this body. The null checks cover a constructor that failed halfway.
  ~FreeType() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(const std::string& file, int pixel_height)
    : ft_(std::make_unique<FreeType>()), file_(file), pixel_height_(pixel_height) {
  ft_->bytes = ReadFontFile(file);
  // Each step needs the one before it, and the chain stops at the first failure; ft_ then frees
  // whatever was opened.
  if (ft_->bytes.empty() || FT_Init_FreeType(&ft_->library) != 0 ||
      FT_New_Memory_Face(ft_->library, ft_->bytes.data(), static_cast<FT_Long>(ft_->bytes.size()), 0, &ft_->face) != 0 ||
      FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixel_height)) != 0) {
    throw Exception("Cannot open font file " + file);
  }
  // FreeType measures in 1/64 pixel, so adding 32 rounds to nearest: 544 (8.5 pixels) gives 576 >>
  // 6 = 9.
  ascent_ = static_cast<int>((ft_->face->size->metrics.ascender + 32) >> 6);
}

// Defaulted here because unique_ptr needs the complete FreeType type to delete it.
FontFace::~FontFace() = default;

const MonoGlyph& FontFace::Glyph(char32_t c) {
  auto found = cache_.find(c);
  if (found != cache_.end()) return found->second;
  MonoGlyph g;
  FT_Face face = ft_->face;
  FT_UInt index = FT_Get_Char_Index(face, c);
  // A glyph that fails to load stays empty with no advance, and is cached like that too.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    }
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.mask.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        // Monochrome rows pack eight pixels a byte, leftmost in the highest bit: x = 10 is bit 5
        // of byte 1.
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
        g.mask[static_cast<size_t>(y) * g.width + x] = on ? 1 : 0;
      }
    }
  }
  return cache_.emplace(c, std::move(g)).first->second;
}

int FontFace::TextWidth(const std::u32string& text) {
  int width = 0;
  for (char32_t c : text) width += Glyph(c).advance;
  return width;
}

FontLibrary::FontLibrary() = default;

FontLibrary::FontLibrary(std::string pinned_file) : pinned_file_(std::move(pinned_file)) {}

std::string FontLibrary::FileFor(const std::string& family) {
  if (!pinned_file_.empty()) return pinned_file_;
  auto found = files_.find(family);
  if (found != files_.end()) return found->second;
  std::string file = FindFontFile(family);
  files_[family] = file;
  return file;
}

FontFace& FontLibrary::Face(const FontSpec& font) {
  std::string file = FileFor(font.family);
  // Keyed by file, not family, so families that resolve to the same file share a face.
  auto key = std::make_pair(file, font.height);
  auto found = faces_.find(key);
  if (found != faces_.end()) return *found->second;
  auto face = std::make_unique<FontFace>(file, font.height);
  return *faces_.emplace(key, std::move(face)).first->second;
}

}  // namespace ui
