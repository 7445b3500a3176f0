#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace browser_testing {

// Places of the window that the browser draws on, from the layout table.
inline constexpr int kMenuLeft = layout::Control("Image23").left;  // the category menu
inline constexpr int kMenuTop = layout::Control("Image23").top;
inline constexpr int kListLeft = layout::Control("Label2").left;   // the entry list
inline constexpr int kListTop = layout::Control("Label2").top;
inline constexpr int kLinePitch = 13;
inline constexpr int kPictureViewerLeft = layout::Control("Image8").left;
inline constexpr int kPictureViewerTop = layout::Control("Image8").top;
inline constexpr int kListThumbX = testing_support::MiddleX("Image24");
inline constexpr int kListThumbTopmost = kListThumbTrack.topmost;
inline constexpr int kPageThumbTopmost = kPageThumbTrack.topmost;
inline constexpr int kUpArrowX = testing_support::MiddleX("Image16");  // the list's arrows
inline constexpr int kUpArrowY = testing_support::MiddleY("Image16");
inline constexpr int kDownArrowX = testing_support::MiddleX("Image17");
inline constexpr int kDownArrowY = testing_support::MiddleY("Image17");

inline constexpr uint32_t kArrowPeriodMs = layout::Timer("Timer3").interval;
inline constexpr uint32_t kThumbPeriodMs = layout::Timer("Timer4").interval;

inline constexpr int kKeyPageDown = platform::kVkPageDown;
inline constexpr int kKeyUp = platform::kVkUp;
inline constexpr int kKeyDown = platform::kVkDown;
inline constexpr int kKeyA = 65;

inline constexpr uint32_t kListText = platform::rgb(194, 194, 194);
inline constexpr uint32_t kMark = platform::rgb(255, 0, 0);
inline constexpr uint32_t kBlack = platform::rgb(0, 0, 0);

// The four buttons of the top menu, with CurrentSection's value for each.
enum class Section { Ascii, Music, Hires, Information };
int32_t SectionNumber(Section section);
const char* SectionFolder(Section section);

// A magazine in a temporary folder: the information page beside the program
// and categories of files in the section folders.
class Magazine {
 public:
  Magazine();
  const std::string& path() const { return folder_.path(); }
  const testing_support::TempFolder& folder() const { return folder_; }
  // Creates MAG/<section>/<category>/ holding the files, each with `bytes`.
  void add(Section section, const std::string& category, const std::vector<std::string>& files,
           const std::string& bytes = "x") const;
  // A category of `count` files named 00.txt, 01.txt, … in list order.
  void add_numbered(Section section, const std::string& category, int count) const;
  void add_picture(Section section, const std::string& category, const std::string& file,
                   const platform::Bitmap& picture) const;
  // The full path of a file in a category.
  std::string file(Section section, const std::string& category, const std::string& name) const;

 private:
  testing_support::TempFolder folder_;
};

// The program started on a magazine and driven as a user drives it.
class Reader {
 public:
  explicit Reader(const Magazine& magazine, const testing_support::TestProgram::Setup& setup = {});

  testing_support::TestProgram& p() { return *program_; }
  TForm1& form() { return program_->form(); }

  // The pointer moves over the button, which lights it, and clicks it.
  void choose_section(Section section);
  // A press on the menu at row y of the menu, and its release.
  void press_menu(int y);
  void choose_category(int k) { press_menu(32 * k); }
  // A press on the entry list at row y of the list, and its release.
  void press_list(int y);
  void open_line(int line) { press_list(line * kLinePitch + kLinePitch / 2); }
  // An arrow of the list held for `ms`.
  void hold_up_arrow(uint32_t ms);
  void hold_down_arrow(uint32_t ms);
  // The list thumb pressed at its row `grab`, the pointer moved so that the
  // pressed row is at client row `pointer_y`, one follow tick, the release.
  void drag_list_thumb(int grab, int pointer_y);

  // The lines of the entry list that show a red pixel, as composed.
  std::vector<int> marked_lines();
  // The composed pixels of the entry list label.
  platform::Bitmap list_pixels();
  // The texts of the error boxes shown so far.
  std::vector<std::string> errors();

 private:
  std::unique_ptr<testing_support::TestProgram> program_;
};

}  // namespace browser_testing
