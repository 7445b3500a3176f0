#include <string>
#include <vector>

#include "platform/ui/message_box_window.h"
#include "tests/platform/ui/toolkit_fixture.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::MouseButton;

using platform::kVkEscape;
using platform::kVkReturn;
using platform::kVkSpace;

// A form with a running 100 ms timer and a clickable image that takes keys
// too, so that a test can see what reaches the form while a box is open.
class MessageBoxTest : public ToolkitTest {
 protected:
  MessageBoxTest() {
    button = form.AddImage("Button");
    button->SetBounds(10, 10, 50, 30);
    button->SetPicture(platform::Bitmap(50, 30, platform::rgb(200, 0, 0)));
    button->OnClick = [this] { ++clicks; };
    form.OnKeyDown = [this](int) { ++keys; };
    timer = form.AddTimer("T");
    timer->SetInterval(100);
    timer->OnTimer = [this] {
      ++ticks;
      // Each tick changes the window, so that each one has a frame to show.
      button->SetLeft(button->Left() + 1);
    };
    timer->SetEnabled(true);
  }

  uint32_t box_id() const { return backend.open_boxes().back()->id; }
  // The middle of the innermost box's OK button, in its own coordinates.
  std::pair<int, int> ok_middle() const {
    ui::FontLibrary fonts(testing_support::PinnedFontFile());
    const auto& message = backend.open_boxes().back()->message;
    ui::MessageBoxWindow box(fonts, message.text, message.icon);
    const ui::Rect ok = box.OkButton();
    return {(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2};
  }

  ui::Image* button;
  ui::Timer* timer;
  int clicks = 0;
  int keys = 0;
  int ticks = 0;
};

TEST_F(MessageBoxTest, TimersTickAndTheWindowRepaintsWhileABoxIsOpen) {
  int rounds = 0;
  int frames_at_open = -1;
  backend.while_box_open = [&] {
    if (frames_at_open < 0) frames_at_open = backend.frames_presented();
    if (rounds == 5) return false;  // answered after half a second
    ++rounds;
    backend.advance_clock(100);
    return true;
  };
  app.MessageBox("Init Error");
  ASSERT_EQ(backend.messages().size(), 1u);
  EXPECT_EQ(backend.messages()[0].caption, "Title");
  EXPECT_EQ(backend.messages()[0].text, "Init Error");
  EXPECT_EQ(ticks, 5) << "every period passed while the box was open ticked";
  EXPECT_EQ(backend.frames_presented() - frames_at_open, 5) << "and each changed frame was shown";
  EXPECT_EQ(backend.frame().pixel(15, 15), platform::rgb(200, 0, 0));
  EXPECT_TRUE(backend.open_boxes().empty());
}

TEST_F(MessageBoxTest, TheMainWindowGetsNoInputWhileABoxIsOpen) {
  bool pushed = false;
  backend.while_box_open = [&] {
    if (pushed) return false;
    pushed = true;
    backend.push_event({.kind = EventKind::MouseDown, .x = 20, .y = 20});
    backend.push_event({.kind = EventKind::MouseUp, .x = 20, .y = 20});
    backend.push_event({.kind = EventKind::KeyDown, .key = 'A'});
    backend.push_event({.kind = EventKind::Wheel, .wheel_delta = 120});
    backend.push_event({.kind = EventKind::Quit});
    return true;
  };
  app.MessageBox("Unknown picture file extension (.txt)");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(keys, 0);
  EXPECT_FALSE(form.Closed()) << "a close request for the main window waits for the box";
  // Once the box is closed, the window takes input again.
  press(20, 20);
  release(20, 20);
  EXPECT_EQ(clicks, 1);
}

// A box opened by a press takes the pointer: the release goes to the box, and
// the next press and release on the window is a click again.
TEST_F(MessageBoxTest, ABoxOpenedByAPressEndsThatPress) {
  button->OnMouseDown = [this](MouseButton, int, int) { app.MessageBox("Cannot open file x.png"); };
  backend.while_box_open = [&] {
    backend.push_event({.kind = EventKind::MouseUp, .x = 20, .y = 20});
    return false;
  };
  press(20, 20);
  ASSERT_EQ(backend.messages().size(), 1u);
  EXPECT_EQ(form.Capture(), nullptr);
  release(20, 20);
  EXPECT_EQ(clicks, 0) << "the press that opened the box is no click";
  button->OnMouseDown = nullptr;
  press(20, 20);
  release(20, 20);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MessageBoxTest, EnterSpaceEscapeOkAndACloseRequestCloseTheBoxNothingElseDoes) {
  struct Case {
    const char* what;
    // Sent to the box's window; mouse positions are offsets from OK's middle.
    std::vector<Event> input;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"Enter", {{.kind = EventKind::KeyDown, .key = kVkReturn}}, true},
      {"Space", {{.kind = EventKind::KeyDown, .key = kVkSpace}}, true},
      {"Escape", {{.kind = EventKind::KeyDown, .key = kVkEscape}}, true},
      {"its window's close", {{.kind = EventKind::Quit}}, true},
      {"a click on OK", {{.kind = EventKind::MouseDown}, {.kind = EventKind::MouseUp}}, true},
      {"another key", {{.kind = EventKind::KeyDown, .key = 'X'}}, false},
      {"a right click on OK",
       {{.kind = EventKind::MouseDown, .button = MouseButton::Right},
        {.kind = EventKind::MouseUp, .button = MouseButton::Right}},
       false},
      {"a press on OK let go beside it",
       {{.kind = EventKind::MouseDown}, {.kind = EventKind::MouseUp, .x = -1000}},
       false},
      {"a click beside OK", {{.kind = EventKind::MouseDown, .x = -1000}, {.kind = EventKind::MouseUp, .x = -1000}},
       false},
  };
  for (const Case& c : cases) {
    int calls = 0;
    bool still_open = false;
    backend.while_box_open = [&] {
      if (++calls == 2) {
        still_open = true;
        return false;
      }
      const auto [ok_x, ok_y] = ok_middle();
      for (Event e : c.input) {
        e.window = box_id();
        // Mouse input lands on OK unless the case moved it away.
        if (e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp) {
          e.x += ok_x;
          e.y += ok_y;
        }
        backend.push_event(e);
      }
      return true;
    };
    app.MessageBox("Question");
    EXPECT_EQ(!still_open, c.closes) << c.what;
  }
}

