// The picture viewer of the HIRES section: a picture at its natural size in a
// fixed 640 × 473 area, Up and Down stepping through the category, and a
// click that shows it over the whole screen on black until the next click.
#include <string>

#include "main_window/form1.h"
#include "main_window/state_values.h"
#include "platform/ui/picture_loader.h"

void TForm1::ShowPicture(const std::string& path) {
  // Loaded before anything changes: a file that can't be loaded leaves the
  // viewer's picture, size, centring and visibility as they were.
  platform::Bitmap picture = ui::LoadPictureFile(Magazine(), path);
  Image8->SetAutoSize(true);
  Image8->SetPicture(std::move(picture));
  Image8->SetAutoSize(false);
  if (Image8->Width() > kViewerWidth) Image8->SetWidth(kViewerWidth);
  if (Image8->Height() > kViewerHeight) Image8->SetHeight(kViewerHeight);
  // The first picture narrower or lower than the viewer switches centring on
  // for the rest of the run; nothing switches it off, so from then on larger
  // pictures show their middle part too.
  if (Image8->Width() < kViewerWidth) {
    Image8->SetWidth(kViewerWidth);
    Image8->SetCenter(true);
  }
  if (Image8->Height() < kViewerHeight) {
    Image8->SetHeight(kViewerHeight);
    Image8->SetCenter(true);
  }
  Image8->Show();
}

// Every key press while the viewer is shown loads the selected entry's file
// again, after Up or Down has moved the selection with wrap-around. The list
// doesn't follow, so the selection may leave the shown lines.
void TForm1::PictureKeyDown(int key) {
  if (!Image8->Visible()) return;
  const int32_t count = FileListBox1->Count();
  if (key == platform::kVkUp) EntryList.SelectPrevious(count);
  if (key == platform::kVkDown) EntryList.SelectNext(count);
  const int32_t selected = EntryList.SelectedEntry();
  // The viewer is shown only after an entry of the listed category was
  // opened, so the selection names one of its entries.
  if (selected < 0 || selected >= count) return;
  // When the picture can't be loaded the selection has moved all the same,
  // but the list keeps its previous mark.
  const std::string& name = FileListBox1->Items()[static_cast<size_t>(selected)];
  ShowPicture(DirectoryListBox2->Directory() + platform::kPathSeparator + name);
  NoteOpened(DirectoryListBox2->CurrentName(), name);
  HighlightSelectedEntry();
}

void TForm1::Image8Click() { ShowFullScreenPicture(); }

// The full-screen view shows a copy of the viewer's picture, centred on the
// black panel; pictures loaded beneath it meanwhile don't change it.
void TForm1::ShowFullScreenPicture() {
  if (CurrentSection != main_window::kHires) return;
  Panel1->SetBounds(0, 0, kClientWidth, kClientHeight);
  Image18->SetPicture(Image8->SharedPicture());
  Image18->SetBounds(0, 0, kClientWidth, kClientHeight);
  Panel1->Show();
}

void TForm1::Image18Click() {
  HideFullScreenPicture();
  HighlightSelectedEntry();
}

void TForm1::Panel1Click() { HideFullScreenPicture(); }

// The copy goes with the panel: the viewer may have loaded another picture
// meanwhile, and a reader stepping through a category must not keep two.
void TForm1::HideFullScreenPicture() {
  Panel1->Hide();
  Image18->ClearPicture();
}
