#include "main_window/form1.h"

void TForm1::ShowIfPointerInside(ui::Image* image, int32_t x, int32_t y) {
  image->Hide();
  // Inclusive on all four sides: the lit area is one pixel wider and taller
  // than the image.
  if (x >= image->Left() && x <= image->Left() + image->Width() && y >= image->Top() &&
      y <= image->Top() + image->Height()) {
    image->Show();
  }
}

void TForm1::Image1MouseMove(int x, int y) {
  for (ui::Image* image : {Image2, Image3, Image4, Image5, Image10, Image11, Image12, Image13, Image14, Image9}) {
    ShowIfPointerInside(image, x, y);
  }
}

// Over a lit member of a group, only that member stays lit.
void TForm1::Image2MouseMove(int, int) {
  for (ui::Image* image : {Image3, Image4, Image5}) image->Hide();
}

void TForm1::Image3MouseMove(int, int) {
  for (ui::Image* image : {Image2, Image4, Image5}) image->Hide();
}

void TForm1::Image4MouseMove(int, int) {
  for (ui::Image* image : {Image2, Image3, Image5}) image->Hide();
}

void TForm1::Image5MouseMove(int, int) {
  for (ui::Image* image : {Image2, Image3, Image4}) image->Hide();
}

void TForm1::Image10MouseMove(int, int) {
  for (ui::Image* image : {Image11, Image12, Image13, Image14}) image->Hide();
}

void TForm1::Image11MouseMove(int, int) {
  for (ui::Image* image : {Image10, Image12, Image13, Image14}) image->Hide();
}

void TForm1::Image12MouseMove(int, int) {
  for (ui::Image* image : {Image10, Image11, Image13, Image14}) image->Hide();
}

void TForm1::Image13MouseMove(int, int) {
  for (ui::Image* image : {Image10, Image11, Image12, Image14}) image->Hide();
}

void TForm1::Image14MouseMove(int, int) {
  for (ui::Image* image : {Image10, Image11, Image12, Image13}) image->Hide();
}
