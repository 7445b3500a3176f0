/*
 * Lays out a message box, paints it into a bitmap it owns and decides which input closes it. The
 * constructor wraps the text, places text and button, sizes the bitmap to hold them and paints it
 * once. Afterwards HandleEvent repaints the whole bitmap when the button goes down or up and sets
 * a flag, which TakeRedraw reads and clears. Showing the bitmap is left to the caller, the first
 * time included, because construction doesn't set that flag.
 */
#include "platform/ui/message_box_window.h"

#include <algorithm>

#include "platform/ui/glyph_painter.h"
#include "platform/ui/text_decoding.h"

namespace ui {

namespace {

// One line of text in one colour, its pen starting at (left, baseline).
void PaintLine(platform::Bitmap& target, FontFace& face, const std::u32string& text, int left, int baseline,
               const Rect& clip, uint32_t color) {
  // The pen moves on by each glyph's advance even where the clip hides the glyph, so clipping
  // never shifts the rest of the line.
  int pen = left;
  for (char32_t c : text) {
    const MonoGlyph& g = face.Glyph(c);
    PaintGlyph(target, g, pen, baseline, clip, color);
    pen += g.advance;
  }
}

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 14;
constexpr int kLeastWidth = 180;
constexpr int kLineGap = 2;

const FontSpec kBoxFont{"Tahoma", 11, Charset::Ansi, platform::rgb(0, 0, 0)};
constexpr uint32_t kFace = platform::rgb(240, 240, 240);
constexpr uint32_t kButtonFace = platform::rgb(225, 225, 225);
constexpr uint32_t kButtonPressedFace = platform::rgb(204, 228, 247);
// The default button's border: the one that Enter presses.
constexpr uint32_t kDefaultButtonBorder = platform::rgb(0, 120, 215);
constexpr uint32_t kIconRed = platform::rgb(232, 17, 35);
constexpr uint32_t kWhite = platform::rgb(255, 255, 255);

// Splits on CR LF, CR or LF.
std::vector<std::string> Paragraphs(const std::string& text) {
  // Starting with one empty entry means empty text still yields a paragraph, and out.back() is
  // valid from the first character on.
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.emplace_back();
    } else {
      out.back().push_back(text[i]);
    }
  }
  return out;
}

