/*
 * Shows a picture within a control's bounds and marks the area for redrawing when the picture or
 * its placing changes. Bitmaps are held through shared pointers to const, so several images can
 * use one, and EditPicture() makes a private copy before writing. Paint() and CoversOpaquely()
 * both rely on PictureRect() for the position, and the form uses the latter to skip what lies
 * beneath.
 */
#include "platform/ui/image.h"

#include <cstring>

#include "platform/ui/blend.h"
#include "platform/ui/picture_loader.h"

namespace ui {

namespace {
const platform::Bitmap kNoPicture;
}

const platform::Bitmap& Image::Picture() const { return picture_ ? *picture_ : kNoPicture; }

void Image::SetPicture(platform::Bitmap picture) {
  SetPicture(std::make_shared<const platform::Bitmap>(std::move(picture)));
}

void Image::SetPicture(std::shared_ptr<const platform::Bitmap> picture) {
  // Marked before and after, because fitting may change the bounds: the old area must be cleared
  // and the new one drawn.
  Invalidate();
  picture_ = std::move(picture);
  FitToPicture();
  Invalidate();
}

void Image::ClearPicture() {
  Invalidate();
  // The bounds stay as they were, even with auto-size on.
  picture_.reset();
}

void Image::LoadFromFile(const std::string& path) { SetPicture(LoadPictureFile(path)); }

void Image::LoadFromFile(const platform::MagazineSource& magazine, const std::string& path) {
  SetPicture(LoadPictureFile(magazine, path));
}

platform::Bitmap& Image::EditPicture() {
  if (!picture_) picture_ = std::make_shared<const platform::Bitmap>();
  // Another holder of the bitmap must not see the edits, so a shared one is copied first.
  if (picture_.use_count() > 1) picture_ = std::make_shared<const platform::Bitmap>(*picture_);
  // Marked before the caller writes, which works because drawing waits for the form's Compose().
  // Writes made after that need their own Invalidate().
  Invalidate();
  // The image is the only owner now, so handing out a writable view is safe.
  return const_cast<platform::Bitmap&>(*picture_);
}

void Image::SetAutoSize(bool on) {
  auto_size_ = on;
  FitToPicture();
}

void Image::SetCenter(bool on) {
  if (center_ == on) return;
  center_ = on;
  Invalidate();
}

void Image::SetTransparent(bool on) {
  if (transparent_ == on) return;
  transparent_ = on;
  Invalidate();
}

void Image::FitToPicture() {
  if (auto_size_ && picture_) SetBounds(Left(), Top(), picture_->width, picture_->height);
}

Rect Image::PictureRect() const {
  const platform::Bitmap& pic = Picture();
  Rect screen = ScreenRect();
  int ox = screen.left;
  int oy = screen.top;
  // A picture larger than the control starts outside it: width 10 and picture 13 give -3 / 2 = -1,
  // one pixel to the left.
  if (center_) {
    // C++ integer division truncates toward zero, as the centring needs.
    ox += (Width() - pic.width) / 2;
    oy += (Height() - pic.height) / 2;
  }
  return Rect::FromSize(ox, oy, pic.width, pic.height);
}

bool Image::CoversOpaquely(const Rect& area) const {
  // Keyed or alpha pictures may let the background through. Answering false merely costs extra
  // painting; a wrong true would leave old pixels showing.
  if (!picture_ || picture_->empty() || transparent_ || picture_->has_alpha) return false;
  Rect covered = VisibleRect().intersect(PictureRect());
  return covered.left <= area.left && covered.top <= area.top && covered.right >= area.right &&
         covered.bottom >= area.bottom;
}

void Image::Paint(platform::Bitmap& frame, const Rect& clip) const {
  if (!picture_ || picture_->empty()) return;
  const platform::Bitmap& pic = *picture_;
  const Rect placed = PictureRect();
  const int ox = placed.left;
  const int oy = placed.top;
  // Clipping to the frame bounds the writes, and clipping to the placed picture keeps y - oy and
  // the source column inside it.
  Rect area = VisibleRect().intersect(clip).intersect(Rect{0, 0, frame.width, frame.height}).intersect(placed);
  if (area.empty()) return;

  const size_t count = static_cast<size_t>(area.width());
  if (transparent_) {
    // The bottom-left pixel names the transparent colour. This mode is tested before has_alpha, so
    // other pixels are drawn fully opaque whatever their alpha.
    const uint32_t key = pic.pixel(0, pic.height - 1);
    for (int y = area.top; y < area.bottom; ++y) {
      const uint32_t* src = pic.row(y - oy) + (area.left - ox);
      uint32_t* dst = frame.row(y) + area.left;
      for (size_t i = 0; i < count; ++i) {
        if (src[i] != key) dst[i] = src[i] | 0xFF000000u;
      }
    }
  } else if (pic.has_alpha) {
    for (int y = area.top; y < area.bottom; ++y) {
      const uint32_t* src = pic.row(y - oy) + (area.left - ox);
      uint32_t* dst = frame.row(y) + area.left;
      for (size_t i = 0; i < count; ++i) dst[i] = BlendOver(dst[i], src[i]);
    }
  } else {
    for (int y = area.top; y < area.bottom; ++y) {
      std::memcpy(frame.row(y) + area.left, pic.row(y - oy) + (area.left - ox), count * sizeof(uint32_t));
    }
  }
}

}  // namespace ui
