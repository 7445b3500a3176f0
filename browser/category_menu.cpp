// The category menu: the section folder's subfolders, one name per line in
// the capital letters of the skin's bitmap font, and a press on a name that
// lists that folder's files in the entry list.
#include <algorithm>
#include <string>
#include <vector>

#include "main_window/form1.h"
#include "main_window/browser_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/code_pages.h"

namespace {

// A glyph cell of the font strip and of the menu.
constexpr int kCell = 16;
// Each name takes one cell row and a black gap row of the same height.
constexpr int kLinePitch = 2 * kCell;
// A press on the first row of the gap under a name still chooses it.
constexpr int kLastChoosingRow = kCell;

// One menu cell per character of a name: a character is an ASCII byte, a
// whole valid UTF-8 sequence or a stray byte, exactly as the entry list splits
// names into the characters it draws. Only A to Z come out of ASCII bytes.
std::u32string MenuCharacters(const std::string& name) { return ui::DecodeText(name, ui::Charset::Arabic); }

char32_t UpperCase(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

}  // namespace

void TForm1::DrawCategoryMenu() {
  std::vector<std::u32string> lines;
  size_t longest = 0;
  for (const std::string& name : DirectoryListBox1->Subfolders()) {
    lines.push_back(MenuCharacters(name));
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
      const char32_t c = UpperCase(lines[k][j]);
      if (c < U'A' || c > U'Z') continue;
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
  FileListBox1->SetDirectory(DirectoryListBox2->Directory());
  EntryList.ChooseCategory();
  ListThumbToStart();
  RefreshEntryList();
}
