#pragma once

#include <memory>
#include <string>

#include "platform/ui/control.h"
#include "platform/files/magazine_source.h"

namespace ui {

// A picture on a form or panel. The picture is drawn at its natural size, never
// stretched: from the control's top-left corner, or centred at
// ((width - picture width) / 2, (height - picture height) / 2), each half
// truncated toward zero. With AutoSize on, the control takes the size of each
// picture put into it and keeps its left and top. A transparent picture leaves
// every pixel of its bottom-left pixel's colour undrawn. An image without a
// picture draws nothing but still receives the mouse over its whole rectangle.
class Image : public Control {
 public:
  using Control::Control;

  bool HasPicture() const { return picture_ != nullptr; }
  // The picture; an empty bitmap when there is none.
  const platform::Bitmap& Picture() const;
  // Shares the picture; pictures are never changed once shared.
  std::shared_ptr<const platform::Bitmap> SharedPicture() const { return picture_; }
  void SetPicture(platform::Bitmap picture);
  void SetPicture(std::shared_ptr<const platform::Bitmap> picture);
  void ClearPicture();
  // Loads a picture file with the decoder its extension selects. On failure it
  // throws ui::Exception with the loader's message and changes nothing.
  void LoadFromFile(const std::string& path);
  // The same, reading the file from `magazine`.
  void LoadFromFile(const platform::MagazineSource& magazine, const std::string& path);

  // A drawing surface: the picture made private to this image, for code that
  // draws on it. Marks the image for redrawing.
  platform::Bitmap& EditPicture();

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  bool Center() const { return center_; }
  void SetCenter(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

  void Paint(platform::Bitmap& frame, const Rect& clip) const override;
  bool CoversOpaquely(const Rect& area) const override;

 private:
  void FitToPicture();
  // Where the picture lands in window coordinates, before clipping.
  Rect PictureRect() const;

  std::shared_ptr<const platform::Bitmap> picture_;
  bool auto_size_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace ui
