// The category menu: the section folder's subfolders, one name per line in
// the capital letters of the skin's bitmap font, and a press on a name that
// lists that folder's files in the entry list.
#include <algorithm>
#include <string>
#include <vector>

#include "browser/category_menu.h"
#include "main_window/form1.h"
#include "main_window/state_values.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_decoding.h"

namespace {

constexpr int kCell = browser::kMenuCell;
constexpr int kLinePitch = browser::kMenuLinePitch;
// A press on the first row of the gap under a name still chooses it.
constexpr int kLastChoosingRow = kCell;

bool IsLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }

}  // namespace

std::u32string browser::MenuCharacters(const std::string& name) {
  std::u32string characters = ui::DecodeText(name, ui::Charset::Arabic);
  for (char32_t& c : characters) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  }
  return characters;
}

bool browser::DrawnAsLetters(const std::string& name) {
  const std::u32string characters = MenuCharacters(name);
  return std::all_of(characters.begin(), characters.end(), IsLetter);
}

void TForm1::DrawCategoryMenu() {
  std::vector<std::u32string> lines;
  size_t longest = 0;
  for (const std::string& name : DirectoryListBox1->Subfolders()) {
    lines.push_back(browser::MenuCharacters(name));
    longest = std::max(longest, lines.back().size());
  }
  const int width = kCell * static_cast<int>(longest);
  const int height = kLinePitch * static_cast<int>(lines.size());
  Image23->SetWidth(width);
  Image23->SetHeight(height);

  // A fresh surface of exactly the menu's size, so nothing of an earlier menu
  // remains, but only as much of it as lies inside the window: the rest is
  // never seen, and a magazine of thousands of categories with long names
  // would otherwise make the reader allocate gigabytes for it. Every character
  // other than a letter stays a black cell; the strip holds only A to Z, and
  // Z's cell is one column short, its last column keeping the black fill.
  const int shown_width = std::clamp(kClientWidth - Image23->Left(), 0, width);
  const int shown_height = std::clamp(kClientHeight - Image23->Top(), 0, height);
  platform::Bitmap menu(shown_width, shown_height);
  const platform::Bitmap& font = Image22->Picture();
  for (size_t k = 0; k < lines.size() && kLinePitch * static_cast<int>(k) < shown_height; ++k) {
    for (size_t j = 0; j < lines[k].size() && kCell * static_cast<int>(j) < shown_width; ++j) {
      const char32_t c = lines[k][j];
      if (!IsLetter(c)) continue;
      ui::BitBlt(menu, kCell * static_cast<int>(j), kLinePitch * static_cast<int>(k), kCell, kCell, font,
                 kCell * static_cast<int>(c - U'A'), 0);
    }
  }
  Image23->SetPicture(std::move(menu));
}

void TForm1::Image23MouseDown(platform::MouseButton, int, int y) { SelectCategory(y); }

void TForm1::SelectCategory(int32_t y) {
  const std::vector<std::string> categories = DirectoryListBox1->Subfolders();
  if (y < 0 || y % kLinePitch > kLastChoosingRow) return;
  const auto k = static_cast<size_t>(y / kLinePitch);
  // Only a press that the pointer capture carried beyond the menu's last line.
  if (k >= categories.size()) return;

  DirectoryListBox2->SetDirectory(DirectoryListBox1->Directory() + platform::kPathSeparator + categories[k]);
  FileListBox1->SetDirectory(*DirectoryListBox2);
  NoteOpened(DirectoryListBox2->CurrentName());
  EntryList.ChooseCategory();
  ListThumbToStart();
  RefreshEntryList();
  ReportCutShortFolders();
}
