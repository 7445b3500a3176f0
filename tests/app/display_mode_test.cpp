#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestProgram;

struct Request {
  uint32_t width, height, rate;
};

std::vector<Request> Requests(TestProgram& p) {
  std::vector<Request> out;
  for (const auto& r : p.backend().display_requests()) {
    // Width, height and rate, and nothing else, for the time the program runs.
    EXPECT_TRUE(r.width && r.height && r.refresh_rate);
    EXPECT_FALSE(r.bits_per_pixel);
    EXPECT_TRUE(r.temporary);
    out.push_back({static_cast<uint32_t>(r.width.value_or(0)), static_cast<uint32_t>(r.height.value_or(0)),
                   static_cast<uint32_t>(r.refresh_rate.value_or(0))});
  }
  return out;
}

TEST(DisplayMode, SwitchesWhenShownAndRestoresWhenClosed) {
  struct Case {
    platform::DisplayMode before;
  } cases[] = {
      {{1280, 1024, 75, 32}},
      {{1024, 768, 60, 32}},  // already the skin's size: asked for all the same
      {{1920, 1080, 0, 32}},  // 0 and 1 name the default rate and pass unchanged
      {{1600, 900, 1, 16}},
  };
  for (const Case& k : cases) {
    TempFolder folder;
    folder.write_png("quorvel.png", testing_support::PositionPicture(640, 500));
    TestProgram::Setup setup;
    setup.display = k.before;
    TestProgram p(folder.path(), setup);
    ASSERT_TRUE(p.start());
    uint32_t rate = static_cast<uint32_t>(k.before.refresh_rate);
    std::vector<Request> shown = Requests(p);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].width, 1024u);
    EXPECT_EQ(shown[0].height, 768u);
    EXPECT_EQ(shown[0].rate, rate);
    EXPECT_EQ(p.form().SavedMode.SavedScreenWidth, k.before.width);
    EXPECT_EQ(p.backend().current_display_mode().bits_per_pixel, k.before.bits_per_pixel);
    p.mouse_move(50, 300);
    p.click(50, 300);  // the exit button
    std::vector<Request> all = Requests(p);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].width, static_cast<uint32_t>(k.before.width));
    EXPECT_EQ(all[1].height, static_cast<uint32_t>(k.before.height));
    EXPECT_EQ(all[1].rate, rate);
    EXPECT_EQ(p.backend().current_display_mode().width, k.before.width);
    EXPECT_EQ(p.backend().current_display_mode().bits_per_pixel, k.before.bits_per_pixel);
  }
}

TEST(DisplayMode, TheSwitchAsksForTheRateAndADisplayWithoutItKeepsItsMode) {
  struct Case {
    const char* what;
    platform::DisplayMode before;
    std::vector<platform::DisplayMode> modes;
    platform::DisplayMode while_shown;
  } cases[] = {
      {"the skin's size at the same rate", {1280, 1024, 75, 32}, {{1024, 768, 60, 32}, {1024, 768, 75, 32}},
       {1024, 768, 75, 32}},
      {"the skin's size only at another rate", {1280, 1024, 75, 32}, {{1024, 768, 60, 32}}, {1280, 1024, 75, 32}},
      {"the default rate takes any rate", {1280, 1024, 0, 32}, {{1024, 768, 60, 32}}, {1024, 768, 60, 32}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write_png("quorvel.png", testing_support::PositionPicture(640, 500));
    TestProgram p(folder.path());
    std::vector<platform::DisplayMode> modes = c.modes;
    modes.push_back(c.before);
    p.backend().set_display(c.before, modes);
    ASSERT_TRUE(p.start()) << c.what;
    const platform::DisplayMode shown = p.backend().current_display_mode();
    EXPECT_EQ(shown.width, c.while_shown.width) << c.what;
    EXPECT_EQ(shown.refresh_rate, c.while_shown.refresh_rate) << c.what;
    // The window covers the skin's size at the origin either way.
    EXPECT_EQ(p.backend().window_left(), 0) << c.what;
    EXPECT_EQ(p.backend().window_width(), 1024) << c.what;
    p.close();
    EXPECT_EQ(p.backend().current_display_mode().width, c.before.width) << c.what;
    EXPECT_EQ(p.backend().current_display_mode().refresh_rate, c.before.refresh_rate) << c.what;
  }
}

// Shown on the desktop's own mode, the reader asks for no mode at all, but
// starts, runs and closes as ever: the audio is opened and released, and
// the exit button and the window manager's close both end it.
TEST(DisplayMode, OnTheDesktopsModeNoChangeIsEverAskedFor) {
  for (platform::ScreenMode mode : {platform::ScreenMode::Desktop, platform::ScreenMode::Window}) {
    for (bool close_request : {false, true}) {
      SCOPED_TRACE(testing::Message() << "screen mode " << static_cast<int>(mode) << ", close request "
                                      << close_request);
      TempFolder folder;
      folder.write_png("quorvel.png", testing_support::PositionPicture(640, 500));
      TestProgram::Setup setup;
      setup.screen_mode = mode;
      TestProgram p(folder.path(), setup);
      ASSERT_TRUE(p.start());
      EXPECT_TRUE(p.backend().window_shown());
      EXPECT_NE(p.backend().audio_output(), nullptr);
      if (close_request) {
        p.close_request();
      } else {
        p.mouse_move(50, 300);
        p.click(50, 300);  // the exit button
      }
      EXPECT_TRUE(p.form().Closed());
      EXPECT_EQ(p.backend().audio_output(), nullptr);
      EXPECT_TRUE(p.backend().display_requests().empty());
      EXPECT_EQ(p.backend().current_display_mode().width, 1280);
    }
  }
}

TEST(DisplayMode, TheTemplateIsModeZeroNotTheCurrentMode) {
  TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 500));
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.backend().display_requests().size(), 1u);
  // Mode 0 of the test display is 640 x 480 x 32: its depth rides along in the
  // record but is not flagged, so it is not asked for.
  EXPECT_FALSE(p.backend().display_requests()[0].bits_per_pixel);
}

}  // namespace
