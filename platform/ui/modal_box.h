#pragma once

#include <memory>
#include <string>

#include "platform/system/window_system.h"
#include "platform/ui/message_box_window.h"

namespace ui {

class Form;

// A message box on the screen: what it shows and how it answers input
// (MessageBoxWindow), in the window the backend opened for it. Modal: it
// takes the keyboard and its own window's mouse, and drops input meant for
// the main form or for another box.
class ModalBox {
 public:
  ModalBox(FontLibrary& fonts, const std::string& text, platform::MessageIcon icon);

  // Opens the box's window and shows it. False when the backend has no
  // window for it: the text then goes to the error output instead, since
  // the program carries on either way.
  bool Open(platform::WindowSystem& windows, const std::string& caption);
  // One input event of the loop's round. `main_form` (may be null) is told
  // when the screen lost its picture, which the box hands over again too.
  void Take(const platform::Event& event, Form* main_form);
  // Hands the box's picture to its window again if its look changed.
  void PresentIfChanged();
  bool Closed() const { return box_.Closed(); }

 private:
  void Present();

  MessageBoxWindow box_;
  std::string text_;
  platform::MessageIcon icon_;
  std::unique_ptr<platform::BoxWindow> window_;
};

}  // namespace ui
