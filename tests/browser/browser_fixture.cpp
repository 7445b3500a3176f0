/*
 * Builds magazines on disk and drives a started program through pointer events and simulated time.
 * A section's row in one table supplies its number, its folder and its button, so file paths and
 * clicks agree. Reader turns positions from the layout into presses, and its queries read the
 * composed frame or the messages, so tests see what a user would see.
 */
#include "tests/browser/browser_fixture.h"

#include <algorithm>
#include <stdexcept>

namespace browser_testing {

namespace {

struct SectionRow {
  Section section;
  int32_t number;
  const char* folder;
  const char* button;  // the hover image that is the section's button
};

const SectionRow kSections[] = {
    {Section::Ascii, 2, "ASCII", "Image2"},
    {Section::Music, 1, "MUSIC", "Image3"},
    {Section::Hires, 3, "HIRES", "Image4"},
    {Section::Information, 4, "", "Image5"},
};

// Returns a reference into the static table, so it stays valid for the whole run. A value without
// a row throws rather than falling back to some section.
const SectionRow& Row(Section section) {
  for (const SectionRow& row : kSections) {
    if (row.section == section) return row;
  }
  throw std::logic_error("no such section");
}

}  // namespace

int32_t SectionNumber(Section section) { return Row(section).number; }
const char* SectionFolder(Section section) { return Row(section).folder; }

Magazine::Magazine() { folder_.write_png("quorvel.png", testing_support::PositionPicture(640, 600)); }

void Magazine::add(Section section, const std::string& category, const std::vector<std::string>& files,
                   const std::string& bytes) const {
  // The folder is made before the loop so that an empty file list still leaves an empty category.
  folder_.mkdir(std::string("MAG/") + SectionFolder(section) + "/" + category);
  for (const std::string& name : files) {
    folder_.write(std::string("MAG/") + SectionFolder(section) + "/" + category + "/" + name, bytes);
  }
}

void Magazine::add_numbered(Section section, const std::string& category, int count) const {
  std::vector<std::string> names;
  // The padding keeps name order equal to number order up to a count of 100: 3 gives 03.txt, which
  // sorts before 10.txt. From 100.txt on, the names would sort between smaller numbers.
  for (int i = 0; i < count; ++i) names.push_back((i < 10 ? "0" : "") + std::to_string(i) + ".txt");
  add(section, category, names);
}

void Magazine::add_picture(Section section, const std::string& category, const std::string& file,
                           const platform::Bitmap& picture) const {
  folder_.write_png(std::string("MAG/") + SectionFolder(section) + "/" + category + "/" + file, picture);
}

std::string Magazine::file(Section section, const std::string& category, const std::string& name) const {
  return path() + "MAG/" + SectionFolder(section) + "/" + category + "/" + name;
}

Reader::Reader(const Magazine& magazine, const testing_support::TestProgram::Setup& setup)
    : program_(std::make_unique<testing_support::TestProgram>(magazine.path(), setup)) {
  // This catches only a start that returns false. A start-up that ended in an error box still
  // gives a Reader, and errors() then holds its text.
  if (!program_->start()) throw std::runtime_error("the program did not start");
}

void Reader::choose_section(Section section) {
  const char* button = Row(section).button;
  const int x = testing_support::MiddleX(button);
  const int y = testing_support::MiddleY(button);
  // The button images start hidden and light up under the pointer, so the move has to come before
  // the click.
  program_->mouse_move(x, y);
  program_->click(x, y);
}

// Two columns inside the menu's left edge, so even a one-letter menu is hit. With the menu at 192,
// 192, choose_category(1) presses at 194, 224.
void Reader::press_menu(int y) { program_->click(kMenuLeft + 2, kMenuTop + y); }

void Reader::press_list(int y) { program_->click(kListLeft + 1, kListTop + y); }

void Reader::hold_up_arrow(uint32_t ms) {
  program_->press(kUpArrowX, kUpArrowY);
  // The list moves on timer ticks while the button is down, so time must pass before the release.
  // At a period of 100 ms, holding for 300 moves the top by three entries.
  program_->advance_ms(ms);
  program_->release(kUpArrowX, kUpArrowY);
}

void Reader::hold_down_arrow(uint32_t ms) {
  program_->press(kDownArrowX, kDownArrowY);
  program_->advance_ms(ms);
  program_->release(kDownArrowX, kDownArrowY);
}

void Reader::drag_list_thumb(int grab, int pointer_y) {
  // Read afresh on each call, because earlier scrolling may have moved the thumb.
  const int top = form().Image24->Top();
  program_->press(kListThumbX, top + grab);
  program_->mouse_move(kListThumbX, pointer_y);
  // The thumb follows the pointer on a tick, so releasing without this wait would drop the move.
  program_->advance_ms(kThumbPeriodMs);
  program_->release(kListThumbX, pointer_y);
}

std::vector<int> Reader::marked_lines() {
  std::vector<int> lines;
  const platform::Bitmap pixels = list_pixels();
  for (int line = 0; line * kLinePitch < pixels.height; ++line) {
    bool red = false;
    for (int y = line * kLinePitch; y < std::min(pixels.height, (line + 1) * kLinePitch); ++y) {
      for (int x = 0; x < pixels.width; ++x) red = red || pixels.pixel(x, y) == kMark;
    }
    if (red) lines.push_back(line);
  }
  return lines;
}

// Copies from the composed window rather than from the label, so anything drawn over the list is
// included. The result is a separate bitmap that later frames do not change.
platform::Bitmap Reader::list_pixels() {
  const ui::Label& label = *form().Label2;
  platform::Bitmap pixels(label.Width(), label.Height());
  const platform::Bitmap& frame = program_->frame();
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) pixels.set_pixel(x, y, frame.pixel(label.Left() + x, label.Top() + y));
  }
  return pixels;
}

std::vector<std::string> Reader::errors() {
  std::vector<std::string> texts;
  // Messages add up over the whole run and are not cleared here, so a count taken late includes
  // earlier errors.
  for (const auto& m : program_->messages()) {
    if (m.icon == platform::MessageIcon::Error) texts.push_back(m.text);
  }
  return texts;
}

}  // namespace browser_testing
