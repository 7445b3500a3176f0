// What the viewer shows, loading pages, and the errors of loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser/page_viewer_fixture.h"

namespace page_viewer_testing {
namespace {

using testing_support::PositionColor;
using testing_support::TempFolder;
using testing_support::TestProgram;

// What the viewer shows where no page pixel lies.
constexpr uint32_t kBlack = platform::rgb(0, 0, 0);

struct Probe {
  int x, y;  // in the viewer
};
// The four corners of the 640 by 473 viewer, where an offset wrong by one row or column shows
// first, and two points inside it.
const Probe kProbes[] = {{0, 0}, {639, 0}, {0, 472}, {639, 472}, {320, 236}, {17, 301}};

TEST(PageDisplay, TheViewerShowsThePageRowsAtTheOffset) {
  struct Step {
    Move move;
    int32_t offset;  // after the move
  };
  // The wheel moves 60 pixels, a page key 210 and the first arrow tick 2. The 1473-pixel page can
  // go up by 1473 - 473 = 1000, so the page-down from -902 stops at -1000 and not at -1112.
  const Step steps[] = {{Move::WheelDown, -60},  {Move::PageDown, -270}, {Move::DownArrow, -272},
                        {Move::PageDown, -482},  {Move::PageDown, -692}, {Move::PageDown, -902},
                        {Move::PageDown, -1000}, {Move::PageUp, -790},   {Move::WheelUp, -730}};
  PageProgram p(kTallPageHeight);
  for (const Step& step : steps) {
    Perform(*p, step.move);
    // The pixel checks and the later steps build on this offset, so a wrong one ends the test
    // here.
    ASSERT_EQ(p.offset(), step.offset);
    for (const Probe& probe : kProbes) {
      // The offset is the page's top within the viewer, zero or negative here, so viewer row y
      // shows page row y - offset: at -60, row 0 shows page row 60.
      EXPECT_EQ(ViewerPixel(*p, probe.x, probe.y), PositionColor(probe.x, probe.y - step.offset))
          << "offset " << step.offset << " at " << probe.x << "," << probe.y;
    }
  }
}

TEST(PageDisplay, IdleTicksShowNothingNewAndAScrollStepHandsTheScreenOnlyTheViewerAndTheThumb) {
  PageProgram p(kTallPageHeight);
  // Presents what start-up left to draw, so that the count below begins from a screen at rest.
  p->frame();
  const platform::HeadlessBackend& screen = p->backend();
  const int frames = screen.frames_presented();
  p->advance_ms(1000);  // ten ticks of the track clock, and nothing shown changes
  EXPECT_EQ(screen.frames_presented(), frames);

  Perform(*p, Move::WheelDown);
  EXPECT_EQ(screen.frames_presented(), frames + 1);
  const ui::Rect viewer = ui::Rect::FromSize(kPageViewerLeft, kPageViewerTop, kViewerWidth, kViewerHeight);
  const ui::Image& thumb = *p->form().Image21;
  // The thumb's whole column: from its highest top to the bottom edge it has at its lowest place.
  // Both the rows it leaves and the rows it enters lie within this.
  const ui::Rect track{thumb.Left(), kThumbTopmost, thumb.Left() + thumb.Width(), kThumbBottommost + thumb.Height()};
  // With no changed areas the loop below would check nothing and still pass.
  ASSERT_FALSE(screen.last_changed().empty());
  for (const platform::FrameArea& a : screen.last_changed()) {
    const ui::Rect r{a.left, a.top, a.right, a.bottom};
    const auto inside = [&r](const ui::Rect& outer) {
      return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
    };
    EXPECT_TRUE(inside(viewer) || inside(track)) << a.left << "," << a.top << " to " << a.right << "," << a.bottom;
  }
}

// The page is 300 pixels wide in the first half, so column 299 is its last and 300 the first black
// one. The 900-pixel page in the second half keeps its left edge at 0 and loses its right side.
TEST(PageDisplay, ANarrowPageLeavesBlackToItsRightAndAWidePageIsCutOff) {
  {
    PageProgram p(1000, 300);
    EXPECT_EQ(ViewerPixel(*p, 299, 10), PositionColor(299, 10));
    EXPECT_EQ(ViewerPixel(*p, 300, 10), kBlack);
    EXPECT_EQ(ViewerPixel(*p, 639, 472), kBlack);
  }
  {
    PageProgram p(1000, 900);
    EXPECT_EQ(ViewerPixel(*p, 639, 10), PositionColor(639, 10));
    EXPECT_EQ(p->form().Image19->Left(), 0);
    // Read in window coordinates, one column past the viewer's last, where page column 640 would
    // appear if the page weren't cut off.
    EXPECT_NE(p->pixel(kPageViewerLeft + kViewerWidth, kPageViewerTop + 10), PositionColor(640, 10))
        << "nothing of the page shows right of the viewer";
  }
}

// A 400-pixel page leaves 473 - 400 = 73 rows free. Page-down puts its top at +73, so rows 0 to 72
// are black; dragging the thumb to the bottom gives -73 instead, so page row 73 comes to viewer
// row 0 and the page ends at row 326.
TEST(PageDisplay, APageShorterThanTheViewerHasBlackAboveOrBelowIt) {
  PageProgram p(400);
  EXPECT_EQ(ViewerPixel(*p, 5, 399), PositionColor(5, 399));
  EXPECT_EQ(ViewerPixel(*p, 5, 400), kBlack);
  Perform(*p, Move::PageDown);  // its bottom on the viewer's bottom
  EXPECT_EQ(ViewerPixel(*p, 5, 72), kBlack);
  EXPECT_EQ(ViewerPixel(*p, 5, 73), PositionColor(5, 0));
  EXPECT_EQ(ViewerPixel(*p, 5, 472), PositionColor(5, 399));
  // Dragged to the bottom, its top rows go out of sight above the viewer.
  ASSERT_EQ(p.thumb(), kThumbBottommost);
  // The thumb already stands at the bottom and the pointer stays on its top row, so what changes
  // the page is the drag's tick, which sets the offset from the thumb's place.
  p->press(kThumbX, kThumbBottommost);
  p->mouse_move(kThumbX, kThumbBottommost);
  p->advance_ms(kFollowPeriodMs);
  p->release(kThumbX, kThumbBottommost);
  EXPECT_EQ(ViewerPixel(*p, 5, 0), PositionColor(5, 73));
  EXPECT_EQ(ViewerPixel(*p, 5, 326), PositionColor(5, 399));
  EXPECT_EQ(ViewerPixel(*p, 5, 327), kBlack);
}

TEST(PageLoading, StartUpShowsTheInformationPageFromItsTop) {
  PageProgram p(kTallPageHeight);
  const TForm1& form = p->form();
  EXPECT_TRUE(form.Panel2->Visible());
  EXPECT_TRUE(form.Image19->Visible());
  EXPECT_EQ(form.Image19->Left(), 0);
  EXPECT_EQ(form.Image19->Top(), 0);
  EXPECT_EQ(form.Image19->Width(), kViewerWidth);
  EXPECT_EQ(form.Image19->Height(), kTallPageHeight);
  EXPECT_EQ(p.thumb(), kThumbTopmost);
  EXPECT_EQ(ViewerPixel(*p, 0, 0), PositionColor(0, 0));
}

TEST(PageLoading, ShowingAnotherPageShowsItFromItsTop) {
  PageProgram p(kTallPageHeight);
  // Starts from a scrolled page and a thumb in mid-track, so that the offset must be reset and the
  // thumb be seen left alone.
  p.place(-500, 395);
  const std::string other = p.folder().write_png("MAG/ASCII/Scenes/other.png", testing_support::PositionPicture(320, 800));
  p->program().App().Guard([&] { p->form().ShowPage(other); });
  // A failed load would leave a message box here, as the next test shows.
  EXPECT_TRUE(p->messages().empty());
  EXPECT_EQ(p.offset(), 0);
  EXPECT_EQ(p->form().Image19->Width(), 320);
  EXPECT_EQ(p->form().Image19->Height(), 800);
  EXPECT_EQ(p.thumb(), 395) << "the callers put the thumb where they want it";
  EXPECT_EQ(ViewerPixel(*p, 319, 472), PositionColor(319, 472));
  EXPECT_EQ(ViewerPixel(*p, 320, 472), kBlack);
}

TEST(PageLoading, APageThatCantBeLoadedLeavesThePreviousPageShownFromItsTop) {
  struct Case {
    const char* name;
    std::string file;      // written below the program folder unless empty contents
    std::string contents;  // empty: the file is not written
    std::string message;   // empty: the decoder's own, whatever it says
  };
  const Case cases[] = {
      {"a missing file", "MAG/ASCII/Scenes/missing.png", "", "Cannot open file {path}."},
      // ")" sorts before ".", so the box adds no full stop to this one.
      {"an unknown extension", "MAG/ASCII/Scenes/page.txt", "text", "Unknown picture file extension (.txt)"},
      {"a damaged file", "MAG/ASCII/Scenes/damaged.png", "\x89PNG\r\n\x1a\n not really", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageProgram p(kTallPageHeight);
    p.place(-500, 395);
    // Hidden beforehand, so that finding the panel visible later shows that ShowPage brought it up
    // before the load failed.
    p->form().Panel2->Hide();
    const std::string path = p.folder().path() + c.file;
    if (!c.contents.empty()) p.folder().write(c.file, c.contents);
    p->program().App().Guard([&] { p->form().ShowPage(path); });

    // The box is read by index next, so there has to be exactly one.
    ASSERT_EQ(p->messages().size(), 1u);
    const auto& box = p->messages()[0];
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.icon, platform::MessageIcon::Error);
    std::string expected = c.message;
    // The path depends on the temporary folder, so it can only be put in at run time; 6 is the
    // length of "{path}".
    if (const size_t at = expected.find("{path}"); at != std::string::npos) expected.replace(at, 6, path);
    // The damaged file's message is left to the decoder, so for that case it only has to be
    // non-empty.
    if (!expected.empty()) {
      EXPECT_EQ(box.text, expected);
    }
    EXPECT_FALSE(box.text.empty());

    const TForm1& form = p->form();
    EXPECT_TRUE(form.Panel2->Visible()) << "the steps before the load stay done";
    EXPECT_TRUE(form.Image19->AutoSize());
    EXPECT_EQ(form.Image19->Left(), 0);
    EXPECT_EQ(form.Image19->Top(), 0);
    EXPECT_EQ(form.Image19->Height(), kTallPageHeight) << "the previous picture stays";
    EXPECT_EQ(p.thumb(), 395);
    EXPECT_EQ(ViewerPixel(*p, 0, 0), PositionColor(0, 0));
    EXPECT_EQ(ViewerPixel(*p, 639, 472), PositionColor(639, 472));
  }
}

// Notes whether the window was already open when each message box came.
class OrderRecordingBackend : public platform::HeadlessBackend {
 public:
  std::unique_ptr<platform::BoxWindow> open_box(const platform::BoxRequest& request) override {
    // Noted before the base class opens the box, so the value is the window's state at the
    // request.
    window_open_at_box.push_back(window_shown());
    return HeadlessBackend::open_box(request);
  }
  std::vector<bool> window_open_at_box;
};

TEST(PageLoading, AMissingInformationPageEndsStartUpWithTheErrorBoxBeforeTheWindowOpens) {
  TempFolder folder;
  // Music that start-up would list and play, had it gone on.
  folder.write("MAG/MUSIC/Chip/tune.mod", std::string(2048, '\0'));
  OrderRecordingBackend backend;
  backend.set_display({1280, 1024, 60, 32}, {{1024, 768, 60, 32}, {1280, 1024, 60, 32}});
  backend.set_audio_available(false);  // InitAudio would say so in a box of its own
  Program::Options options;
  options.fonts = std::make_unique<ui::FontLibrary>(testing_support::PinnedFontFile());
  Program program(backend, folder.path(), std::move(options));

  // The failed page load doesn't make Start() fail; the program runs on with its error reported.
  EXPECT_TRUE(program.Start()) << "the window still opens";
  ASSERT_EQ(backend.messages().size(), 1u);
  EXPECT_EQ(backend.messages()[0].text, "Cannot open file " + folder.path() + "quorvel.png.");
  EXPECT_EQ(backend.messages()[0].icon, platform::MessageIcon::Error);
  // A vector of one `false` says two things: a single box came, and it came while the window was
  // still closed.
  EXPECT_EQ(backend.window_open_at_box, std::vector<bool>{false});
  EXPECT_TRUE(backend.window_shown());
  // The tune written above would have been counted if the playlist step had been reached.
  EXPECT_EQ(program.Form().PlaylistCount, 0) << "start-up stopped before the playlist";
  EXPECT_TRUE(program.Form().Panel2->Visible());
  // The panel is shown before the load and the picture is not, so a failure between them leaves an
  // empty viewer.
  EXPECT_FALSE(program.Form().Image19->Visible());
}

}  // namespace
}  // namespace page_viewer_testing
