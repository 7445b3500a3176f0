#include "app/layout.h"

#include <stdexcept>
#include <string>

#include "main_window/form1.h"
#include "platform/codecs/decoder.h"
#include "skin/skin.h"

namespace {

using platform::MouseButton;

enum class Kind { Image, Label, Panel, FolderList, FileList };

using Click = void (TForm1::*)();
using Press = void (TForm1::*)(MouseButton, int, int);
using Move = void (TForm1::*)(int, int);

// One control of the window. The handlers of a row are wired to its events.
struct ControlRow {
  Kind kind;
  const char* name;
  ui::Image* TForm1::*image = nullptr;
  ui::Label* TForm1::*label = nullptr;
  ui::Panel* TForm1::*panel = nullptr;
  ui::Panel* TForm1::*parent = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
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
  uint32_t interval;
  bool enabled;
  Click on_timer;
};

constexpr bool kShown = true;
constexpr bool kHidden = false;

// The window's controls in creation order: among images and labels each lies
// above those before it; panels lie above them all.
const ControlRow kControls[] = {
    {.kind = Kind::Image, .name = "Image1", .image = &TForm1::Image1, .width = kClientWidth, .height = kClientHeight,
     .picture = "background.jpg", .visible = kShown, .mouse_down = &TForm1::Image1MouseDown,
     .mouse_move = &TForm1::Image1MouseMove},
    {.kind = Kind::Image, .name = "Image2", .image = &TForm1::Image2, .left = 194, .top = 123, .width = 65,
     .height = 21, .picture = "ascii_lit.jpg", .visible = kHidden, .click = &TForm1::Image2Click,
     .mouse_move = &TForm1::Image2MouseMove},
    {.kind = Kind::Image, .name = "Image3", .image = &TForm1::Image3, .left = 259, .top = 123, .width = 83,
     .height = 21, .picture = "music_lit.jpg", .visible = kHidden, .click = &TForm1::Image3Click,
     .mouse_move = &TForm1::Image3MouseMove},
    {.kind = Kind::Image, .name = "Image4", .image = &TForm1::Image4, .left = 342, .top = 123, .width = 80,
     .height = 21, .picture = "hires_lit.jpg", .visible = kHidden, .click = &TForm1::Image4Click,
     .mouse_move = &TForm1::Image4MouseMove},
    {.kind = Kind::Image, .name = "Image5", .image = &TForm1::Image5, .left = 422, .top = 123, .width = 157,
     .height = 21, .picture = "information_lit.jpg", .visible = kHidden, .click = &TForm1::Image5Click,
     .mouse_move = &TForm1::Image5MouseMove},
    {.kind = Kind::Image, .name = "Image6", .image = &TForm1::Image6, .left = 860, .top = 159, .width = 16,
     .height = 16, .visible = kShown, .mouse_down = &TForm1::Image6MouseDown, .mouse_up = &TForm1::Image6MouseUp},
    {.kind = Kind::Image, .name = "Image7", .image = &TForm1::Image7, .left = 861, .top = 638, .width = 16,
     .height = 14, .visible = kShown, .mouse_down = &TForm1::Image7MouseDown, .mouse_up = &TForm1::Image7MouseUp},
    {.kind = Kind::Image, .name = "Image8", .image = &TForm1::Image8, .left = 192, .top = 184,
     .width = kViewerWidth, .height = kViewerHeight, .visible = kHidden, .click = &TForm1::Image8Click},
    {.kind = Kind::Image, .name = "Image9", .image = &TForm1::Image9, .left = 30, .top = 284, .width = 45,
     .height = 36, .picture = "exit_lit.jpg", .visible = kHidden, .click = &TForm1::Image9Click},
    {.kind = Kind::Label, .name = "Label3", .label = &TForm1::Label3, .left = 400, .top = 682, .visible = kShown},
    {.kind = Kind::Image, .name = "Image10", .image = &TForm1::Image10, .left = 395, .top = 699, .width = 48,
     .height = 25, .picture = "previous_lit.jpg", .visible = kHidden, .click = &TForm1::Image10Click,
     .mouse_move = &TForm1::Image10MouseMove},
    {.kind = Kind::Image, .name = "Image11", .image = &TForm1::Image11, .left = 443, .top = 699, .width = 46,
     .height = 25, .picture = "play_lit.jpg", .visible = kHidden, .click = &TForm1::Image11Click,
     .mouse_move = &TForm1::Image11MouseMove},
    {.kind = Kind::Image, .name = "Image12", .image = &TForm1::Image12, .left = 489, .top = 699, .width = 47,
     .height = 25, .picture = "pause_lit.jpg", .visible = kHidden, .click = &TForm1::Image12Click,
     .mouse_move = &TForm1::Image12MouseMove},
    {.kind = Kind::Image, .name = "Image13", .image = &TForm1::Image13, .left = 536, .top = 699, .width = 47,
     .height = 25, .picture = "stop_lit.jpg", .visible = kHidden, .click = &TForm1::Image13Click,
     .mouse_move = &TForm1::Image13MouseMove},
    {.kind = Kind::Image, .name = "Image14", .image = &TForm1::Image14, .left = 583, .top = 699, .width = 47,
     .height = 25, .picture = "next_lit.jpg", .visible = kHidden, .click = &TForm1::Image14Click,
     .mouse_move = &TForm1::Image14MouseMove},
    {.kind = Kind::Image, .name = "Image16", .image = &TForm1::Image16, .left = 1001, .top = 148, .width = 17,
     .height = 16, .visible = kShown, .mouse_down = &TForm1::Image16MouseDown, .mouse_up = &TForm1::Image16MouseUp},
    {.kind = Kind::Image, .name = "Image17", .image = &TForm1::Image17, .left = 1000, .top = 274, .width = 16,
     .height = 15, .visible = kShown, .mouse_down = &TForm1::Image17MouseDown, .mouse_up = &TForm1::Image17MouseUp},
    {.kind = Kind::Image, .name = "Image20", .image = &TForm1::Image20, .left = 885, .top = 270, .width = 39,
     .height = 15, .picture = "dots_lit.jpg", .visible = kHidden},
    {.kind = Kind::Image, .name = "Image21", .image = &TForm1::Image21, .left = 860, .top = kPageThumbTrack.topmost, .width = 15,
     .height = 22, .picture = "thumb.bmp", .visible = kShown, .mouse_down = &TForm1::Image21MouseDown,
     .mouse_up = &TForm1::Image21MouseUp},
    {.kind = Kind::Image, .name = "Image22", .image = &TForm1::Image22, .left = 8, .top = 8, .width = 415,
     .height = 16, .picture = "font.bmp", .visible = kHidden},
    {.kind = Kind::Image, .name = "Image24", .image = &TForm1::Image24, .left = 1002, .top = kListThumbTrack.topmost, .width = 15,
     .height = 22, .picture = "thumb.bmp", .visible = kShown, .mouse_down = &TForm1::Image24MouseDown,
     .mouse_up = &TForm1::Image24MouseUp},
    {.kind = Kind::Image, .name = "Image15", .image = &TForm1::Image15, .left = 606, .top = 678, .width = 24,
     .height = 21, .picture = "repeat_lit.jpg", .visible = kHidden, .click = &TForm1::Image15Click},
    {.kind = Kind::Label, .name = "Label2", .label = &TForm1::Label2, .left = 884, .top = 154, .visible = kHidden,
     .mouse_down = &TForm1::Label2MouseDown},
    {.kind = Kind::Image, .name = "Image23", .image = &TForm1::Image23, .left = 192, .top = 192, .width = 50,
     .height = 50, .visible = kHidden, .mouse_down = &TForm1::Image23MouseDown},
    {.kind = Kind::FolderList, .name = "DirectoryListBox1"},
    {.kind = Kind::FolderList, .name = "DirectoryListBox2"},
    {.kind = Kind::FileList, .name = "FileListBox1"},
    {.kind = Kind::Panel, .name = "Panel1", .panel = &TForm1::Panel1, .left = 8, .top = 112, .width = 185,
     .height = 113, .visible = kHidden, .click = &TForm1::Panel1Click},
    {.kind = Kind::Image, .name = "Image18", .image = &TForm1::Image18, .parent = &TForm1::Panel1, .width = 105,
     .height = 105, .visible = kShown, .click = &TForm1::Image18Click},
    {.kind = Kind::Panel, .name = "Panel2", .panel = &TForm1::Panel2, .left = 192, .top = 176,
     .width = kViewerWidth, .height = kViewerHeight, .visible = kShown},
    {.kind = Kind::Image, .name = "Image19", .image = &TForm1::Image19, .parent = &TForm1::Panel2, .left = 144,
     .top = 152, .width = 105, .height = 105, .visible = kHidden},
};

// Created after all other controls; Timer2 ticks from its creation on.
const TimerRow kTimers[] = {
    {&TForm1::Timer1, "Timer1", 100, false, &TForm1::Timer1Timer},
    {&TForm1::Timer2, "Timer2", 100, true, &TForm1::Timer2Timer},
    {&TForm1::Timer3, "Timer3", 100, false, &TForm1::Timer3Timer},
    {&TForm1::Timer4, "Timer4", 10, false, &TForm1::Timer4Timer},
};

constexpr int kLabelCharacterHeight = 11;

platform::Bitmap SkinPicture(const std::string& file) {
  std::span<const uint8_t> bytes = skin::File(file);
  platform::DecodeFunction decode = platform::FindDecoder(file.substr(file.find_last_of('.') + 1));
  if (bytes.empty() || decode == nullptr) throw std::logic_error("The program lacks its skin picture " + file);
  platform::Decoded decoded = decode(bytes);
  if (!decoded.ok()) throw std::logic_error("The skin picture " + file + " is damaged: " + decoded.error);
  return std::move(decoded.bitmap);
}

void WireHandlers(TForm1& form, ui::Control& control, const ControlRow& row) {
  if (row.click) control.OnClick = [&form, f = row.click] { (form.*f)(); };
  if (row.mouse_down) control.OnMouseDown = [&form, f = row.mouse_down](MouseButton b, int x, int y) { (form.*f)(b, x, y); };
  if (row.mouse_up) control.OnMouseUp = [&form, f = row.mouse_up](MouseButton b, int x, int y) { (form.*f)(b, x, y); };
  if (row.mouse_move) control.OnMouseMove = [&form, f = row.mouse_move](int x, int y) { (form.*f)(x, y); };
}

}  // namespace

