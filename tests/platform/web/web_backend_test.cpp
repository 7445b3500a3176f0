#include "platform/web/web_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/web/fake_web_page.h"

namespace {

using platform::BoxRequest;
using platform::Event;
using platform::EventKind;
using platform::FrameArea;
using platform::WebBackend;

constexpr uint32_t kOpaque = 0xFF000000u;

// A picture whose every pixel differs from its neighbours and from other
// pictures' (by `seed`), with an alpha of 0: what the page shows must be
// opaque whatever the program's alpha.
std::vector<uint32_t> Picture(int width, int height, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = seed << 16 | y << 8 | x;
  }
  return pixels;
}

uint32_t Shown(const std::vector<uint32_t>& picture, int width, int x, int y) {
  return kOpaque | picture[static_cast<size_t>(y) * width + x];
}

// Compares the whole canvas with what each pixel should show; reports the
// first few that differ.
void ExpectCanvas(const FakeWebPage& page, const std::function<uint32_t(int, int)>& expected) {
  int wrong = 0;
  for (int y = 0; y < page.canvas_height; ++y) {
    for (int x = 0; x < page.canvas_width; ++x) {
      if (page.pixel(x, y) == expected(x, y)) continue;
      if (++wrong <= 3) {
        ADD_FAILURE() << "at (" << x << ", " << y << ") the canvas shows " << std::hex << page.pixel(x, y)
                      << " instead of " << expected(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

bool operator==(const FrameArea& a, const FrameArea& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const FrameArea& a) {
  return "{" + std::to_string(a.left) + ", " + std::to_string(a.top) + ", " + std::to_string(a.right) + ", " +
         std::to_string(a.bottom) + "}";
}

// A 20 x 10 frame shown, with its picture on the canvas.
class WebBackendTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 20;
  static constexpr int kHeight = 10;

  WebBackendTest() {
    backend.show_window("Quorvel", 0, 0, kWidth, kHeight);
    backend.present(frame.data(), kWidth, kHeight, {});
    page.puts.clear();
  }

  // Opens a box of that size and shows its picture.
  std::unique_ptr<platform::BoxWindow> OpenBox(int width, int height, const std::vector<uint32_t>& picture) {
    auto box = backend.open_box({.caption = "Quorvel", .text = "A message", .width = width, .height = height});
    box->present(picture.data(), width, height);
    return box;
  }

  FakeWebPage page;
  WebBackend backend{page};
  std::vector<uint32_t> frame = Picture(kWidth, kHeight, 1);
};

TEST_F(WebBackendTest, TheCanvasTakesTheFrameAsOpaqueRgba) {
  EXPECT_EQ(page.canvas_width, kWidth);
  EXPECT_EQ(page.canvas_height, kHeight);
  EXPECT_EQ(page.resizes, 1);
  ExpectCanvas(page, [&](int x, int y) { return Shown(frame, kWidth, x, y); });
  // The page's bytes are red, green, blue, alpha.
  frame[0] = 0x00A0B0C0;
  backend.present(frame.data(), kWidth, kHeight, {});
  EXPECT_EQ(page.canvas[0], 0xA0);
  EXPECT_EQ(page.canvas[1], 0xB0);
  EXPECT_EQ(page.canvas[2], 0xC0);
  EXPECT_EQ(page.canvas[3], 0xFF);
}

TEST_F(WebBackendTest, OnlyTheChangedAreasGoToTheCanvasClippedToTheFrame) {
  struct Case {
    FrameArea changed;
    std::vector<FrameArea> put;  // none for an area wholly off the frame
  };
  const Case cases[] = {
      {{2, 3, 7, 5}, {{2, 3, 7, 5}}},
      {{15, 8, 30, 40}, {{15, 8, 20, 10}}},
      {{-5, -2, 3, 4}, {{0, 0, 3, 4}}},
      {{-5, -5, 50, 50}, {{0, 0, 20, 10}}},
      {{25, 0, 30, 10}, {}},
      {{4, 4, 4, 9}, {}},
  };
  uint32_t seed = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE("changed " + Text(c.changed));
    const std::vector<uint32_t> before = frame;
    frame = Picture(kWidth, kHeight, seed++);
    page.puts.clear();
    backend.present(frame.data(), kWidth, kHeight, std::span<const FrameArea>(&c.changed, 1));
    ASSERT_EQ(page.puts.size(), c.put.size());
    for (size_t i = 0; i < c.put.size(); ++i) EXPECT_TRUE(page.puts[i] == c.put[i]) << Text(page.puts[i]);
    // Outside the changed area the canvas keeps what it showed.
    ExpectCanvas(page, [&](int x, int y) {
      const bool changed =
          !c.put.empty() && x >= c.put[0].left && x < c.put[0].right && y >= c.put[0].top && y < c.put[0].bottom;
      return Shown(changed ? frame : before, kWidth, x, y);
    });
    frame = before;
    backend.present(frame.data(), kWidth, kHeight, {});
  }
}

TEST_F(WebBackendTest, TheCanvasIsResizedOnlyWhenTheFrameChangesSize) {
  backend.move_window(5, 5, kWidth, kHeight);
  backend.present(frame.data(), kWidth, kHeight, {});
  EXPECT_EQ(page.resizes, 1);

  // A frame of another size is taken whole, whatever it says changed.
  const std::vector<uint32_t> wide = Picture(30, 6, 7);
  const FrameArea corner{0, 0, 1, 1};
  page.puts.clear();
  backend.present(wide.data(), 30, 6, std::span<const FrameArea>(&corner, 1));
  EXPECT_EQ(page.resizes, 2);
  EXPECT_EQ(page.canvas_width, 30);
  EXPECT_EQ(page.canvas_height, 6);
  ExpectCanvas(page, [&](int x, int y) { return Shown(wide, 30, x, y); });
}

TEST_F(WebBackendTest, AnOpenBoxIsDrawnCentredOverTheFrameUntilItCloses) {
  // 6 x 4 on 20 x 10: from (7, 3) to (13, 7).
  const std::vector<uint32_t> picture = Picture(6, 4, 9);
  const auto in_box = [](int x, int y) { return x >= 7 && x < 13 && y >= 3 && y < 7; };
  const auto boxed = [&](const std::vector<uint32_t>& under) {
    return [&, under](int x, int y) {
      return in_box(x, y) ? Shown(picture, 6, x - 7, y - 3) : Shown(under, kWidth, x, y);
    };
  };

  auto box = backend.open_box({.caption = "Quorvel", .text = "A message", .width = 6, .height = 4});
  // Nothing of it shows before its first picture.
  ExpectCanvas(page, [&](int x, int y) { return Shown(frame, kWidth, x, y); });
  box->present(picture.data(), 6, 4);
  ASSERT_FALSE(page.puts.empty());
  EXPECT_TRUE(page.puts.back() == (FrameArea{7, 3, 13, 7})) << Text(page.puts.back());
  ExpectCanvas(page, boxed(frame));

  // The frame changing under it leaves the box on top.
  frame = Picture(kWidth, kHeight, 10);
  backend.present(frame.data(), kWidth, kHeight, {});
  ExpectCanvas(page, boxed(frame));

  // A picture of another size than the box's is not shown.
  const std::vector<uint32_t> wrong = Picture(5, 4, 11);
  box->present(wrong.data(), 5, 4);
  ExpectCanvas(page, boxed(frame));

  box.reset();
  ExpectCanvas(page, [&](int x, int y) { return Shown(frame, kWidth, x, y); });
}

TEST_F(WebBackendTest, ABoxLargerThanTheFrameKeepsItsCornerInViewAndIsClipped) {
  const std::vector<uint32_t> picture = Picture(26, 4, 12);
  auto box = OpenBox(26, 4, picture);
  // Its left edge at the frame's, centred from top to bottom.
  EXPECT_TRUE(page.puts.back() == (FrameArea{0, 3, 20, 7})) << Text(page.puts.back());
  ExpectCanvas(
      page, [&](int x, int y) { return y >= 3 && y < 7 ? Shown(picture, 26, x, y - 3) : Shown(frame, kWidth, x, y); });
}

TEST_F(WebBackendTest, ThePointerOverABoxIsTheBoxsInputAndAPressOnItHoldsItTillLetGo) {
  auto box = OpenBox(6, 4, Picture(6, 4, 13));  // from (7, 3) to (13, 7)
  const uint32_t id = box->id();
  ASSERT_NE(id, 0u);
  struct Step {
    EventKind kind;
    int x, y;                // on the frame
    uint32_t window;         // as handed over
    int window_x, window_y;  // in that window
  };
  const Step steps[] = {
      {EventKind::MouseMove, 7, 3, id, 0, 0},    // the box's corner
      {EventKind::MouseMove, 12, 6, id, 5, 3},   // and its last pixel
      {EventKind::MouseMove, 13, 6, 0, 13, 6},   // just beside it
      {EventKind::MouseMove, 12, 7, 0, 12, 7},   // just below it
      {EventKind::MouseDown, 9, 4, id, 2, 1},    // a press on the box
      {EventKind::MouseMove, 1, 1, id, -6, -2},  // dragged off it, still the box's
      {EventKind::MouseUp, 0, 0, id, -7, -3},    // let go off it
      {EventKind::MouseMove, 0, 0, 0, 0, 0},     // then the frame's again
      {EventKind::KeyDown, 0, 0, 0, 0, 0},       // keys are not routed by place
  };
  for (const Step& step : steps) backend.push_event({.kind = step.kind, .x = step.x, .y = step.y});
  for (const Step& step : steps) {
    SCOPED_TRACE("at (" + std::to_string(step.x) + ", " + std::to_string(step.y) + ")");
    const std::optional<Event> e = backend.wait_event(0);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, step.kind);
    EXPECT_EQ(e->window, step.window);
    EXPECT_EQ(e->x, step.window_x);
    EXPECT_EQ(e->y, step.window_y);
  }
  EXPECT_FALSE(backend.wait_event(0).has_value());
}

TEST_F(WebBackendTest, TheCursorIsInFrameCoordinatesAndTheClosedBoxTakesNoInput) {
  auto box = OpenBox(6, 4, Picture(6, 4, 14));
  backend.push_event({.kind = EventKind::MouseMove, .x = 9, .y = 4});
  int x = 0;
  int y = 0;
  backend.cursor_position(x, y);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(backend.wait_event(0)->window, box->id());

  // A press on the box, and the box closes before it is let go.
  backend.push_event({.kind = EventKind::MouseDown, .x = 9, .y = 4});
  box.reset();
  backend.push_event({.kind = EventKind::MouseUp, .x = 9, .y = 4});
  backend.push_event({.kind = EventKind::MouseMove, .x = 1, .y = 1});
  backend.wait_event(0);
  for (const int want_x : {9, 1}) {
    const std::optional<Event> e = backend.wait_event(0);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->window, 0u);
    EXPECT_EQ(e->x, want_x);
  }
}

TEST_F(WebBackendTest, ANewerBoxStaysWhenAnOlderOneCloses) {
  auto older = OpenBox(6, 4, Picture(6, 4, 15));
  const std::vector<uint32_t> picture = Picture(8, 6, 16);  // from (6, 2) to (14, 8)
  auto newer = OpenBox(8, 6, picture);
  EXPECT_NE(older->id(), newer->id());
  older.reset();
  ExpectCanvas(page, [&](int x, int y) {
    return x >= 6 && x < 14 && y >= 2 && y < 8 ? Shown(picture, 8, x - 6, y - 2) : Shown(frame, kWidth, x, y);
  });
  backend.push_event({.kind = EventKind::MouseMove, .x = 6, .y = 2});
  EXPECT_EQ(backend.wait_event(0)->window, newer->id());
}

TEST(WebBackendClock, TheTickCountIsThePageClockInWholeMillisecondsWrapping) {
  FakeWebPage page;
  WebBackend backend(page);
  const struct {
    double page_ms;
    uint32_t ticks;
  } cases[] = {{0, 0}, {1234.9, 1234}, {4294967295.5, 4294967295u}, {4294967296.0 + 5.7, 5}};
  for (const auto& c : cases) {
    page.now = c.page_ms;
    EXPECT_EQ(backend.tick_count(), c.ticks) << c.page_ms;
  }
}

TEST(WebBackendWaiting, ASteppedRoundNeverWaits) {
  FakeWebPage page;
  WebBackend backend(page, WebBackend::Waiting::Stepped);
  EXPECT_FALSE(backend.can_wait());
  EXPECT_FALSE(backend.wait_event(500).has_value());
  EXPECT_TRUE(page.sleeps.empty());
}

TEST(WebBackendWaiting, ASleepingRoundSleepsInShortSlicesUntilInputOrTheTimeIsUp) {
  FakeWebPage page;
  page.now = 100.25;
  WebBackend backend(page, WebBackend::Waiting::Sleeping);
  EXPECT_TRUE(backend.can_wait());

  EXPECT_FALSE(backend.wait_event(10).has_value());
  uint32_t slept = 0;
  for (const uint32_t ms : page.sleeps) {
    EXPECT_LE(ms, 4u);
    EXPECT_GT(ms, 0u);
    slept += ms;
  }
  EXPECT_EQ(slept, 10u);

  // Input handed over while it sleeps ends the wait at the next slice.
  page.sleeps.clear();
  page.while_asleep = [&] {
    if (page.sleeps.size() == 2) backend.push_event({.kind = EventKind::KeyDown, .key = 32});
  };
  const std::optional<Event> e = backend.wait_event(1000);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->key, 32);
  EXPECT_EQ(page.sleeps.size(), 2u);
}

TEST(WebBackendDisplay, TheDisplayIsThePageAndCannotBeSwitched) {
  FakeWebPage page;
  page.page_width = 1366;
  page.page_height = 657;
  WebBackend backend(page);
  const platform::DisplayMode mode = backend.current_display_mode();
  EXPECT_EQ(mode.width, 1366);
  EXPECT_EQ(mode.height, 657);
  ASSERT_EQ(backend.display_modes().size(), 1u);
  EXPECT_EQ(backend.display_modes()[0].width, 1366);
  EXPECT_FALSE(backend.change_display_mode({}));
}

}  // namespace
