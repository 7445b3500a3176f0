#pragma once

#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/system/backend.h"
#include "platform/system/event.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace ui {

// What a message box shows and how it answers input: the text, wrapped to
// lines of at most kMaxTextWidth pixels, beside the error icon when it has
// one, and one OK button below. It paints itself with the toolkit's own font;
// the application runs it in a window of its own until it is closed.
class MessageBoxWindow {
 public:
  static constexpr int kMaxTextWidth = 420;

  MessageBoxWindow(FontLibrary& fonts, const std::string& text, platform::MessageIcon icon);

  int Width() const { return frame_.width; }
  int Height() const { return frame_.height; }
  const platform::Bitmap& Frame() const { return frame_; }
  // The OK button, in the box's own coordinates.
  Rect OkButton() const { return ok_; }
  // The lines the text was wrapped into.
  const std::vector<std::u32string>& Lines() const { return lines_; }

  // Enter, Space and Escape close the box, as do a left press and release on
  // OK and a close request for its window. Other input does nothing.
  void HandleEvent(const platform::Event& event);
  bool Closed() const { return closed_; }
  // True once after the box's look changed (the button pressed or let go).
  bool TakeRedraw();

 private:
  void Paint();

  FontFace& face_;
  platform::MessageIcon icon_;
  std::vector<std::u32string> lines_;
  Rect text_;
  Rect ok_;
  platform::Bitmap frame_;
  bool pressed_ = false;
  bool closed_ = false;
  bool redraw_ = false;
};

}  // namespace ui
