// The four buttons of the top menu. The three folder sections point the
// section folder list at their folder and show its subfolders as the category
// menu; INFORMATION shows the page beside the program. A switch closes the
// viewers and hides the entry list but keeps the list's position, text and
// more-entries indicator, the chosen category's listing, the list thumb and
// the pictures: only a category choice resets those.
#include <string>

#include "listing/path_ignoring_case.h"
#include "main_window/state_values.h"
#include "main_window/form1.h"

void TForm1::Image2Click() { ShowSection(SectionFolder("ASCII"), main_window::kAscii); }

void TForm1::Image3Click() { ShowSection(SectionFolder("MUSIC"), main_window::kMusic); }

void TForm1::Image4Click() { ShowSection(SectionFolder("HIRES"), main_window::kHires); }

void TForm1::Image5Click() { ShowInformation(); }

void TForm1::ShowSection(const std::string& folder, int32_t section) {
  // Given with its trailing separator, the path never equals the one the list
  // holds, so the categories are read afresh even for the same section.
  DirectoryListBox1->SetDirectory(listing::PathIgnoringCase(Magazine(), ProgramFolder(), folder));
  PageThumbToStart();
  Image8->Hide();
  Panel2->Hide();
  Label2->Hide();
  CurrentSection = section;
  NoteOpened();
  EntryList.LeaveSection();
  DrawCategoryMenu();
  Image23->Show();
  ReportCutShortFolders();
}

void TForm1::ShowInformation() {
  CurrentSection = main_window::kInformation;
  NoteOpened();
  Image23->Hide();
  Label2->Hide();
  Image8->Hide();
  // A page that can't be loaded ends the switch here, with the menu, the list
  // and the picture already hidden.
  ShowPage(listing::PathIgnoringCase(Magazine(), ProgramFolder(), kInformationPage));
  PageThumbToStart();
}
