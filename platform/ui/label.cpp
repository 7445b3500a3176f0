/*
 * Turns a caption's bytes into lines of characters with underline flags and widths, and draws them
 * glyph by glyph into a frame. Layout does the decoding and measuring when the caption, font or
 * byte mode changes, and Paint only reads its results. Recolourings are kept in a list beside the
 * lines and applied over the drawn pixels; a new layout or a repaint empties that list.
 */
#include "platform/ui/label.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/glyph_painter.h"
#include "platform/ui/text_decoding.h"

namespace ui {

namespace {

// Ends a line at CR, LF or the pair CR LF, which counts once. Empty text gives no lines, while a
// trailing break gives an empty last line: "a" followed by CR LF becomes "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  lines.push_back(current);
  return lines;
}

}  // namespace

FontFace& Label::Face() const { return OwnerForm().App().Fonts().Face(font_); }

void Label::SetCaption(std::string caption) {
  // An unchanged caption keeps the recolourings and, with AutoSize on, a width set since the last
  // layout; Layout would discard both.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Layout();
}

void Label::SetFont(FontSpec font) {
  font_ = std::move(font);
  Layout();
}

std::u32string Label::ShownText() const {
  std::u32string text;
  for (const GlyphRun& line : lines_) {
    if (&line != &lines_.front()) text.push_back(U'\n');
    text += line.text;
  }
  return text;
}

void Label::SetAutoSize(bool on) {
  auto_size_ = on;
  if (on) Layout();
}

void Label::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  // The lines hold no positions, since Paint works them out from the alignment, so no new layout
  // is needed.
  Repaint();
}

void Label::SetCaptionBytes(CaptionBytes bytes) {
  caption_bytes_ = bytes;
  Layout();
}

void Label::Layout() {
  FontFace& face = Face();
  lines_.clear();
  text_width_ = 0;
  for (const std::string& raw : SplitLines(caption_)) {
    // "&&" stands for one "&"; a single "&" underlines the character after it.
    std::string plain;
    // One mark per byte of plain, so the two must grow together. "&&&x" gives "&x" with the x
    // marked, and a single "&" at the end of a line marks nothing.
    std::vector<bool> marks;
    bool underline_next = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '&') {
        if (i + 1 < raw.size() && raw[i + 1] == '&') {
          plain.push_back('&');
          marks.push_back(underline_next);
          underline_next = false;
          ++i;
        } else {
          underline_next = true;
        }
        continue;
      }
      plain.push_back(raw[i]);
      marks.push_back(underline_next);
      underline_next = false;
    }
    const auto decode = [this](std::string_view bytes) {
      return caption_bytes_ == CaptionBytes::CodePage ? DecodeCodePage(bytes, font_.charset)
                                                      : DecodeText(bytes, font_.charset);
    };
    GlyphRun run;
    run.text = decode(plain);
    // An underline belongs to the character that starts at the marked byte.
    run.underlined.assign(run.text.size(), false);
    for (size_t b = 0; b < plain.size(); ++b) {
      if (!marks[b]) continue;
      // Bytes and characters can differ in number, so the index comes from decoding the bytes
      // before the mark: after one two-byte UTF-8 character, a mark on byte 2 lands on character
      // 1.
      size_t chars_before = decode(std::string_view(plain).substr(0, b)).size();
      if (chars_before < run.underlined.size()) run.underlined[chars_before] = true;
    }
    run.width = face.TextWidth(run.text);
    text_width_ = std::max(text_width_, run.width);
    lines_.push_back(std::move(run));
  }
  recolours_.clear();
  if (auto_size_) {
    // An empty caption has no lines but still gets the height of one, with width 0.
    int lines = std::max<int>(1, static_cast<int>(lines_.size()));
    SetBounds(Left(), Top(), text_width_, lines * LinePitch());
  }
  Invalidate();
}

void Label::Repaint() {
  recolours_.clear();
  Invalidate();
}

void Label::RecolourShownPixels(const Rect& band, uint32_t from, uint32_t to) {
  recolours_.push_back({band, from, to});
  Invalidate();
}

void Label::Paint(platform::Bitmap& frame, const Rect& clip) const {
  Rect area = VisibleRect().intersect(clip).intersect(Rect{0, 0, frame.width, frame.height});
  if (area.empty()) return;
  Rect screen = ScreenRect();
  FontFace& face = Face();
  const uint32_t color = font_.color | 0xFF000000u;
  for (size_t k = 0; k < lines_.size(); ++k) {
    const GlyphRun& run = lines_[k];
    // A centred line wider than the label gets a negative offset, such as (100 - 130) / 2 = -15,
    // and is cut at both ends by the clipping.
    int pen = screen.left + (alignment_ == Alignment::Center ? (Width() - run.width) / 2 : 0);
    const int line_top = screen.top + static_cast<int>(k) * LinePitch();
    const int baseline = line_top + face.Ascent();
    for (size_t i = 0; i < run.text.size(); ++i) {
      const MonoGlyph& g = face.Glyph(run.text[i]);
      PaintGlyph(frame, g, pen, baseline, area, color);
      if (run.underlined[i]) {
        int y = baseline + 1;
        if (y >= area.top && y < area.bottom) {
          for (int x = std::max(pen, area.left); x < std::min(pen + g.advance, area.right); ++x) {
            frame.set_pixel(x, y, color);
          }
        }
      }
      pen += g.advance;
    }
  }
  // These run in the order they were added, so a later one sees what an earlier one left: red to
  // blue, then blue to green, turns red pixels green. Bands are relative to the label and follow
  // it when it moves. Matching pixels of whatever lies behind the text change too.
  for (const Recolour& r : recolours_) {
    Rect band = Rect{r.band.left + screen.left, r.band.top + screen.top, r.band.right + screen.left,
                     r.band.bottom + screen.top}
                    .intersect(area);
    for (int y = band.top; y < band.bottom; ++y) {
      uint32_t* row = frame.row(y);
      for (int x = band.left; x < band.right; ++x) {
        if ((row[x] | 0xFF000000u) == (r.from | 0xFF000000u)) row[x] = r.to | 0xFF000000u;
      }
    }
  }
}

}  // namespace ui