// Greedy wrapping at spaces; a word wider than a whole line (a long path, say)
// is broken between characters.
std::vector<std::u32string> Wrap(FontFace& face, const std::string& text, int max_width) {
  std::vector<std::u32string> lines;
  for (const std::string& paragraph : Paragraphs(text)) {
    const std::u32string chars = DecodeText(paragraph, kBoxFont.charset);
    std::u32string line;
    size_t start = 0;
    // The test includes start == chars.size(), where substr still works and gives an empty word.
    // That pass keeps a trailing space if it fits; the loop then ends because start moves past the
    // size.
    while (start <= chars.size()) {
      size_t end = chars.find(U' ', start);
      if (end == std::u32string::npos) end = chars.size();
      std::u32string word = chars.substr(start, end - start);
      std::u32string joined = line.empty() ? word : line + U' ' + word;
      if (face.TextWidth(joined) <= max_width) {
        line = std::move(joined);
      } else {
        // Without this test, a first word that is too wide would leave a blank line above its
        // pieces.
        if (!line.empty()) lines.push_back(line);
        line = std::move(word);
        // Each piece takes at least one character, so the loop ends even if a single glyph is
        // wider than the limit. The search stops at size - 1, as the whole line is already known
        // not to fit. The remainder stays in line, so the next word can join it.
        while (face.TextWidth(line) > max_width && line.size() > 1) {
          size_t fits = 1;
          while (fits + 1 < line.size() && face.TextWidth(line.substr(0, fits + 1)) <= max_width) ++fits;
          lines.push_back(line.substr(0, fits));
          line.erase(0, fits);
        }
      }
      start = end + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

// Nothing is clipped here: the rectangle must lie within the bitmap, or the writes leave its rows.
// Right and bottom are exclusive.
void Fill(platform::Bitmap& b, const Rect& r, uint32_t color) {
  for (int y = r.top; y < r.bottom; ++y) std::fill(b.row(y) + r.left, b.row(y) + r.right, color);
}

// The border is one pixel thick and lies inside the rectangle.
void Outline(platform::Bitmap& b, const Rect& r, uint32_t color) {
  Fill(b, {r.left, r.top, r.right, r.top + 1}, color);
  Fill(b, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(b, {r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(b, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A red disc with a white cross, the usual sign of an error.
void PaintErrorIcon(platform::Bitmap& b, int left, int top) {
  // The centre is 15.5, between two pixels, which makes the disc and the cross symmetrical.
  const double centre = (kIconSize - 1) / 2.0;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const double dx = x - centre;
      const double dy = y - centre;
      if (dx * dx + dy * dy > centre * centre) continue;
      // The differences are whole numbers, so 1.6 lets through -1, 0 and 1: each stroke is three
      // pixels wide in a row. The 7.5 limit keeps the cross to columns and rows 9 to 22.
      const bool cross = std::abs(dx - dy) < 1.6 || std::abs(dx + dy) < 1.6;
      const bool inside_cross = std::abs(dx) < 7.5 && std::abs(dy) < 7.5;
      b.set_pixel(left + x, top + y, cross && inside_cross ? kWhite : kIconRed);
    }
  }
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(FontLibrary& fonts, const std::string& text, platform::MessageIcon icon)
    : face_(fonts.Face(kBoxFont)), icon_(icon) {
  // The order matters from here on: the text rectangle needs the wrapped lines, the button needs
  // the text's bottom and the box's width, and the bitmap needs the button's bottom.
  lines_ = Wrap(face_, text, kMaxTextWidth);
  int text_width = 0;
  for (const auto& line : lines_) text_width = std::max(text_width, face_.TextWidth(line));
  const int pitch = kBoxFont.height + kLineGap;
  const int text_height = static_cast<int>(lines_.size()) * pitch;
  const bool has_icon = icon_ == platform::MessageIcon::Error;
  const int text_left = has_icon ? kMargin + kIconSize + kMargin : kMargin;
  // Beside the icon, a short text stands in the icon's middle.
  const int text_top = has_icon && text_height < kIconSize ? kMargin + (kIconSize - text_height) / 2 : kMargin;
  text_ = Rect::FromSize(text_left, text_top, text_width, text_height);
  const int content_bottom = std::max(text_.bottom, has_icon ? kMargin + kIconSize : 0);
  const int width = std::max({text_.right + kMargin, kButtonWidth + 2 * kMargin, kLeastWidth});
  ok_ = Rect::FromSize((width - kButtonWidth) / 2, content_bottom + kButtonGap, kButtonWidth, kButtonHeight);
  frame_ = platform::Bitmap(width, ok_.bottom + kMargin, kFace);
  Paint();
}

void MessageBoxWindow::Paint() {
  Fill(frame_, {0, 0, frame_.width, frame_.height}, kFace);
  if (icon_ == platform::MessageIcon::Error) PaintErrorIcon(frame_, kMargin, kMargin);
  const Rect all{0, 0, frame_.width, frame_.height};
  const int pitch = kBoxFont.height + kLineGap;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int baseline = text_.top + static_cast<int>(i) * pitch + face_.Ascent();
    PaintLine(frame_, face_, lines_[i], text_.left, baseline, all, kBoxFont.color);
  }
  Fill(frame_, ok_, pressed_ ? kButtonPressedFace : kButtonFace);
  Outline(frame_, ok_, kDefaultButtonBorder);
  // A second outline one pixel further in makes the border two pixels thick.
  Outline(frame_, {ok_.left + 1, ok_.top + 1, ok_.right - 1, ok_.bottom - 1}, kDefaultButtonBorder);
  const std::u32string ok = U"OK";
  // While pressed, the caption moves one pixel right and down.
  const int left = ok_.left + (ok_.width() - face_.TextWidth(ok)) / 2 + (pressed_ ? 1 : 0);
  const int baseline = ok_.top + (ok_.height() - kBoxFont.height) / 2 + face_.Ascent() + (pressed_ ? 1 : 0);
  PaintLine(frame_, face_, ok, left, baseline, ok_, kBoxFont.color);
}

void MessageBoxWindow::HandleEvent(const platform::Event& e) {
  using platform::EventKind;
  switch (e.kind) {
    case EventKind::KeyDown:
      if (e.key == platform::kVkReturn || e.key == platform::kVkSpace || e.key == platform::kVkEscape) closed_ = true;
      break;
    case EventKind::Quit:
      closed_ = true;
      break;
    case EventKind::MouseDown:
      // A press on OK only arms the button. The matching release disarms it wherever it happens,
      // but closes the box only over OK, so a press can be taken back by moving away first.
      if (e.button == platform::MouseButton::Left && ok_.contains(e.x, e.y)) {
        pressed_ = true;
        redraw_ = true;
        Paint();
      }
      break;
    case EventKind::MouseUp:
      if (e.button != platform::MouseButton::Left || !pressed_) break;
      pressed_ = false;
      redraw_ = true;
      Paint();
      if (ok_.contains(e.x, e.y)) closed_ = true;
      break;
    default:
      break;
  }
}

bool MessageBoxWindow::TakeRedraw() {
  // Several changes between two calls are reported once, which is enough because the bitmap
  // already shows the latest state.
  const bool redraw = redraw_;
  redraw_ = false;
  return redraw;
}

}  // namespace ui
