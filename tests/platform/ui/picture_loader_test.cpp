#include <gtest/gtest.h>

#include "platform/ui/exception.h"
#include "platform/ui/picture_loader.h"
#include "tests/support/temp_folder.h"

namespace {

std::string LoadError(const std::string& path) {
  try {
    ui::LoadPictureFile(path);
  } catch (const ui::Exception& e) {
    return e.what();
  }
  return "";
}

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
  EXPECT_EQ(LoadError(notes), "Unknown picture file extension (.txt)");
  EXPECT_EQ(LoadError(noext), "Unknown picture file extension (.)");
  EXPECT_EQ(LoadError(dotted_folder), "Unknown picture file extension (.)");
  EXPECT_EQ(LoadError(folder.path() + "missing.png"), "Cannot open file " + folder.path() + "missing.png");
  std::string a_folder = folder.mkdir("folder.png");
  EXPECT_EQ(LoadError(a_folder), "Cannot open file " + a_folder);
  std::string message = LoadError(damaged);
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(message.find("Cannot open"), std::string::npos);
}

}  // namespace
