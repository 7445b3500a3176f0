/*
 * Starts the whole program on a temporary folder and checks the state it comes up in: window,
 * controls, timers, stacking order, messages and display mode. Each test fills a TempFolder first,
 * because start() reads the information page quorvel.png from it, then builds a TestProgram on the
 * folder's path and reads the form and the backend. The last test leaves that page out to see how
 * far a failed start gets.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestProgram;

TEST(Startup, ANormalStartShowsTheWindowAtTheOrigin) {
  TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 900));
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  EXPECT_EQ(f.Caption(), "Quorvel 2005");
  EXPECT_EQ(p.program().App().Title(), "Quorvel");
  EXPECT_TRUE(p.backend().window_shown());
  EXPECT_EQ(p.backend().window_left(), 0);
  EXPECT_EQ(p.backend().window_top(), 0);
  EXPECT_EQ(p.backend().window_width(), 1024);
  EXPECT_EQ(p.backend().window_height(), 768);
  EXPECT_EQ(f.CurrentSection, 0);
  // Choosing a category makes this 0, so -1 tells a list that was never shown from one shown at
  // its first entry.
  EXPECT_EQ(f.EntryList.ListShownTop(), -1);
  // 666 is the selection before any category has been chosen. A category choice sets -1 instead,
  // so the two values must stay distinct.
  EXPECT_EQ(f.EntryList.SelectedEntry(), 666);
  EXPECT_TRUE(f.AutoAdvance);
  EXPECT_TRUE(f.DoubleBuffered());
  EXPECT_TRUE(f.Panel2->DoubleBuffered());
  EXPECT_TRUE(p.messages().empty());
  // The skin covers the window: the frame's first pixel is the background's.
  EXPECT_EQ(p.pixel(0, 0), f.Image1->Picture().pixel(0, 0));
  // The opposite corner, 1023 and 767 being the last column and row of a 1024 by 768 window. With
  // both corners matching, a skin that is shifted or too small shows up.
  EXPECT_EQ(p.pixel(1023, 767), f.Image1->Picture().pixel(1023, 767));
}

TEST(Startup, EveryControlHasItsPlaceAndStartVisibility) {
  TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 900));
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  TForm1& f = p.form();
  struct Row {
    ui::Control* control;
    int left, top, width, height;
    bool visible;
  } rows[] = {
      {f.Image1, 0, 0, 1024, 768, true},     {f.Image2, 194, 123, 65, 21, false},
      {f.Image3, 259, 123, 83, 21, false},   {f.Image4, 342, 123, 80, 21, false},
      {f.Image5, 422, 123, 157, 21, false},  {f.Image6, 860, 159, 16, 16, true},
      {f.Image7, 861, 638, 16, 14, true},    {f.Image8, 192, 184, 640, 473, false},
      {f.Image9, 30, 284, 45, 36, false},    {f.Image10, 395, 699, 48, 25, false},
      {f.Image11, 443, 699, 46, 25, false},  {f.Image12, 489, 699, 47, 25, false},
      {f.Image13, 536, 699, 47, 25, false},  {f.Image14, 583, 699, 47, 25, false},
      {f.Image16, 1001, 148, 17, 16, true},  {f.Image17, 1000, 274, 16, 15, true},
      {f.Image20, 885, 270, 39, 15, false},  {f.Image21, 860, 178, 15, 22, true},
      {f.Image22, 8, 8, 415, 16, false},     {f.Image24, 1002, 166, 15, 22, true},
      {f.Image15, 606, 678, 24, 21, false},  {f.Image23, 192, 192, 50, 50, false},
      {f.Panel1, 8, 112, 185, 113, false},   {f.Image18, 0, 0, 105, 105, true},
      {f.Panel2, 192, 176, 640, 473, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.control->Left(), r.left) << r.control->Name();
    EXPECT_EQ(r.control->Top(), r.top) << r.control->Name();
    EXPECT_EQ(r.control->Width(), r.width) << r.control->Name();
    EXPECT_EQ(r.control->Height(), r.height) << r.control->Name();
    EXPECT_EQ(r.control->Visible(), r.visible) << r.control->Name();
  }
  // Every lit picture has exactly its control's size.
  for (ui::Image* image : {f.Image2, f.Image3, f.Image4, f.Image5, f.Image9, f.Image10, f.Image11, f.Image12,
                           f.Image13, f.Image14, f.Image15, f.Image20, f.Image21, f.Image22, f.Image24}) {
    // A lit picture larger or smaller than its control would not line up with the skin beneath it.
    EXPECT_EQ(image->Picture().width, image->Width()) << image->Name();
    EXPECT_EQ(image->Picture().height, image->Height()) << image->Name();
  }
  struct TimerRow {
    ui::Timer* timer;
    uint32_t interval;
    bool enabled;
  } timers[] = {{f.Timer1, 100, false}, {f.Timer2, 100, true}, {f.Timer3, 100, false}, {f.Timer4, 10, false}};
  // Only Timer2 runs from the start; the other three must wait until something enables them.
  for (const TimerRow& t : timers) {
    EXPECT_EQ(t.timer->Interval(), t.interval) << t.timer->Name();
    EXPECT_EQ(t.timer->Enabled(), t.enabled) << t.timer->Name();
  }
}

TEST(Startup, ControlsAreCreatedInTheOrderTheyStackIn) {
  TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 900));
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  std::vector<std::string> order;
  for (const auto& control : p.form().Controls()) order.push_back(control->Name());
  // The numbers in the names do not give the order: Label3 sits between Image9 and Image10, and
  // Image15 follows Image24. Moving an entry here means a different control lies on top where two
  // overlap.
  const std::vector<std::string> expected = {
      "Image1",  "Image2",  "Image3",  "Image4",  "Image5",  "Image6",  "Image7",  "Image8",
      "Image9",  "Label3",  "Image10", "Image11", "Image12", "Image13", "Image14", "Image16",
      "Image17", "Image20", "Image21", "Image22", "Image24", "Image15", "Label2",  "Image23",
      "Panel1",  "Image18", "Panel2",  "Image19"};
  // Comparing the whole vectors also catches a control that is missing or was added, not just two
  // that changed places.
  EXPECT_EQ(order, expected);
}

TEST(Startup, ACloseRequestEndsTheReaderAsTheExitButtonDoes) {
  TempFolder folder;
  folder.write_png("quorvel.png", testing_support::PositionPicture(640, 900));
  TestProgram p(folder.path());
  ASSERT_TRUE(p.start());
  // Without an output at this point, the null check after the close would pass with nothing having
  // been released.
  ASSERT_NE(p.backend().audio_output(), nullptr);
  p.close_request();
  EXPECT_TRUE(p.form().Closed());
  EXPECT_EQ(p.backend().audio_output(), nullptr) << "the audio output was released";
  EXPECT_EQ(p.program().Run(), 0);
  // The display mode was put back, as the exit button does.
  ASSERT_EQ(p.backend().display_requests().size(), 2u);
  // The size assertion above must stay fatal, since it guards this index. The second request is
  // the one that restores the width of 1280.
  EXPECT_EQ(p.backend().display_requests()[1].width, 1280);
  EXPECT_EQ(p.backend().current_display_mode().width, 1280);
}

TEST(Startup, AMissingInformationPageStopsStartUpButTheWindowOpens) {
  TempFolder folder;
  // A file lies in the music folder, so the playlist count of 0 below comes from the stopped
  // start-up and not from a folder with nothing in it.
  folder.write("MAG/MUSIC/Chip/song.mod", "not even a module");
  TestProgram p(folder.path());
  // start() still returns true when the page is missing; the failure shows only in the message
  // box. Callers that care must look at messages().
  ASSERT_TRUE(p.start());
  ASSERT_EQ(p.messages().size(), 1u);
  // The folder's path already ends in its separator, so the file name is appended directly.
  EXPECT_EQ(p.messages()[0].text, "Cannot open file " + folder.path() + "quorvel.png.");
  EXPECT_EQ(p.messages()[0].caption, "Quorvel");
  EXPECT_EQ(p.messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(p.backend().window_shown());
  // The later steps did not run: no playlist, no audio output.
  EXPECT_EQ(p.form().PlaylistCount, 0);
  EXPECT_EQ(p.backend().audio_outputs_opened(), 0);
  // Steps before the failure stay done.
  EXPECT_EQ(p.form().EntryList.SelectedEntry(), 666);
  // The page panel is visible even though there is no page to put in it.
  EXPECT_TRUE(p.form().Panel2->Visible());
}

}  // namespace