// The next box may get the window of the box just closed, id and all. Mouse
// input and close requests still queued for the closed box die with it; a
// key typed ahead goes to whichever box has the keyboard when it is read.
TEST_F(MessageBoxTest, InputLeftForAClosedBoxNeverReachesTheNextBox) {
  const Event down{.kind = EventKind::MouseDown};
  const Event up{.kind = EventKind::MouseUp};
  const Event close{.kind = EventKind::Quit};
  const Event enter{.kind = EventKind::KeyDown, .key = kVkReturn};
  struct Case {
    const char* what;
    // Queued at once for the first box; mouse input lands on its OK.
    std::vector<Event> input;
    bool next_box_stays_open;
  };
  const std::vector<Case> cases = {
      {"a double-click on OK", {down, up, down, up}, true},
      {"a click on OK and a close request", {down, up, close}, true},
      {"two close requests", {close, close}, true},
      {"a click on OK and Return typed ahead", {down, up, enter}, false},
  };
  for (const Case& c : cases) {
    const size_t shown_before = backend.messages().size();
    std::vector<uint32_t> ids;
    bool next_box_seen_open = false;
    backend.while_box_open = [&] {
      ids.push_back(box_id());
      if (backend.messages().size() == shown_before + 2) {
        next_box_seen_open = true;
        return false;
      }
      const auto [ok_x, ok_y] = ok_middle();
      for (Event e : c.input) {
        e.window = box_id();
        e.x = ok_x;
        e.y = ok_y;
        backend.push_event(e);
      }
      return true;
    };
    app.ShowException("Cannot open file a.png");
    app.ShowException("Cannot open file b.png");
    EXPECT_EQ(next_box_seen_open, c.next_box_stays_open) << c.what;
    EXPECT_EQ(backend.messages().size(), shown_before + 2) << c.what;
    EXPECT_TRUE(backend.open_boxes().empty()) << c.what;
    EXPECT_FALSE(backend.has_pending_events()) << c.what;
    if (next_box_seen_open) {
      EXPECT_EQ(ids.front(), ids.back()) << c.what << ": the next box has the first one's id";
    }
  }
}

