// The entry list: eight file names of the chosen category at a time, the
// more-entries indicator under them, and a press on a line that opens its
// entry as the current section says. The opened entry's line is marked by
// turning its text pure red on the screen; the mark lasts until the label is
// next painted, so whatever repaints the label marks the selection again.
#include <algorithm>
#include <string>
#include <vector>

#include "browser/entry_list.h"
#include "main_window/form1.h"
#include "main_window/state_values.h"

namespace {

const char kLineBreak[] = "\r\n";
// The mark turns exactly the pixels of the list's text colour red, also any
// of the background that happens to have that colour.
constexpr uint32_t kMarkColor = platform::rgb(255, 0, 0);
const char kPageEnding[] = "png";
constexpr size_t kPageEndingLength = sizeof(kPageEnding) - 1;

}  // namespace

bool browser::EndsLikeAPage(const std::string& name) {
  const std::string ending = name.size() > kPageEndingLength ? name.substr(name.size() - kPageEndingLength) : name;
  std::string lower;
  for (char c : ending) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return lower == kPageEnding;
}

void TForm1::RefreshEntryList() {
  if (!EntryList.NeedsBuilding()) return;
  Label2->SetCaption("");
  Label2->SetAutoSize(true);
  Image20->Hide();
  const std::vector<std::string>& names = FileListBox1->Items();
  const int32_t count = FileListBox1->Count();
  const int32_t first = EntryList.ListTop();
  const int32_t last = std::min(first + kListShownLines - 1, count - 1);
  if (count > kListShownLines) Image20->Show();
  std::string text;
  for (int32_t i = first; i <= last; ++i) {
    text += names[static_cast<size_t>(i)];
    if (i != last) text += kLineBreak;
  }
  Label2->SetCaption(text);
  if (Label2->Width() > browser::kListMaxWidth) Label2->SetWidth(browser::kListMaxWidth);
  if (EntryList.SelectedEntry() >= 0) HighlightSelectedEntry();
  Label2->Show();
  EntryList.Built();
}

void TForm1::HighlightSelectedEntry() {
  if (EntryList.SelectedEntry() == main_window::kNoSelection) return;
  Label2->Repaint();
  // A selection above or below the shown lines lies outside the label, and
  // the mark never reaches beyond the label, so then no line is marked.
  const int pitch = Label2->LinePitch();
  const int line = EntryList.SelectedEntry() - EntryList.ListTop();
  Label2->RecolourShownPixels(ui::Rect::FromSize(0, line * pitch, Label2->Width(), pitch), kLabelTextColor,
                              kMarkColor);
}

void TForm1::Label2MouseDown(platform::MouseButton, int, int y) { OpenEntry(y); }

void TForm1::OpenEntry(int32_t y) {
  // Each line covers exactly its own rows, so a press opens one entry only.
  if (y < 0) return;
  const int32_t n = EntryList.ListTop() + y / Label2->LinePitch();
  // Only an empty category has a line without an entry.
  if (n >= FileListBox1->Count()) return;
  const std::string& name = FileListBox1->Items()[static_cast<size_t>(n)];
  const std::string path = DirectoryListBox2->Directory() + platform::kPathSeparator + name;

  switch (CurrentSection) {
    case main_window::kMusic:
      // The menu stays, so another category can be chosen while this plays.
      PlayEntryFile(path, DirectoryListBox2->CurrentName());
      break;
    case main_window::kAscii:
      Image23->Hide();
      if (browser::EndsLikeAPage(name)) {
        PageThumbToStart();
        ShowPage(path);
      }
      break;
    case main_window::kHires:
      Image23->Hide();
      ShowPicture(path);
      break;
    default:
      // The list is shown only in the folder sections.
      break;
  }
  // Not reached when the page or the picture could not be loaded: the
  // previous selection and its mark stay.
  EntryList.Select(n);
  NoteOpened(DirectoryListBox2->CurrentName(), name);
  HighlightSelectedEntry();
}
