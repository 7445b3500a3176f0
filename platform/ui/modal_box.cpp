/*
 * Joins a message box's picture and input handling to the backend window that shows it. Open must
 * have returned true before Take or PresentIfChanged is called, since both use the window it
 * stores.
 */
#include "platform/ui/modal_box.h"

#include <cstdio>
#include <exception>

#include "platform/ui/form.h"

namespace ui {

ModalBox::ModalBox(FontLibrary& fonts, const std::string& text, platform::MessageIcon icon)
    : box_(fonts, text, icon), text_(text), icon_(icon) {}

bool ModalBox::Open(platform::WindowSystem& windows, const std::string& caption) {
  try {
    window_ = windows.open_box({caption, text_, icon_, box_.Width(), box_.Height()});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s (%s)\n", caption.c_str(), text_.c_str(), e.what());
    return false;
  }
  if (window_ == nullptr) return false;
  Present();
  return true;
}

void ModalBox::Take(const platform::Event& event, Form* main_form) {
  if (event.kind == platform::EventKind::FrameLost) {
    // The form hears of the loss before the box presents its own picture again.
    if (main_form != nullptr) main_form->HandleEvent(event);
    Present();
    return;
  }
  const bool key = event.kind == platform::EventKind::KeyDown || event.kind == platform::EventKind::KeyUp;
  // Keys reach the box whichever window they were meant for; other events, a close request
  // included, must carry this window's id.
  if (key || event.window == window_->id()) box_.HandleEvent(event);
}

void ModalBox::PresentIfChanged() {
  if (box_.TakeRedraw()) Present();
}

void ModalBox::Present() { window_->present(box_.Frame().pixels.data(), box_.Width(), box_.Height()); }

}  // namespace ui