TEST_F(MessageBoxTest, AnErrorBoxShowsTheErrorIconAndAPlainBoxDoesNot) {
  const auto has_red = [](const platform::Bitmap& b) {
    for (uint32_t p : b.pixels) {
      if (p == platform::rgb(232, 17, 35)) return true;
    }
    return false;
  };
  std::vector<bool> red;
  std::vector<platform::Bitmap> frames;
  backend.while_box_open = [&] {
    frames.push_back(backend.open_boxes().back()->frame);
    return false;
  };
  app.ShowException("Cannot open file /m/a.png");
  app.MessageBox("Init Error");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(backend.messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(has_red(frames[0]));
  EXPECT_FALSE(has_red(frames[1]));
}

TEST(MessageBoxWindow, LongMessagesWrapWithinTheBoxAndKeepEveryCharacter) {
  ui::FontLibrary fonts(testing_support::PinnedFontFile());
  const std::string long_path = "/home/reader/magazines/" + std::string(120, 'x') + "/picture.txt";
  const std::string text = "Unknown picture file extension in " + long_path +
                           " and a sentence of many short words that goes on well past one line of the box";
  ui::MessageBoxWindow box(fonts, text, platform::MessageIcon::Error);
  ASSERT_GT(box.Lines().size(), 2u);
  std::u32string joined;
  for (const auto& line : box.Lines()) {
    EXPECT_LE(fonts.Face({"Tahoma", 11}).TextWidth(line), ui::MessageBoxWindow::kMaxTextWidth);
    joined += line;
  }
  std::u32string expected;
  for (char c : text) {
    if (c != ' ') expected.push_back(static_cast<char32_t>(c));
  }
  std::erase(joined, U' ');
  EXPECT_EQ(joined, expected) << "wrapping drops no character but the spaces it breaks at";
  EXPECT_LE(box.Width(), ui::MessageBoxWindow::kMaxTextWidth + 100);
  // The OK button lies below the text, inside the box.
  EXPECT_LT(box.OkButton().bottom, box.Height());
}

TEST_F(ToolkitTest, ACloseRequestClosesTheWindowThroughItsCloseHandler) {
  int closes = 0;
  form.OnClose = [&] { ++closes; };
  send(platform::EventKind::Quit, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(form.Closed());
}

}  // namespace

// Where the loop cannot wait (a browser's page), a box cannot run a loop of
// its own: it opens, the caller goes on, and the main form's rounds give it
// the input until it is answered; a second box waits for the first.
TEST_F(MessageBoxTest, WhereTheLoopCannotWaitBoxesRunOnTheMainRoundsOneAfterTheOther) {
  backend.set_can_wait(false);
  bool keep_open = true;
  backend.while_box_open = [&] { return keep_open; };
  app.MessageBox("First");
  app.ShowException("Second");
  ASSERT_EQ(backend.messages().size(), 1u) << "the second box waits for the first";
  ASSERT_EQ(backend.open_boxes().size(), 1u);

  press(20, 20);
  release(20, 20);
  backend.push_event({.kind = EventKind::KeyDown, .key = 'A'});
  advance(300);
  EXPECT_EQ(clicks, 0) << "the open box takes the input";
  EXPECT_EQ(keys, 0);
  EXPECT_EQ(ticks, 3) << "the timers tick on";
  EXPECT_EQ(backend.frame().pixel(15 + 3, 15), platform::rgb(200, 0, 0)) << "and the window repaints";

  backend.push_event({.kind = EventKind::KeyDown, .key = kVkReturn, .window = box_id()});
  app.ProcessPending();
  ASSERT_EQ(backend.messages().size(), 2u);
  EXPECT_EQ(backend.messages()[1].text, "Second.");
  EXPECT_EQ(backend.messages()[1].icon, platform::MessageIcon::Error);
  ASSERT_EQ(backend.open_boxes().size(), 1u);

  keep_open = false;
  app.ProcessPending();
  EXPECT_TRUE(backend.open_boxes().empty());
  press(20, 20);
  release(20, 20);
  EXPECT_EQ(clicks, 1) << "with no box open the window takes input again";
}
