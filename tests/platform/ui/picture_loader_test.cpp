#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ui/picture_loader.h"
#include "tests/support/picture_load_error.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::PictureLoadError;

TEST(PictureLoader, ChoosesTheDecoderByTheTextAfterTheLastDot) {
  testing_support::TempFolder folder;
  std::string png = folder.write_png("pic.v1.PnG", testing_support::PositionPicture(7, 5));
  platform::Bitmap b = ui::LoadPictureFile(png);
  EXPECT_EQ(b.width, 7);
  EXPECT_EQ(b.height, 5);
  EXPECT_EQ(b.pixel(6, 4), testing_support::PositionColor(6, 4));
}

TEST(PictureLoader, ItsMessages) {
  testing_support::TempFolder folder;
  std::string notes = folder.write("notes.txt", "hello");
  std::string damaged = folder.write("bad.png", "not a png at all");
  std::string noext = folder.write("README", "x");
  std::string dotted_folder = folder.write("v1.2/name", "x");
  EXPECT_EQ(PictureLoadError(notes), "Unknown picture file extension (.txt)");
  EXPECT_EQ(PictureLoadError(noext), "Unknown picture file extension (.)");
  EXPECT_EQ(PictureLoadError(dotted_folder), "Unknown picture file extension (.)");
  EXPECT_EQ(PictureLoadError(folder.path() + "missing.png"), "Cannot open file " + folder.path() + "missing.png");
  std::string a_folder = folder.mkdir("folder.png");
  EXPECT_EQ(PictureLoadError(a_folder), "Cannot open file " + a_folder);
  std::string message = PictureLoadError(damaged);
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(message.find("Cannot open"), std::string::npos);
}

// Only regular files are read: a FIFO or a link that loops fails at once as
// a file that can't be opened, and nothing larger than the limit is read.
TEST(PictureLoader, ReadsOnlyRegularFilesWithinTheSizeLimit) {
  testing_support::TempFolder folder;
  const std::string fifo = folder.path() + "fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string loop = folder.path() + "loop.bmp";
  ASSERT_EQ(symlink("loop.bmp", loop.c_str()), 0);
  EXPECT_EQ(PictureLoadError(fifo), "Cannot open file " + fifo);
  EXPECT_EQ(PictureLoadError(loop), "Cannot open file " + loop);

  const std::string big = folder.write_png("big.png", testing_support::PositionPicture(4, 4));
  std::filesystem::resize_file(big, ui::kMaxPictureFileBytes + 1);  // sparse: costs no disk
  EXPECT_EQ(PictureLoadError(big), "Picture file too large (over 128 MiB): " + big);
  // At the limit the file is read, and the picture in front of the zeros decodes.
  std::filesystem::resize_file(big, ui::kMaxPictureFileBytes);
  EXPECT_EQ(PictureLoadError(big), "");

  // Permission bits do not stop root, so only others are refused here.
  const std::string locked = folder.write_png("locked.png", testing_support::PositionPicture(4, 4));
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(PictureLoadError(locked), geteuid() == 0 ? "" : "Cannot open file " + locked);
}

}  // namespace
