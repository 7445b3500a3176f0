#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/font.h"

namespace ui {

enum class Alignment { Left, Center };

// How a caption's bytes become characters: names (UTF-8 where a sequence is
// valid, other bytes in the font's code page) or text stored in the code page
// (every byte one character of it).
enum class CaptionBytes { Name, CodePage };

// Text drawn in one colour without anti-aliasing, on a transparent background.
// The caption is bytes; lines are separated by CR LF and drawn FontHeight + 2
// pixels apart. "&x" draws x underlined and "&&" draws one "&". With AutoSize
// on, every change of caption or font sizes the label to its text; a width
// set afterwards holds until the next such change, and text beyond it is cut.
class Label : public Control {
 public:
  using Control::Control;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const FontSpec& Font() const { return font_; }
  void SetFont(FontSpec font);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  void SetAlignment(Alignment alignment);
  void SetCaptionBytes(CaptionBytes bytes);

  // Distance between two lines' tops: the font's height plus 2.
  int LinePitch() const { return font_.height + 2; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The width of the widest line in pixels.
  int TextWidth() const { return text_width_; }
  // The characters drawn, without the "&" marks, a line feed between lines.
  std::u32string ShownText() const;

  // Draws the label afresh at once: marks made on its shown pixels are gone.
  void Repaint();
  // Turns every shown pixel of exactly colour `from` inside `band` (label
  // coordinates, clipped to the label) into `to`, as it is on screen now, until
  // the label is next repainted.
  void RecolourShownPixels(const Rect& band, uint32_t from, uint32_t to);

  void Paint(platform::Bitmap& frame, const Rect& clip) const override;

 private:
  struct GlyphRun {
    std::u32string text;
    std::vector<bool> underlined;
    int width = 0;
  };
  struct Recolour {
    Rect band;
    uint32_t from;
    uint32_t to;
  };

  void Layout();
  FontFace& Face() const;

  std::string caption_;
  FontSpec font_;
  bool auto_size_ = true;
  Alignment alignment_ = Alignment::Left;
  CaptionBytes caption_bytes_ = CaptionBytes::Name;
  std::vector<GlyphRun> lines_;
  int text_width_ = 0;
  std::vector<Recolour> recolours_;
};

}  // namespace ui
