// Addresses: what the reader has opened, named as a link into the magazine
// names it ("HIRES/Plasma/mandel.jpg"), and such a link opened as a reader's
// clicks would open it. A web page shows the address and keeps a history of
// them; scrolling changes no address, only a page's row in a copied link.
#include <optional>
#include <string>

#include "browser/address_lookup.h"
#include "browser/category_menu.h"
#include "browser/reader_address.h"
#include "main_window/form1.h"
#include "main_window/state_values.h"

void TForm1::NoteOpened(const std::string& category, const std::string& entry) {
  browser::ReaderAddress opened;
  opened.section = browser::SectionName(CurrentSection);
  opened.category = category;
  opened.entry = entry;
  OpenedAddress = browser::ReaderAddressText(opened);
}

std::string TForm1::LinkAddress() {
  std::optional<browser::ReaderAddress> address = browser::ParseReaderAddress(OpenedAddress);
  // The information page shown at the start has no address of its own yet.
  if (OpenedAddress.empty() && CurrentSection == main_window::kNoSection && Panel2->Visible()) {
    address.emplace();
    address->section = browser::kInformationSection;
  }
  if (!address) return OpenedAddress;
  const bool page_shown = Panel2->Visible() && Image19->Visible() &&
                          (address->section == browser::kInformationSection || !address->entry.empty());
  if (page_shown && Image19->Top() < 0) address->page_row = -Image19->Top();
  return browser::ReaderAddressText(*address);
}

std::string TForm1::OpenAddress(const std::string& text) {
  const std::optional<browser::ReaderAddress> address = browser::ParseReaderAddress(text);
  if (!address) return browser::NotAnAddressMessage(text);
  // A click anywhere first closes the full-screen picture.
  if (Panel1->Visible()) HideFullScreenPicture();
  if (address->section.empty()) {
    // The reader's start, before anything was opened.
    Image5Click();
    OpenedAddress.clear();
  } else if (address->section == browser::kInformationSection) {
    Image5Click();
  } else {
    if (address->section == "ASCII") Image2Click();
    if (address->section == "MUSIC") Image3Click();
    if (address->section == "HIRES") Image4Click();
    if (address->category.empty()) return {};
    const std::optional<size_t> k = browser::FindName(DirectoryListBox1->Subfolders(), address->category);
    if (!k) return browser::NotHeldMessage(*address, 2);
    SelectCategory(static_cast<int32_t>(*k) * browser::kMenuLinePitch);
    if (address->entry.empty()) return {};
    const std::optional<size_t> n = browser::FindName(FileListBox1->Items(), address->entry);
    if (!n) return browser::NotHeldMessage(*address, 3);
    ShowEntryInList(static_cast<int32_t>(*n));
    OpenEntry((static_cast<int32_t>(*n) - EntryList.ListTop()) * Label2->LinePitch());
  }
  if (address->page_row && Panel2->Visible()) ScrollPageTo(*address->page_row);
  return {};
}
