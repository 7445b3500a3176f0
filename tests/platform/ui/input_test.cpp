#include <string>
#include <vector>

#include "tests/platform/ui/toolkit_fixture.h"

namespace {

using platform::MouseButton;

// Records every mouse event a control receives as "name:event:x,y".
struct Recorder {
  std::vector<std::string> log;
  void attach(ui::Control* c) {
    std::string n = c->Name();
    c->OnMouseDown = [this, n](MouseButton b, int x, int y) {
      log.push_back(n + ":down" + (b == MouseButton::Right ? "R" : "") + ":" + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, n](MouseButton b, int x, int y) {
      log.push_back(n + ":up" + (b == MouseButton::Right ? "R" : "") + ":" + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseMove = [this, n](int x, int y) { log.push_back(n + ":move:" + std::to_string(x) + "," + std::to_string(y)); };
    c->OnClick = [this, n] { log.push_back(n + ":click"); };
  }
};

class InputTest : public ToolkitTest {
 protected:
  InputTest() {
    a = form.AddImage("A");
    a->SetBounds(10, 10, 50, 50);
    b = form.AddImage("B");  // created later: above A where they overlap
    b->SetBounds(40, 40, 50, 50);
    panel = form.AddPanel("P");  // created before C, yet above every image and label
    panel->SetBounds(100, 0, 60, 60);
    child = form.AddImage("Child", panel);
    child->SetBounds(10, 10, 20, 20);
    c = form.AddLabel("C");
    c->SetCaption("label");
    c->SetBounds(110, 50, 80, 40);
    for (ui::Control* control : {static_cast<ui::Control*>(a), static_cast<ui::Control*>(b),
                                 static_cast<ui::Control*>(panel), static_cast<ui::Control*>(child),
                                 static_cast<ui::Control*>(c)}) {
      rec.attach(control);
    }
  }
  ui::Image* a;
  ui::Image* b;
  ui::Panel* panel;
  ui::Image* child;
  ui::Label* c;
  Recorder rec;
};

TEST_F(InputTest, TopmostShowingControlGetsThePointer) {
  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {15, 15, "A"},       // only A
      {45, 45, "B"},       // A and B overlap: the later one is on top
      {85, 85, "B"},       // an image without a picture still takes the pointer
      {115, 15, "Child"},  // inside the panel, over its child
      {105, 5, "P"},       // inside the panel, beside its child
      {115, 55, "P"},      // the panel lies above the later label
      {170, 70, "C"},      // the label outside the panel
      {95, 95, ""},        // nothing: the form itself takes no mouse events
  };
  for (const Case& k : cases) {
    ui::Control* hit = form.ControlAt(k.x, k.y);
    EXPECT_EQ(hit ? hit->Name() : "", k.expected) << k.x << "," << k.y;
  }
}

TEST_F(InputTest, HiddenControlsReceiveNothing) {
  b->Hide();
  EXPECT_EQ(form.ControlAt(45, 45)->Name(), "A");
  panel->Hide();
  EXPECT_EQ(form.ControlAt(115, 15), nullptr);
  EXPECT_EQ(form.ControlAt(115, 55)->Name(), "C");
  panel->Show();
  child->Hide();
  EXPECT_EQ(form.ControlAt(115, 15)->Name(), "P");
}

TEST_F(InputTest, LeftPressCapturesUntilRelease) {
  press(15, 15);
  move(150, 90);   // over the label, but A holds the pointer
  move(-5, 200);   // beyond the window
  release(180, 80);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A:down:5,5", "A:move:140,80", "A:move:-15,190", "A:up:170,70"}));
}

TEST_F(InputTest, OtherButtonsCaptureNothing) {
  press(15, 15, MouseButton::Right);
  release(45, 45, MouseButton::Right);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A:downR:5,5", "B:upR:5,5"}));
}

TEST_F(InputTest, ClickIsLeftPressAndReleaseOnTheSameControl) {
  press(15, 15);
  release(20, 20);
  press(15, 15);
  release(170, 70);  // released elsewhere: no click
  press(15, 15, MouseButton::Right);
  release(15, 15, MouseButton::Right);  // not the left button: no click
  std::vector<std::string> clicks;
  for (const std::string& entry : rec.log) {
    if (entry.find("click") != std::string::npos) clicks.push_back(entry);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"A:click"}));
}

TEST_F(InputTest, MovesAreRelativeToTheControlUnderThePointer) {
  move(12, 13);
  move(120, 25);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A:move:2,3", "Child:move:10,15"}));
}

TEST_F(InputTest, WheelNotchesOf120CarryTheRest) {
  std::string calls;
  form.OnMouseWheelUp = [&] { calls += "U"; };
  form.OnMouseWheelDown = [&] { calls += "D"; };
  struct Step {
    int delta;
    const char* after;
  } steps[] = {{60, ""}, {60, "U"}, {240, "UUU"}, {-50, "UUU"}, {-70, "UUUD"}, {-130, "UUUDD"}, {10, "UUUDD"}};
  for (const Step& s : steps) {
    platform::Event e;
    e.kind = platform::EventKind::Wheel;
    e.wheel_delta = s.delta;
    backend.push_event(e);
    app.ProcessPending();
    EXPECT_EQ(calls, s.after) << "after a delta of " << s.delta;
  }
}

TEST_F(InputTest, KeysGoToTheFormAsVirtualKeyCodes) {
  std::vector<int> downs, ups;
  form.OnKeyDown = [&](int k) { downs.push_back(k); };
  form.OnKeyUp = [&](int k) { ups.push_back(k); };
  for (auto [kind, key] : {std::pair{platform::EventKind::KeyDown, 40}, {platform::EventKind::KeyDown, 40},
                           {platform::EventKind::KeyUp, 40}}) {
    platform::Event e;
    e.kind = kind;
    e.key = key;
    backend.push_event(e);
  }
  app.ProcessPending();
  EXPECT_EQ(downs, (std::vector<int>{40, 40}));  // an auto-repeat is another key-down
  EXPECT_EQ(ups, (std::vector<int>{40}));
}

}  // namespace
