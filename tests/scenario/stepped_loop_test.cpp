// A web page cannot wait inside a handler, so where the backend says the loop
// cannot wait, message boxes run on the main loop's rounds. The whole reader
// must work so: a start-up error's box opens and start-up goes on (the
// window shows, the music starts), the box takes the input until it is
// answered, and the window takes it again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/layout_points.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"
#include "tests/support/tiny_module.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestProgram;

constexpr int kButtonY = testing_support::MiddleY("Image2");
constexpr int kHiresX = testing_support::MiddleX("Image4");

void Lay(const TempFolder& folder) {
  // No quorvel.png: start-up's information page gives the error box.
  folder.write_png("MAG/HIRES/Photos/lake.png", testing_support::PositionPicture(300, 200));
  const std::vector<std::byte> tune = quorvel_test::TinyModule::Build();
  folder.write("MAG/MUSIC/Chip/tune.mod", std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(tune.data()),
                                                              reinterpret_cast<const uint8_t*>(tune.data()) +
                                                                  tune.size()));
}

struct Seen {
  platform::Bitmap after_start;
  platform::Bitmap after_click;
  uint32_t music = 0;
  int32_t section = 0;
};

// The reader started, its box answered, then HIRES clicked; with a loop
// that cannot wait, a click on HIRES while the box is open comes first.
Seen RunReader(bool can_wait) {
  TempFolder folder;
  Lay(folder);
  TestProgram p(folder.path());
  p.backend().set_can_wait(can_wait);
  bool keep_open = !can_wait;
  p.backend().while_box_open = [&] { return keep_open; };
  Seen seen;
  EXPECT_TRUE(p.start());
  EXPECT_EQ(p.messages().size(), 1u);
  if (!can_wait) {
    EXPECT_EQ(p.backend().open_boxes().size(), 1u) << "the box stays open on the main rounds";
    EXPECT_TRUE(p.backend().window_shown()) << "start-up went on past the box";
    p.mouse_move(kHiresX, kButtonY);
    p.click(kHiresX, kButtonY);
    p.advance_ms(500);
    keep_open = false;
  }
  p.advance_ms(500);
  EXPECT_TRUE(p.backend().open_boxes().empty());
  seen.after_start = p.frame();
  seen.music = p.form().CurrentMusic;
  // The button lights under the pointer, and the lit button takes the click.
  p.mouse_move(kHiresX, kButtonY);
  p.click(kHiresX, kButtonY);
  p.advance_ms(100);
  seen.after_click = p.frame();
  seen.section = p.form().CurrentSection;
  return seen;
}

TEST(SteppedLoop, AStartUpErrorBoxHoldsTheInputTillAnsweredAndTheReaderGoesOnAsWithANestedBox) {
  const Seen nested = RunReader(true);
  const Seen stepped = RunReader(false);
  EXPECT_EQ(stepped.music != 0, nested.music != 0);
  EXPECT_TRUE(stepped.after_start.pixels == nested.after_start.pixels)
      << "the click while the box was open did nothing";
  EXPECT_EQ(stepped.section, nested.section);
  EXPECT_TRUE(stepped.after_click.pixels == nested.after_click.pixels);
  EXPECT_FALSE(nested.after_click.pixels == nested.after_start.pixels) << "the click on HIRES shows something";
}

}  // namespace
