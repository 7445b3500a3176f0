/*
 * Drives the reader's own program without a screen and saves what it draws as PNG files. For each
 * section present in the report, SheetWriter presses the section's menu button and saves the
 * frame, then selects its categories one after another. Each category sheet is the program's
 * window with rows of small pictures drawn below it, decoded again from the magazine. One program
 * serves all sheets, so each frame depends on the clicks made before it.
 */
#include "tools/check/preview_sheets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/program.h"
#include "browser/category_menu.h"
#include "listing/path_ignoring_case.h"
#include "platform/headless/headless_backend.h"
#include "platform/files/native_files.h"
#include "platform/ui/picture_loader.h"
#include "tools/check/magazine_check.h"
#include "tools/common/png_writer.h"

namespace check {

namespace {

// The small pictures under a category's window: five to a row.
constexpr int kColumns = 5;
constexpr int kCellWidth = kClientWidth / kColumns;
// The cell keeps the viewer's proportions; multiplying before dividing keeps the integer division
// from truncating the ratio itself.
constexpr int kCellHeight = kCellWidth * kViewerHeight / kViewerWidth;
constexpr int kCellMargin = 4;
constexpr uint32_t kSheetBackground = platform::rgb(32, 32, 32);
// The top menu's buttons, in its order: ASCII, MUSIC, HIRES.
constexpr void (TForm1::*kSectionButtons[])() = {&TForm1::Image2Click, &TForm1::Image3Click, &TForm1::Image4Click};

// The part of `picture` the viewer shows first (a page from its top), scaled
// down to fit a cell with nearest-neighbour sampling, so text art stays crisp.
void DrawSmall(platform::Bitmap& sheet, int left, int top, const platform::Bitmap& picture, bool page) {
  const int shown_height = page ? std::min(picture.height, kViewerHeight) : picture.height;
  const int room_width = kCellWidth - 2 * kCellMargin;
  const int room_height = kCellHeight - 2 * kCellMargin;
  // The 1.0 keeps small pictures from being enlarged. With a room of 100 x 60, a 400 x 120 picture
  // gets min(1, 0.25, 0.5) = 0.25 and is drawn 100 x 30. The picture must have a width and height
  // above zero, as both are divisors.
  const double scale = std::min({1.0, static_cast<double>(room_width) / picture.width,
                                 static_cast<double>(room_height) / shown_height});
  // A very long, thin picture could scale to zero pixels; it keeps at least one.
  const int width = std::max(1, static_cast<int>(picture.width * scale));
  const int height = std::max(1, static_cast<int>(shown_height * scale));
  for (int y = 0; y < height; ++y) {
    // At scale 0.25, row 29 reads source row 116. The bound keeps a rounded quotient inside the
    // picture.
    const int from_y = std::min(shown_height - 1, static_cast<int>(y / scale));
    for (int x = 0; x < width; ++x) {
      const int from_x = std::min(picture.width - 1, static_cast<int>(x / scale));
      sheet.set_pixel(left + kCellMargin + x, top + kCellMargin + y, picture.pixel(from_x, from_y));
    }
  }
}

// A name that every file system takes: letters, digits, "-" and "_".
std::string FileNamePart(const std::string& name) {
  std::string part;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores.
    part.push_back(plain ? c : '_');
  }
  return part.substr(0, 64);
}

void Write(const std::string& path, const platform::Bitmap& sheet) {
  // The exception ends the whole run; sheets already written stay in the folder.
  if (!tools::WritePng(path, sheet)) throw std::runtime_error("Cannot write " + path);
}

class SheetWriter {
 public:
  // The order of the fields matters: the parameter is copied and its folder read before program_
  // takes it by move, and backend_ must exist before the program that uses it.
  SheetWriter(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& out_dir)
      : magazine_(magazine),
        folder_(magazine->Folder()),
        out_dir_(out_dir),
        program_(backend_, std::move(magazine), Program::Options{}) {
    program_.Start();
  }

