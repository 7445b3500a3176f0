// What the form hands the screen: nothing while nothing changes, and then
// only the areas that changed, of which the screen's copy stays whole.
#include "tests/platform/ui/toolkit_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::rgb;

class PresentingTest : public ToolkitTest {
 protected:
  PresentingTest() {
    ui::Image* back = form.AddImage("Back");
    back->SetBounds(0, 0, 200, 100);
    back->SetPicture(testing_support::PositionPicture(200, 100));
    mark = form.AddImage("Mark");
    mark->SetBounds(10, 20, 30, 5);
    mark->SetPicture(platform::Bitmap(30, 5, rgb(255, 0, 0)));
    app.Present();
  }

  bool ScreenShowsTheForm() {
    const platform::Bitmap& composed = form.Frame();
    return backend.frame().width == composed.width && backend.frame().pixels == composed.pixels;
  }

  ui::Image* mark;
};

TEST_F(PresentingTest, TicksThatChangeNothingPresentNothing) {
  const int frames = backend.frames_presented();
  ui::Timer* timer = form.AddTimer("T");
  timer->SetInterval(100);
  int ticks = 0;
  timer->OnTimer = [&] { ++ticks; };
  timer->SetEnabled(true);
  advance(1000);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(backend.frames_presented(), frames);
}

TEST_F(PresentingTest, TheFirstFrameIsWholeAndLaterOnesOnlyWhatChanged) {
  EXPECT_EQ(backend.last_pixels_taken(), 200 * 100);
  ASSERT_TRUE(ScreenShowsTheForm());

  mark->Hide();
  app.Present();
  ASSERT_EQ(backend.last_changed().size(), 1u);
  const platform::FrameArea a = backend.last_changed()[0];
  EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}), (std::vector<int>{10, 20, 40, 25}));
  EXPECT_EQ(backend.last_pixels_taken(), 30 * 5);
  EXPECT_TRUE(ScreenShowsTheForm());

  // Two changes apart from each other stay two areas, and a compose of the
  // form's own (a look at its frame) before the present loses neither.
  mark->Show();
  form.Frame();
  mark->SetBounds(150, 80, 30, 5);
  app.Present();
  EXPECT_EQ(backend.last_changed().size(), 2u);
  EXPECT_EQ(backend.last_pixels_taken(), 2 * 30 * 5);
  EXPECT_TRUE(ScreenShowsTheForm());
}

TEST_F(PresentingTest, AScreenThatLostItsPictureGetsTheWholeFrameAgain) {
  // With the program idle, and with a message box open.
  backend.lose_frame();
  app.ProcessPending();
  EXPECT_EQ(backend.last_pixels_taken(), 200 * 100);
  EXPECT_TRUE(ScreenShowsTheForm());

  bool lost = false;
  backend.while_box_open = [&] {
    if (lost) return false;
    lost = true;
    backend.lose_frame();
    return true;
  };
  app.MessageBox("Hello");
  EXPECT_TRUE(lost);
  EXPECT_TRUE(ScreenShowsTheForm());
}

}  // namespace
