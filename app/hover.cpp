// The hover buttons: lit copies of the skin's buttons, shown while the pointer
// is over them; being shown, they are themselves the buttons. The background
// lights them; over a lit member of a group, the others of the group go dark.
#include <algorithm>
#include <span>

#include "main_window/form1.h"
#include "main_window/hit_test.h"

namespace {

using HoverImage = ui::Image* TForm1::*;

constexpr HoverImage kMenuGroup[] = {&TForm1::Image2, &TForm1::Image3, &TForm1::Image4, &TForm1::Image5};
constexpr HoverImage kPlayerGroup[] = {&TForm1::Image10, &TForm1::Image11, &TForm1::Image12, &TForm1::Image13,
                                       &TForm1::Image14};
// The exit button belongs to no group: it has no mouse-move handler of its own.
constexpr HoverImage kExitButton[] = {&TForm1::Image9};

// Every hover image, group by group, in the order the background lights them.
constexpr std::span<const HoverImage> kButtonGroups[] = {kMenuGroup, kPlayerGroup, kExitButton};

// Over a lit member of a group, only that member stays lit.
void DarkenRestOfGroup(TForm1& form, HoverImage lit) {
  for (std::span<const HoverImage> group : kButtonGroups) {
    if (std::find(group.begin(), group.end(), lit) == group.end()) continue;
    for (HoverImage member : group) {
      if (member != lit) (form.*member)->Hide();
    }
  }
}

}  // namespace

void TForm1::ShowIfPointerInside(ui::Image* image, int32_t x, int32_t y) {
  image->Hide();
  if (WithinInclusiveBounds(*image, x, y)) image->Show();
}

void TForm1::Image1MouseMove(int x, int y) {
  for (std::span<const HoverImage> group : kButtonGroups) {
    for (HoverImage image : group) ShowIfPointerInside(this->*image, x, y);
  }
}

void TForm1::Image2MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image2); }
void TForm1::Image3MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image3); }
void TForm1::Image4MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image4); }
void TForm1::Image5MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image5); }
void TForm1::Image10MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image10); }
void TForm1::Image11MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image11); }
void TForm1::Image12MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image12); }
void TForm1::Image13MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image13); }
void TForm1::Image14MouseMove(int, int) { DarkenRestOfGroup(*this, &TForm1::Image14); }