void CreateLayout(TForm1& form) {
  for (const ControlRow& row : kControls) {
    ui::Control* control = nullptr;
    ui::Panel* parent = row.parent ? form.*row.parent : nullptr;
    switch (row.kind) {
      case Kind::Image: {
        ui::Image* image = form.AddImage(row.name, parent);
        if (row.picture != nullptr) image->SetPicture(SkinPicture(row.picture));
        form.*row.image = image;
        control = image;
        break;
      }
      case Kind::Label: {
        ui::Label* label = form.AddLabel(row.name, parent);
        form.*row.label = label;
        control = label;
        break;
      }
      case Kind::Panel: {
        ui::Panel* panel = form.AddPanel(row.name);
        panel->SetColor(platform::rgb(0, 0, 0));
        form.*row.panel = panel;
        control = panel;
        break;
      }
      case Kind::FolderList:
      case Kind::FileList:
        continue;  // never shown: TForm1 holds them as plain members
    }
    if (row.kind != Kind::Label) control->SetBounds(row.left, row.top, row.width, row.height);
    else control->SetBounds(row.left, row.top, 0, 0);
    control->SetVisible(row.visible);
    WireHandlers(form, *control, row);
  }
  for (const TimerRow& row : kTimers) {
    ui::Timer* timer = form.AddTimer(row.name);
    timer->SetInterval(row.interval);
    timer->OnTimer = [&form, f = row.on_timer] { (form.*f)(); };
    timer->SetEnabled(row.enabled);
    form.*row.timer = timer;
  }

  // Settings beyond place and size.
  form.Image21->SetTransparent(true);
  form.Image24->SetTransparent(true);
  form.Image8->SetAutoSize(true);
  form.Image18->SetCenter(true);
  form.Label2->SetFont({"Tahoma", kLabelCharacterHeight, ui::Charset::Arabic, kLabelTextColor});
  form.Label3->SetFont({"Tahoma", kLabelCharacterHeight, ui::Charset::Ansi, kLabelTextColor});
  form.Label3->SetAlignment(ui::Alignment::Center);
  // Track titles are stored in the label's code page, as modules hold them.
  form.Label3->SetCaptionBytes(ui::CaptionBytes::CodePage);
}
