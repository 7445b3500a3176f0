#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/magazine_source.h"
#include "tools/check/magazine_report.h"

namespace check {

// Called after each file checked, with how many of how many are done.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Checks the magazine with the reader's own code: a headless reader started
// on it, its folder and file lists, its picture loader, its fonts and its
// music library. `shown_as` is how the report names it.
MagazineReport CheckMagazine(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& shown_as,
                             const Progress& progress = {});
// The magazine in a folder on disk.
MagazineReport CheckMagazine(const std::string& folder, const Progress& progress = {});

// A magazine folder as the reader builds its paths on it: with a trailing
// separator; the current folder when empty.
std::string FolderWithSeparator(std::string folder);

// The section folders in the order of the reader's top menu.
inline constexpr const char* kSectionNames[] = {"ASCII", "MUSIC", "HIRES"};

}  // namespace check
