// A monkey: thousands of random but valid inputs, as an impatient reader
// gives them, on a magazine that mixes the demo with damaged, odd-named and
// crowded categories, with the virtual clock running. After every step the
// reader must still run with its state consistent: the entry list shows the
// names its position says, at most one picture, one page and one music are
// held, the thumbs lie on their tracks, no box is left open. At the end the
// magazine is as it was and the heap is where it was after the first tour of
// the sections.
//
// A failure prints its seed and step; QUORVEL_MONKEY_SEED and
// QUORVEL_MONKEY_STEPS replay it exactly (the run is deterministic: the clock
// is virtual and the magazine the same each time).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/music_library.h"
#include "tests/support/demo_magazine.h"
#include "tests/support/hostile_magazine.h"
#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

namespace fs = std::filesystem;
using platform::EventKind;
using platform::MouseButton;
using testing_support::MiddleX;
using testing_support::MiddleY;
using testing_support::TestProgram;

constexpr int kFrameWidth = kClientWidth;
constexpr int kFrameHeight = kClientHeight;
constexpr int kLinePitch = 13;
constexpr int kMenuRowPitch = 32;

// The keys a reader presses: the page and list keys, the media keys, and
// others that must do nothing harmful.
constexpr int kKeys[] = {platform::kVkUp, platform::kVkDown, platform::kVkPageUp, platform::kVkPageDown,
                         platform::kVkReturn, platform::kVkEscape, platform::kVkSpace, 35 /* End */,
                         36 /* Home */, 37 /* Left */, 39 /* Right */, 65 /* A */, 112 /* F1 */,
                         platform::kVkMediaPlayPause, platform::kVkMediaStop, platform::kVkMediaNextTrack,
                         platform::kVkMediaPrevTrack};

// The controls a press may aim at, by name; the exit button is left out, so
// that the reader keeps running.
constexpr const char* kAimedControls[] = {
    "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image10", "Image11", "Image12",
    "Image13", "Image14", "Image15", "Image16", "Image17", "Image21", "Image24", "Label2", "Image23", "Label3"};

// The hostile magazine with the demo's categories added to its sections.
class MixedMagazine {
 public:
  MixedMagazine() {
    testing_support::WriteHostileMagazine(folder_.path());
    // The demo magazine beside the hostile one, when it has been generated.
    const std::string demo = testing_support::DemoFolder();
    if (demo.empty()) return;
    for (const char* section : {"ASCII", "HIRES", "MUSIC"}) {
      for (const auto& category : fs::directory_iterator(demo + "MAG/" + section)) {
        fs::copy(category.path(), folder_.path() + "MAG/" + section + "/" + category.path().filename().string(),
                 fs::copy_options::recursive);
      }
    }
  }
  const std::string& path() const { return folder_.path(); }

 private:
  testing_support::TempFolder folder_;
};

// The heap in use, where the C library tells it; 0 under the sanitizers,
// whose allocator keeps its own books (LeakSanitizer checks those runs).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return 0;
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

class Monkey {
 public:
  Monkey(TestProgram& p, uint32_t seed) : p_(p), random_(seed) {
    p_.backend().while_box_open = [this] { return PlayWithBox(); };
  }

  // One random action of a reader; what it was goes to the log.
  void Step() {
    const int what = Pick(0, 99);
    if (what < 10) {
      ChooseSection();
    } else if (what < 20) {
      ChooseAnyCategory();
    } else if (what < 32) {
      ClickEntry();
    } else if (what < 42) {
      ClickControl();
    } else if (what < 48) {
      ClickAnywhere();
    } else if (what < 52) {
      DoubleClick();
    } else if (what < 55) {
      RightClick();
    } else if (what < 63) {
      DragThumb();
    } else if (what < 68) {
      HoldArrow();
    } else if (what < 74) {
      WheelBurst();
    } else if (what < 86) {
      KeyBurst();
    } else if (what < 90) {
      Move(Pick(-100, kFrameWidth + 100), Pick(-100, kFrameHeight + 100));
    } else {
      Wait(static_cast<uint32_t>(Pick(0, 3000)));
    }
  }

