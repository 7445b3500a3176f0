#pragma once

#include "listing/directory_list_box.h"
#include "listing/file_list_box.h"

namespace listing {

// Tells the user, as one error, of every folder the lists could not read
// whole since they were last asked ("Cannot read the whole folder ...", one
// line each); nothing when every reading was whole. A caller asks once it
// has finished its steps, so a failing folder never stops one half done.
void ReportCutShortFolders(DirectoryListBox& sections, DirectoryListBox& categories, FileListBox& files);

}  // namespace listing
