#pragma once

// The layout table: every control of the main window with what it is (its
// role: "page thumb", "list up arrow"), its kind, place, size, picture, start
// visibility and handlers, and the timers with their periods. CreateLayout
// (app/layout.h) walks it; tests take the window's geometry from it, and
// tools/layout_points writes each control's place by role for the Python tests.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "main_window/form1.h"

namespace layout {

enum class Kind { Image, Label, Panel, FolderList, FileList };

using Click = void (TForm1::*)();
using Press = void (TForm1::*)(platform::MouseButton, int, int);
using Move = void (TForm1::*)(int, int);

// One control of the window. The handlers of a row are wired to its events.
struct ControlRow {
  Kind kind;
  const char* name;
  const char* role;  // what the control is
  ui::Image* TForm1::*image = nullptr;
  ui::Label* TForm1::*label = nullptr;
  ui::Panel* TForm1::*panel = nullptr;
  ui::Panel* TForm1::*parent = nullptr;
  int left = 0, top = 0, width = 0, height = 0;  // within the parent; labels size themselves
  const char* picture = nullptr;  // a skin file, or none
  bool visible = true;
  Click click = nullptr;
  Press mouse_down = nullptr;
  Press mouse_up = nullptr;
  Move mouse_move = nullptr;
};

struct TimerRow {
  ui::Timer* TForm1::*timer;
  const char* name;
  const char* role;
  uint32_t interval;  // milliseconds
  bool enabled;
  Click on_timer;
};

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;

// The window's controls in creation order: among images and labels each lies
// above those before it; panels lie above them all.
inline constexpr ControlRow kControls[] = {
    {.kind = Kind::Image, .name = "Image1", .role = "background skin", .image = &TForm1::Image1,
     .width = kClientWidth, .height = kClientHeight, .picture = "background.jpg", .visible = kShown,
     .mouse_down = &TForm1::Image1MouseDown, .mouse_move = &TForm1::Image1MouseMove},
    {.kind = Kind::Image, .name = "Image2", .role = "ASCII button", .image = &TForm1::Image2, .left = 194,
     .top = 123, .width = 65, .height = 21, .picture = "ascii_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image2Click, .mouse_move = &TForm1::Image2MouseMove},
    {.kind = Kind::Image, .name = "Image3", .role = "MUSIC button", .image = &TForm1::Image3, .left = 259,
     .top = 123, .width = 83, .height = 21, .picture = "music_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image3Click, .mouse_move = &TForm1::Image3MouseMove},
    {.kind = Kind::Image, .name = "Image4", .role = "HIRES button", .image = &TForm1::Image4, .left = 342,
     .top = 123, .width = 80, .height = 21, .picture = "hires_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image4Click, .mouse_move = &TForm1::Image4MouseMove},
    {.kind = Kind::Image, .name = "Image5", .role = "INFORMATION button", .image = &TForm1::Image5, .left = 422,
     .top = 123, .width = 157, .height = 21, .picture = "information_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image5Click, .mouse_move = &TForm1::Image5MouseMove},
    {.kind = Kind::Image, .name = "Image6", .role = "page up arrow", .image = &TForm1::Image6, .left = 860,
     .top = 159, .width = 16, .height = 16, .visible = kShown, .mouse_down = &TForm1::Image6MouseDown,
     .mouse_up = &TForm1::Image6MouseUp},
    {.kind = Kind::Image, .name = "Image7", .role = "page down arrow", .image = &TForm1::Image7, .left = 861,
     .top = 638, .width = 16, .height = 14, .visible = kShown, .mouse_down = &TForm1::Image7MouseDown,
     .mouse_up = &TForm1::Image7MouseUp},
    {.kind = Kind::Image, .name = "Image8", .role = "picture viewer", .image = &TForm1::Image8, .left = 192,
     .top = 184, .width = kViewerWidth, .height = kViewerHeight, .visible = kHidden, .click = &TForm1::Image8Click},
    {.kind = Kind::Image, .name = "Image9", .role = "exit button", .image = &TForm1::Image9, .left = 30, .top = 284,
     .width = 45, .height = 36, .picture = "exit_lit.jpg", .visible = kHidden, .click = &TForm1::Image9Click},
    {.kind = Kind::Label, .name = "Label3", .role = "track title", .label = &TForm1::Label3, .left = 400, .top = 682,
     .visible = kShown},
    {.kind = Kind::Image, .name = "Image10", .role = "previous button", .image = &TForm1::Image10, .left = 395,
     .top = 699, .width = 48, .height = 25, .picture = "previous_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image10Click, .mouse_move = &TForm1::Image10MouseMove},
    {.kind = Kind::Image, .name = "Image11", .role = "play button", .image = &TForm1::Image11, .left = 443,
     .top = 699, .width = 46, .height = 25, .picture = "play_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image11Click, .mouse_move = &TForm1::Image11MouseMove},
    {.kind = Kind::Image, .name = "Image12", .role = "pause button", .image = &TForm1::Image12, .left = 489,
     .top = 699, .width = 47, .height = 25, .picture = "pause_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image12Click, .mouse_move = &TForm1::Image12MouseMove},
    {.kind = Kind::Image, .name = "Image13", .role = "stop button", .image = &TForm1::Image13, .left = 536,
     .top = 699, .width = 47, .height = 25, .picture = "stop_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image13Click, .mouse_move = &TForm1::Image13MouseMove},
    {.kind = Kind::Image, .name = "Image14", .role = "next button", .image = &TForm1::Image14, .left = 583,
     .top = 699, .width = 47, .height = 25, .picture = "next_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image14Click, .mouse_move = &TForm1::Image14MouseMove},
    {.kind = Kind::Image, .name = "Image16", .role = "list up arrow", .image = &TForm1::Image16, .left = 1001,
     .top = 148, .width = 17, .height = 16, .visible = kShown, .mouse_down = &TForm1::Image16MouseDown,
     .mouse_up = &TForm1::Image16MouseUp},
    {.kind = Kind::Image, .name = "Image17", .role = "list down arrow", .image = &TForm1::Image17, .left = 1000,
     .top = 274, .width = 16, .height = 15, .visible = kShown, .mouse_down = &TForm1::Image17MouseDown,
     .mouse_up = &TForm1::Image17MouseUp},
    {.kind = Kind::Image, .name = "Image20", .role = "more-entries dots", .image = &TForm1::Image20, .left = 885,
     .top = 270, .width = 39, .height = 15, .picture = "dots_lit.jpg", .visible = kHidden},
    {.kind = Kind::Image, .name = "Image21", .role = "page thumb", .image = &TForm1::Image21, .left = 860,
     .top = kPageThumbTrack.topmost, .width = 15, .height = 22, .picture = "thumb.bmp", .visible = kShown,
     .mouse_down = &TForm1::Image21MouseDown, .mouse_up = &TForm1::Image21MouseUp},
    {.kind = Kind::Image, .name = "Image22", .role = "font strip", .image = &TForm1::Image22, .left = 8, .top = 8,
     .width = 415, .height = 16, .picture = "font.bmp", .visible = kHidden},
    {.kind = Kind::Image, .name = "Image24", .role = "list thumb", .image = &TForm1::Image24, .left = 1002,
     .top = kListThumbTrack.topmost, .width = 15, .height = 22, .picture = "thumb.bmp", .visible = kShown,
     .mouse_down = &TForm1::Image24MouseDown, .mouse_up = &TForm1::Image24MouseUp},
    {.kind = Kind::Image, .name = "Image15", .role = "repeat indicator", .image = &TForm1::Image15, .left = 606,
     .top = 678, .width = 24, .height = 21, .picture = "repeat_lit.jpg", .visible = kHidden,
     .click = &TForm1::Image15Click},
    {.kind = Kind::Label, .name = "Label2", .role = "entry list", .label = &TForm1::Label2, .left = 884, .top = 154,
     .visible = kHidden, .mouse_down = &TForm1::Label2MouseDown},
    {.kind = Kind::Image, .name = "Image23", .role = "category menu", .image = &TForm1::Image23, .left = 192,
     .top = 192, .width = 50, .height = 50, .visible = kHidden, .mouse_down = &TForm1::Image23MouseDown},
    {.kind = Kind::FolderList, .name = "DirectoryListBox1", .role = "folder list"},
    {.kind = Kind::FolderList, .name = "DirectoryListBox2", .role = "category folder list"},
    {.kind = Kind::FileList, .name = "FileListBox1", .role = "file list"},
    {.kind = Kind::Panel, .name = "Panel1", .role = "full-screen panel", .panel = &TForm1::Panel1, .left = 8,
     .top = 112, .width = 185, .height = 113, .visible = kHidden, .click = &TForm1::Panel1Click},
    {.kind = Kind::Image, .name = "Image18", .role = "full-screen picture", .image = &TForm1::Image18,
     .parent = &TForm1::Panel1, .width = 105, .height = 105, .visible = kShown, .click = &TForm1::Image18Click},
    {.kind = Kind::Panel, .name = "Panel2", .role = "page viewport", .panel = &TForm1::Panel2, .left = 192,
     .top = 176, .width = kViewerWidth, .height = kViewerHeight, .visible = kShown},
    {.kind = Kind::Image, .name = "Image19", .role = "page picture", .image = &TForm1::Image19,
     .parent = &TForm1::Panel2, .left = 144, .top = 152, .width = 105, .height = 105, .visible = kHidden},
};

// Created after all other controls; Timer2 ticks from its creation on.
inline constexpr TimerRow kTimers[] = {
    {&TForm1::Timer1, "Timer1", "page scrolling while an arrow or key is held", 100, false, &TForm1::Timer1Timer},
    {&TForm1::Timer2, "Timer2", "track clock", 100, true, &TForm1::Timer2Timer},
    {&TForm1::Timer3, "Timer3", "entry list scrolling while an arrow is held", 100, false, &TForm1::Timer3Timer},
    {&TForm1::Timer4, "Timer4", "thumb dragging", 10, false, &TForm1::Timer4Timer},
};

// The row of the control called `name`. A name that no row has is an error,
// at compile time where the call is a constant.
constexpr const ControlRow& Control(std::string_view name) {
  for (const ControlRow& row : kControls) {
    if (name == row.name) return row;
  }
  throw std::logic_error("The layout table has no such control");
}

// The row of the control whose role is `role` ("stop button"): what tests
// and tools name a control by. A role that no row has is an error that names
// it, at compile time where the call is a constant.
constexpr const ControlRow& ControlWithRole(std::string_view role) {
  for (const ControlRow& row : kControls) {
    if (role == row.role) return row;
  }
  throw std::logic_error("The layout table has no control with the role \"" + std::string(role) + "\"");
}

constexpr const TimerRow& Timer(std::string_view name) {
  for (const TimerRow& row : kTimers) {
    if (name == row.name) return row;
  }
  throw std::logic_error("The layout table has no such timer");
}

}  // namespace layout