  int WriteSection(std::size_t index, const Section& section) {
    TForm1& form = program_.Form();
    // The index picks the button, so the report's sections must come in the order of
    // kSectionButtons.
    const auto button = kSectionButtons[index];
    Run([&form, button] { (form.*button)(); });
    Write(out_dir_ + "/" + section.name + ".png", Frame());
    int written = 1;
    for (std::size_t k = 0; k < section.categories.size(); ++k) {
      const Category& category = section.categories[k];
      // The menu takes a vertical offset rather than an index: the third category, k = 2, lies two
      // line pitches down.
      Run([&] { form.SelectCategory(static_cast<int32_t>(k) * browser::kMenuLinePitch); });
      // The number keeps files apart when names become equal, as "A b" and "A_b" do.
      char number[16];
      std::snprintf(number, sizeof number, "%02zu", k + 1);
      const std::string name = section.name + "-" + number + "-" + FileNamePart(category.name) + ".png";
      Write(out_dir_ + "/" + name, CategorySheet(section, category));
      ++written;
    }
    return written;
  }

 private:
  // A handler as the reader runs it: an error it meets is shown in a box,
  // which the sheet then shows too.
  void Run(const std::function<void()>& handler) {
    program_.App().Guard(handler);
    program_.App().Present();
  }

  platform::Bitmap Frame() { return program_.Form().Frame(); }

  platform::Bitmap CategorySheet(const Section& section, const Category& category) {
    const platform::Bitmap window = Frame();
    // Rounds up: 7 pictures need (7 + 4) / 5 = 2 rows, and none need 0, leaving just the window.
    const int rows = static_cast<int>((category.pictures.size() + kColumns - 1) / kColumns);
    platform::Bitmap sheet(window.width, window.height + rows * kCellHeight);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), kSheetBackground);
    // Both bitmaps have the same width, so the window's pixels fill exactly the sheet's top rows.
    std::copy(window.pixels.begin(), window.pixels.end(), sheet.pixels.begin());
    for (std::size_t k = 0; k < category.pictures.size(); ++k) {
      const Picture& picture = category.pictures[k];
      // Skipping still uses up the cell, so later pictures keep their place in list order.
      if (picture.width == 0) continue;  // the report names what does not decode
      const std::string path = listing::PathIgnoringCase(*magazine_, folder_, SectionFolder(section.name)) + category.name +
                               platform::kPathSeparator + picture.name;
      try {
        // Picture k = 6 goes to column 1, row 1, both counted from 0.
        const int left = static_cast<int>(k % kColumns) * kCellWidth;
        const int top = window.height + static_cast<int>(k / kColumns) * kCellHeight;
        DrawSmall(sheet, left, top, ui::LoadPictureFile(*magazine_, path), section.name == "ASCII");
      } catch (const std::exception&) {
        // Changed since the check: the cell stays empty.
      }
    }
    return sheet;
  }

  std::shared_ptr<const platform::MagazineSource> magazine_;
  std::string folder_;
  std::string out_dir_;
  platform::HeadlessBackend backend_;
  Program program_;
};

}  // namespace

int WritePreviewSheets(std::shared_ptr<const platform::MagazineSource> magazine, const MagazineReport& report,
                       const std::string& out_dir) {
  std::error_code error;
  const std::filesystem::path out = platform::NativePath(out_dir);
  std::filesystem::create_directories(out, error);
  // This test decides, not the error code: a folder that already existed passes, while a file of
  // that name fails.
  if (!std::filesystem::is_directory(out, error)) throw std::runtime_error("Cannot create the folder " + out_dir);
  SheetWriter writer(std::move(magazine), out_dir);
  int written = 0;
  for (std::size_t k = 0; k < report.sections.size(); ++k) {
    // Absent sections are skipped but still counted in k, which keeps the button index right.
    if (report.sections[k].present) written += writer.WriteSection(k, report.sections[k]);
  }
  return written;
}

}  // namespace check
