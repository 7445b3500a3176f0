#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a file of the hostile magazine is, and so what opening it must give.
enum class Hostility {
  Good,        // a picture or module that loads
  Damaged,     // zero bytes, cut short or random: the decoder's own message
  Partial,     // cut short where the format lets the decoder show what is there
  HugeHeader,  // a header claiming 100,000 x 100,000 pixels
  NotAFile,    // a FIFO or a link that loops: cannot be opened
  Unreadable,  // no read permission (which root reads all the same)
  NoExtension, // a name without a dot: no decoder for it
  TooLarge,    // a 200 MB file that is not a module
};

struct HostileFile {
  std::string section;   // "HIRES", "ASCII" or "MUSIC"
  std::string category;
  std::string name;
  Hostility hostility;
};

// A magazine made to hurt the reader, written below `folder` (with a
// trailing separator): every kind of damaged picture and module, FIFOs, link
// loops, unreadable files, odd names, 5,000 files in one category, 200
// categories, and a sparse 200 MB file in MUSIC. Returns the files of the
// entry lists with what each is; the crowds of good files are left out.
// Built by the scenario tests and by the end-to-end walk alike.
std::vector<HostileFile> WriteHostileMagazine(const std::string& folder);

// The category holding 5,000 pictures and the section holding 200 categories.
inline constexpr const char* kCrowdedCategory = "crowd";
inline constexpr int kCrowdedCount = 5000;
inline constexpr const char* kManyCategoriesSection = "ASCII";
inline constexpr int kManyCategories = 200;

// Each file, folder and link below `folder` with its kind, size, mode, and
// modification and change times (nanoseconds): what the reader must leave as
// it was. Links are not followed and FIFOs not opened.
std::vector<std::string> SnapshotOf(const std::string& folder);

}  // namespace testing_support