  // The last actions, oldest first.
  std::string Log() const {
    std::string text;
    for (const std::string& line : log_) text += "  " + line + "\n";
    return text;
  }
  int Boxes() const { return boxes_; }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(0, 99) < percent; }

  void Note(const std::string& action) {
    log_.push_back(action);
    if (log_.size() > 30) log_.pop_front();
  }

  // Points on the exit button would close the reader; they move off it.
  static bool OnExitButton(int x, int y) {
    const layout::ControlRow& exit = layout::Control("Image9");
    return x >= exit.left && x < exit.left + exit.width && y >= exit.top && y < exit.top + exit.height;
  }

  void Move(int x, int y) {
    if (OnExitButton(x, y)) x += layout::Control("Image9").width;
    Note("move " + std::to_string(x) + "," + std::to_string(y));
    p_.mouse_move(x, y);
  }

  void Click(int x, int y, MouseButton button = MouseButton::Left) {
    if (OnExitButton(x, y)) x += layout::Control("Image9").width;
    Note(std::string(button == MouseButton::Left ? "click " : "right click ") + std::to_string(x) + "," +
         std::to_string(y));
    p_.mouse_move(x, y);
    p_.press(x, y, button);
    p_.release(x, y, button);
  }

  void Wait(uint32_t ms) {
    Note("wait " + std::to_string(ms));
    p_.advance_ms(ms);
  }

  void ClickControl() {
    const layout::ControlRow& row = layout::Control(kAimedControls[Pick(0, std::size(kAimedControls) - 1)]);
    // Somewhere on the control, not only its middle: a list line, a menu row.
    const int width = std::max(row.width, 120);
    const int height = std::max(row.height, kLinePitch * 8);
    Click(row.left + Pick(0, width - 1), row.top + Pick(0, height - 1));
    if (Chance(50)) Wait(static_cast<uint32_t>(Pick(0, 400)));
  }

  void ChooseSection() {
    const char* buttons[] = {"Image2", "Image3", "Image4", "Image5"};
    const char* button = buttons[Pick(0, 3)];
    Click(MiddleX(button) + Pick(-5, 5), MiddleY(button) + Pick(-3, 3));
  }

  // A line of the entry list, shown or not.
  void ClickEntry() {
    const layout::ControlRow& list = layout::Control("Label2");
    Click(list.left + Pick(0, 100), list.top + Pick(0, kListShownLines * kLinePitch - 1));
    if (Chance(50)) Wait(static_cast<uint32_t>(Pick(0, 400)));
  }

  void ClickAnywhere() {
    Click(Pick(0, kFrameWidth - 1), Pick(0, kFrameHeight - 1));
    if (Chance(50)) Wait(static_cast<uint32_t>(Pick(0, 400)));
  }

  // Half of them on the entry list, where a damaged entry opens a box under
  // the second click.
  void DoubleClick() {
    const layout::ControlRow& list = layout::Control("Label2");
    const bool on_list = Chance(50);
    const int x = on_list ? list.left + Pick(0, 100) : Pick(0, kFrameWidth - 1);
    const int y = on_list ? list.top + Pick(0, kListShownLines * kLinePitch - 1) : Pick(0, kFrameHeight - 1);
    Click(x, y);
    Wait(static_cast<uint32_t>(Pick(0, 150)));
    Click(x + Pick(-2, 2), y + Pick(-2, 2));
  }

  void RightClick() { Click(Pick(0, kFrameWidth - 1), Pick(0, kFrameHeight - 1), MouseButton::Right); }

  // A thumb pressed where it lies and dragged about, in and out of the frame.
  void DragThumb() {
    ui::Image& thumb = Chance(50) ? *p_.form().Image21 : *p_.form().Image24;
    const int x = thumb.Left() + thumb.Width() / 2;
    const int y = thumb.Top() + Pick(0, thumb.Height() - 1);
    Note("drag " + thumb.Name() + " from " + std::to_string(x) + "," + std::to_string(y));
    p_.mouse_move(x, y);
    p_.press(x, y);
    int to_x = x;
    int to_y = y;
    for (int moves = Pick(1, 12); moves > 0; --moves) {
      to_x = Chance(20) ? Pick(-300, kFrameWidth + 300) : x + Pick(-20, 20);
      to_y = Pick(-300, kFrameHeight + 300);
      p_.mouse_move(to_x, to_y);
      p_.advance_ms(static_cast<uint32_t>(Pick(0, 60)));
    }
    Note("  released at " + std::to_string(to_x) + "," + std::to_string(to_y));
    p_.release(to_x, to_y);
  }

  void HoldArrow() {
    const char* arrows[] = {"Image6", "Image7", "Image16", "Image17"};
    const char* arrow = arrows[Pick(0, 3)];
    const int x = MiddleX(arrow);
    const int y = MiddleY(arrow);
    const uint32_t ms = static_cast<uint32_t>(Pick(0, 1500));
    Note(std::string("hold ") + arrow + " for " + std::to_string(ms));
    p_.mouse_move(x, y);
    p_.press(x, y);
    p_.advance_ms(ms);
    // Let go where the pointer went meanwhile, on or off the arrow.
    const int off = Chance(30) ? Pick(-200, 200) : 0;
    p_.release(x + off, y + off);
  }

  void WheelBurst() {
    const int notches = Pick(1, 12);
    const int step = Chance(80) ? 120 : Pick(1, 119);
    const int sign = Chance(50) ? 1 : -1;
    Note("wheel " + std::to_string(notches) + " x " + std::to_string(sign * step));
    for (int n = 0; n < notches; ++n) {
      p_.wheel(sign * step);
      if (Chance(30)) p_.advance_ms(static_cast<uint32_t>(Pick(0, 40)));
    }
  }

  // A key pressed, tapped or held down with auto-repeat.
  void KeyBurst() {
    const int key = kKeys[Pick(0, std::size(kKeys) - 1)];
    const int repeats = Chance(60) ? 1 : Pick(2, 40);
    Note("key " + std::to_string(key) + " x " + std::to_string(repeats));
    for (int r = 0; r < repeats; ++r) {
      p_.key_down(key);
      p_.advance_ms(static_cast<uint32_t>(Pick(0, 35)));
    }
    p_.key_up(key);
  }

  // A category of the menu pressed by its row, also those below the
  // window's bottom edge, which the pointer cannot reach.
  void ChooseAnyCategory() {
    TForm1& form = p_.form();
    if (!form.Image23->Visible()) return ClickControl();
    const int count = static_cast<int>(form.DirectoryListBox1->Subfolders().size());
    // Mostly those a pointer reaches; a row past the last is a gap.
    const int row = Chance(80) ? Pick(0, std::min(count, 12)) : Pick(0, std::max(count, 1));
    Note("menu row " + std::to_string(row));
    form.Image23MouseDown(MouseButton::Left, 2, row * kMenuRowPitch + Pick(0, kMenuRowPitch - 1));
  }

  // While a box is open: presses meant for the window behind it, clicks in
  // the box, time passing; then the box is answered one of the ways a
  // reader answers it.
  bool PlayWithBox() {
    platform::HeadlessBackend& backend = p_.backend();
    const platform::HeadlessBackend::OpenBox& box = *backend.open_boxes().back();
    if (p_.messages().size() != seen_messages_) {
      seen_messages_ = p_.messages().size();
      ++boxes_;
      box_rounds_ = 0;
    }
    const uint32_t id = box.id;
    const int ok_x = box.frame.width / 2;
    const int ok_y = box.frame.height - 23;
    if (++box_rounds_ > 6 || Chance(35)) {
      switch (Pick(0, 4)) {
        case 0: backend.push_event({.kind = EventKind::KeyDown, .key = platform::kVkReturn, .window = id}); break;
        case 1: backend.push_event({.kind = EventKind::KeyDown, .key = platform::kVkEscape, .window = id}); break;
        case 2: backend.push_event({.kind = EventKind::KeyDown, .key = platform::kVkSpace, .window = id}); break;
        case 3: backend.push_event({.kind = EventKind::Quit, .window = id}); break;
        default:
          // OK clicked twice, the second click landing after the box is gone.
          for (int click = 0; click < (Chance(50) ? 2 : 1); ++click) {
            backend.push_event({.kind = EventKind::MouseDown, .x = ok_x, .y = ok_y, .window = id});
            backend.push_event({.kind = EventKind::MouseUp, .x = ok_x, .y = ok_y, .window = id});
          }
      }
      return true;
    }
    switch (Pick(0, 3)) {
      case 0:
        backend.push_event({.kind = EventKind::MouseDown, .x = Pick(0, kFrameWidth - 1), .y = Pick(0, kFrameHeight - 1)});
        backend.push_event({.kind = EventKind::MouseUp, .x = Pick(0, kFrameWidth - 1), .y = Pick(0, kFrameHeight - 1)});
        break;
      case 1: backend.push_event({.kind = EventKind::KeyDown, .key = kKeys[Pick(0, std::size(kKeys) - 1)]}); break;
      case 2:
        backend.push_event({.kind = EventKind::MouseDown, .x = Pick(-10, box.frame.width + 10),
                            .y = Pick(-10, box.frame.height + 10), .window = id});
        break;
      default: backend.advance_clock(static_cast<uint32_t>(Pick(0, 300))); break;
    }
    return true;
  }

  TestProgram& p_;
  std::mt19937 random_;
  std::deque<std::string> log_;
  std::size_t seen_messages_ = 0;
  int boxes_ = 0;
  int box_rounds_ = 0;
};

