#include "listing/cut_short_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "listing/folder_listing.h"
#include "platform/ui/exception.h"

namespace listing {

void ReportCutShortFolders(DirectoryListBox& sections, DirectoryListBox& categories, FileListBox& files) {
  // A category is read by its folder list and its file list: one line each
  // folder however many lists failed on it.
  std::vector<std::string> told;
  std::string message;
  for (const std::vector<std::string>& folders :
       {sections.TakeCutShortFolders(), categories.TakeCutShortFolders(), files.TakeCutShortFolders()}) {
    for (const std::string& folder : folders) {
      if (std::find(told.begin(), told.end(), folder) != told.end()) continue;
      told.push_back(folder);
      if (!message.empty()) message += "\r\n";
      message += CutShortMessage(folder);
    }
  }
  if (!message.empty()) throw ui::Exception(message);
}

}  // namespace listing
