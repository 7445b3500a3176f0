#pragma once

#include <memory>
#include <string>

#include "platform/files/magazine_source.h"

#include "tools/check/magazine_report.h"

namespace check {

// Writes PNG sheets of what a reader will see into `out_dir`, rendered by a
// reader on the headless backend: for each section its category menu
// (SECTION.png), and for each category the window with its entry list above
// small pictures of its pages or pictures in list order
// (SECTION-NN-CATEGORY.png). Returns how many sheets were written; throws
// std::runtime_error when the folder or a sheet cannot be written.
int WritePreviewSheets(std::shared_ptr<const platform::MagazineSource> magazine, const MagazineReport& report,
                       const std::string& out_dir);

}  // namespace check
