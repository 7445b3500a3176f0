/*
 * Checks listing::ListEntries on its own, without a list box: once over a scripted reader, so that
 * an error can be placed right after the last entry, and once over a path that cannot be opened.
 * Only the first kind of failure sets cut_short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/folder_listing.h"

namespace {

using Names = std::vector<std::string>;

// A folder that gives its entries and then, if asked to, fails.
class ScriptedFolder : public listing::FolderReader {
 public:
  ScriptedFolder(std::vector<listing::FolderEntry> entries, bool fails_after)
      : entries_(std::move(entries)), fails_after_(fails_after) {}
  bool Next(listing::FolderEntry& entry, std::error_code& error) override {
    if (next_ < entries_.size()) {
      entry = entries_[next_++];
      return true;
    }
    // Next returns false both at the end and on failure, and only the error code tells them apart.
    if (fails_after_) error = std::make_error_code(std::errc::io_error);
    return false;
  }

 private:
  std::vector<listing::FolderEntry> entries_;
  bool fails_after_;
  std::size_t next_ = 0;
};

TEST(FolderReading, AReadErrorPartWayKeepsWhatWasReadAndSaysItIsNotAll) {
  const std::vector<listing::FolderEntry> entries = {
      {"b.mod", false}, {".hidden", false, true}, {"Rock", true}, {"a.xm", false}};
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "fails at the end" : "reads to the end");
    ScriptedFolder files(entries, fails);
    const listing::Listing listed = listing::ListEntries(files, false);
    // The names stay in reading order, b.mod before a.xm, so sorting is not done at this level.
    EXPECT_EQ(listed.names, (Names{"b.mod", "a.xm"}));
    EXPECT_EQ(listed.cut_short, fails);
    // A reader is spent after one pass, since next_ never goes back, so the folder listing needs a
    // new one.
    ScriptedFolder folders(entries, fails);
    EXPECT_EQ(listing::ListEntries(folders, true).names, Names{"Rock"});
  }
  EXPECT_EQ(listing::CutShortMessage("/mag/MAG/MUSIC"), "Cannot read the whole folder /mag/MAG/MUSIC");
}

TEST(FolderReading, AFolderThatCannotBeOpenedIsEmptyAndNotAnError) {
  const listing::Listing listed = listing::ListEntries("/no/such/folder", false);
  EXPECT_TRUE(listed.names.empty());
  EXPECT_FALSE(listed.cut_short);
}

}  // namespace