// What must hold between any two steps; the first fault found, or nothing.
class Invariants {
 public:
  explicit Invariants(TestProgram& p) : p_(p) {}

  std::string Check() {
    TForm1& form = p_.form();
    if (p_.form().Closed()) return "the reader closed";
    if (!p_.backend().open_boxes().empty()) return "a box is left open";
    std::string fault = CheckEntryList(form);
    if (fault.empty()) fault = CheckThumb(*form.Image21, kPageThumbTrack, "page");
    if (fault.empty()) fault = CheckThumb(*form.Image24, kListThumbTrack, "list");
    // The full-screen view keeps the picture it showed while the viewer
    // beneath loads another.
    const std::size_t most_pictures = form.Panel1->Visible() ? 2 : 1;
    if (fault.empty()) fault = CheckHeld(pictures_, {form.Image8, form.Image18}, most_pictures, "pictures");
    if (fault.empty()) fault = CheckHeld(pages_, {form.Image19}, 1, "pages");
    if (form.CurrentSection != section_) {
      section_ = form.CurrentSection;
      ++section_changes_;
    }
    if (fault.empty()) fault = CheckMusic(form);
    return fault;
  }

  // What the run reached, so that a change that makes the monkey miss the
  // reader's corners shows in the figures.
  std::string Summary() const {
    return std::to_string(section_changes_) + " section changes, " + std::to_string(pictures_.shown) +
           " pictures, " + std::to_string(pages_.shown) + " pages, " + std::to_string(music_starts_) + " music starts";
  }

