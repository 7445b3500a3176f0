#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/code_pages.h"

namespace ui {

// What a label asks for: a family, a character height in pixels (the em
// height, without internal leading), a charset for bytes that are not UTF-8,
// and a colour.
struct FontSpec {
  std::string family = "Tahoma";
  int height = 11;
  Charset charset = Charset::Ansi;
  uint32_t color = 0xFF000000u;
};

// One glyph rendered without anti-aliasing: a 1-bit mask of `width` x `height`
// placed at (left, baseline - top) relative to the pen position.
struct MonoGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> mask;  // one byte a pixel, 0 or 1
};

// A font face at one pixel height, rendered in monochrome through FreeType.
// Rendering is cached glyph by glyph.
class FontFace {
 public:
  // Throws ui::Exception when the file can't be opened as a font.
  FontFace(const std::string& file, int pixel_height);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& File() const { return file_; }
  int PixelHeight() const { return pixel_height_; }
  int Ascent() const { return ascent_; }
  const MonoGlyph& Glyph(char32_t c);
  int TextWidth(const std::u32string& text);

 private:
  struct FreeType;
  std::unique_ptr<FreeType> ft_;
  std::string file_;
  int pixel_height_;
  int ascent_ = 0;
  std::map<char32_t, MonoGlyph> cache_;
};

// Finds font files by family (FindFontFile) and keeps one face per file and height.
class FontLibrary {
 public:
  FontLibrary();
  // Pins every family to one file, so that tests see the same pixels anywhere.
  explicit FontLibrary(std::string pinned_file);

  FontFace& Face(const FontSpec& font);
  std::string FileFor(const std::string& family);

 private:
  std::string pinned_file_;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace ui
