/*
 * Builds the main window's controls and timers from the layout table. CreateLayout walks the rows
 * in order, creates each control, stores its pointer in the TForm1 member the row names, then
 * places it and wires its handlers. Pictures come from a cache shared by the whole process, which
 * DecodeSkin can fill beforehand. After the loops come settings the table has no columns for,
 * which rely on the member pointers being set.
 */
#include "app/layout.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/layout_table.h"
#include "main_window/form1.h"
#include "platform/codecs/decoder_table.h"
#include "skin/skin.h"

namespace {

using layout::ControlRow;
using layout::Kind;
using layout::TimerRow;
using platform::MouseButton;

// Each control says what it is, and no two say the same.
constexpr bool EveryControlHasARoleOfItsOwn() {
  // Compares each pair of rows by text and skips a row against itself by address. ControlWithRole
  // returns the first match, so a repeated role would hide the later control; the static_assert
  // turns that into a build error.
  for (const ControlRow& a : layout::kControls) {
    if (std::string_view(a.role).empty()) return false;
    for (const ControlRow& b : layout::kControls) {
      if (&a != &b && std::string_view(a.role) == b.role) return false;
    }
  }
  return true;
}
static_assert(EveryControlHasARoleOfItsOwn());

constexpr int kLabelCharacterHeight = 11;

platform::Bitmap DecodeSkinPicture(const std::string& file) {
  std::span<const uint8_t> bytes = skin::File(file);
  // The decoder is chosen by the text after the last dot: "thumb.bmp" gives "bmp".
  platform::DecodeFunction decode = platform::FindDecoder(file.substr(file.find_last_of('.') + 1));
  if (bytes.empty() || decode == nullptr) throw std::logic_error("The program lacks its skin picture " + file);
  platform::Decoded decoded = decode(bytes);
  if (!decoded.ok()) throw std::logic_error("The skin picture " + file + " is damaged: " + decoded.error);
  // The bitmap is a member of a local, which a plain return would copy, hence the explicit move.
  return std::move(decoded.bitmap);
}

// The skin's pictures never change, so each is decoded once for the process
// and shared by every window made (an image that draws on its picture
// copies it first).
std::shared_ptr<const platform::Bitmap> SkinPicture(const std::string& file) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const platform::Bitmap>> decoded;
  // Held while decoding as well, so two threads asking for the same picture can't both decode it.
  const std::lock_guard<std::mutex> held(lock);
  // A new name gets a null entry. If decoding throws, the entry stays null and the next call tries
  // again.
  std::shared_ptr<const platform::Bitmap>& picture = decoded[file];
  if (!picture) picture = std::make_shared<const platform::Bitmap>(DecodeSkinPicture(file));
  return picture;
}

// Events without a handler in the row are left unset. The lambdas hold the form by reference, so
// it must outlive any event sent to its controls.
void WireHandlers(TForm1& form, ui::Control& control, const ControlRow& row) {
  if (row.click) control.OnClick = [&form, f = row.click] { (form.*f)(); };
  if (row.mouse_down) control.OnMouseDown = [&form, f = row.mouse_down](MouseButton b, int x, int y) { (form.*f)(b, x, y); };
  if (row.mouse_up) control.OnMouseUp = [&form, f = row.mouse_up](MouseButton b, int x, int y) { (form.*f)(b, x, y); };
  if (row.mouse_move) control.OnMouseMove = [&form, f = row.mouse_move](int x, int y) { (form.*f)(x, y); };
}

}  // namespace

void DecodeSkin() {
  // The returned pointers can be dropped, because the cache keeps its own. "thumb.bmp" stands in
  // two rows but is decoded once.
  for (const ControlRow& row : layout::kControls) {
    if (row.picture != nullptr) SkinPicture(row.picture);
  }
}

void CreateLayout(TForm1& form) {
  for (const ControlRow& row : layout::kControls) {
    ui::Control* control = nullptr;
    // Reads the pointer that the panel's own row stored, so a panel must come before its children
    // in the table, as Panel1 does before Image18.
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
      // Leaves the switch and the rest of the loop body, where control would still be null.
      case Kind::FolderList:
      case Kind::FileList:
        continue;  // never shown: TForm1 holds them as plain members
    }
    // Labels get only a position: Label3 starts at 400, 682 with zero width and height.
    if (row.kind != Kind::Label) control->SetBounds(row.left, row.top, row.width, row.height);
    else control->SetBounds(row.left, row.top, 0, 0);
    control->SetVisible(row.visible);
    WireHandlers(form, *control, row);
  }
  for (const TimerRow& row : layout::kTimers) {
    ui::Timer* timer = form.AddTimer(row.name);
    timer->SetInterval(row.interval);
    timer->OnTimer = [&form, f = row.on_timer] { (form.*f)(); };
    // Enabled only after the interval and handler are set, as Timer2 starts out running.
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