 private:
  struct Held {
    std::vector<std::weak_ptr<const platform::Bitmap>> live;
    int shown = 0;
  };

  // The shown lines are the names from ListTop on, the selection names an
  // entry of the list or none.
  static std::string CheckEntryList(TForm1& form) {
    const int32_t count = form.FileListBox1->Count();
    const int32_t top = form.EntryList.ListTop();
    if (top < 0 || (count > 0 && top >= count)) return "ListTop " + std::to_string(top) + " of " + std::to_string(count);
    const int32_t selected = form.EntryList.SelectedEntry();
    if (selected != main_window::kNoSelection && selected != main_window::kNoSelectionInCategory &&
        (selected < 0 || selected >= count)) {
      return "SelectedEntry " + std::to_string(selected) + " of " + std::to_string(count);
    }
    if (!form.Label2->Visible() || form.EntryList.NeedsBuilding()) return {};
    std::string expected;
    const std::vector<std::string>& names = form.FileListBox1->Items();
    for (int32_t i = top; i < std::min(top + kListShownLines, count); ++i) {
      if (i != top) expected += "\r\n";
      expected += names[static_cast<std::size_t>(i)];
    }
    if (form.Label2->Caption() != expected) return "the entry list shows other names than ListTop's";
    return {};
  }

  static std::string CheckThumb(const ui::Image& thumb, const ui::ThumbTrack& track, const char* which) {
    if (thumb.Top() < track.topmost || thumb.Top() > track.bottommost()) {
      return std::string("the ") + which + " thumb lies off its track, at " + std::to_string(thumb.Top());
    }
    return {};
  }

  // Every picture the images have held is gone but the ones they hold.
  static std::string CheckHeld(Held& seen, std::initializer_list<ui::Image*> images, std::size_t most,
                               const char* what) {
    for (ui::Image* image : images) {
      std::shared_ptr<const platform::Bitmap> held = image->SharedPicture();
      if (held && std::none_of(seen.live.begin(), seen.live.end(), [&](const auto& w) { return w.lock() == held; })) {
        seen.live.push_back(held);
        ++seen.shown;
      }
    }
    std::erase_if(seen.live, [](const auto& w) { return w.expired(); });
    if (seen.live.size() > most) return std::to_string(seen.live.size()) + " " + what + " held at once";
    return {};
  }

  // A replaced music is released at once.
  std::string CheckMusic(TForm1& form) {
    if (form.CurrentMusic != music_) {
      if (music_ != 0 && p_.program().Bass().BASS_MusicGetName(music_) != nullptr) {
        return "the music replaced is still held";
      }
      music_ = form.CurrentMusic;
      ++music_starts_;
    }
    return {};
  }

  TestProgram& p_;
  Held pictures_;
  Held pages_;
  uint32_t music_ = 0;
  int music_starts_ = 0;
  int32_t section_ = 0;
  int section_changes_ = 0;
};

// The same visit of every section each time, ending on the information
// page with the same picture, page and music held: the heap after it can be
// compared with itself.
void Tour(TestProgram& p) {
  TForm1& form = p.form();
  if (form.Panel1->Visible()) form.Panel1Click();
  const auto choose = [&](const char* button, const char* category, const char* entry) {
    p.mouse_move(MiddleX(button), MiddleY(button));
    p.click(MiddleX(button), MiddleY(button));
    if (category == nullptr) return;
    const std::vector<std::string> categories = form.DirectoryListBox1->Subfolders();
    const auto row = static_cast<int>(std::find(categories.begin(), categories.end(), category) - categories.begin());
    form.Image23MouseDown(MouseButton::Left, 2, row * kMenuRowPitch);
    const std::vector<std::string>& items = form.FileListBox1->Items();
    const auto line = static_cast<int>(std::find(items.begin(), items.end(), entry) - items.begin());
    const int x = layout::Control("Label2").left + 1;
    const int y = layout::Control("Label2").top + line * kLinePitch + kLinePitch / 2;
    p.mouse_move(x, y);
    p.click(x, y);
  };
  choose("Image4", "damaged", "!good.png");
  choose("Image2", "c000", "page.png");
  choose("Image3", "hostile", "!good.mod");
  choose("Image5", nullptr, nullptr);
  p.advance_ms(2000);
}

uint32_t FromEnvironment(const char* name, uint32_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : otherwise;
}

TEST(Monkey, ThousandsOfRandomInputsLeaveTheReaderWholeAndTheMagazineAsItWas) {
  const MixedMagazine magazine;
  const std::vector<std::string> before = testing_support::SnapshotOf(magazine.path());
  // A few seeds of a short run each in every build; a chosen seed replays.
  const char* chosen = std::getenv("QUORVEL_MONKEY_SEED");
  const std::vector<uint32_t> seeds =
      chosen != nullptr ? std::vector<uint32_t>{static_cast<uint32_t>(std::strtoul(chosen, nullptr, 10))}
                        : std::vector<uint32_t>{1, 2, 3};
  const uint32_t steps = FromEnvironment("QUORVEL_MONKEY_STEPS", 2500);
  for (const uint32_t seed : seeds) {
    TestProgram p(magazine.path());
    ASSERT_TRUE(p.start());
    Monkey monkey(p, seed);
    Invariants invariants(p);
    Tour(p);
    const size_t heap_after_tour = HeapInUse();
    for (uint32_t step = 1; step <= steps; ++step) {
      monkey.Step();
      const std::string fault = invariants.Check();
      ASSERT_TRUE(fault.empty()) << fault << " after step " << step << " of seed " << seed
                                 << " (QUORVEL_MONKEY_SEED=" << seed << " QUORVEL_MONKEY_STEPS=" << step
                                 << " replays it); the last actions:\n"
                                 << monkey.Log();
    }
    Tour(p);
    ASSERT_TRUE(invariants.Check().empty()) << invariants.Check();
    // Caches of glyphs and listings may settle a little higher; a picture
    // or a list kept per step would be far more.
    constexpr size_t kSettling = 2u << 20;
    EXPECT_LE(HeapInUse(), heap_after_tour + kSettling)
        << "seed " << seed << ": the heap grew from " << heap_after_tour << " to " << HeapInUse() << " bytes";
    std::cout << "seed " << seed << ": " << steps << " steps, " << monkey.Boxes() << " boxes, "
              << invariants.Summary() << ", heap "
              << heap_after_tour << " -> " << HeapInUse() << " bytes\n";
  }
  EXPECT_EQ(testing_support::SnapshotOf(magazine.path()), before);
}

}  // namespace
