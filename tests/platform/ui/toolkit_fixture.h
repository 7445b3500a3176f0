/*
 * Gives tests a running application with one form, where both input and time move only when the
 * test moves them. An input helper queues one event on the backend and has the application work it
 * off before returning, so the test can check the outcome on the next line.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/test_program.h"

// A bare form of 200 x 100 on the headless backend, shown, with the pinned
// font, for testing the toolkit without the reader's own window.
class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest()
      : app(backend, std::make_unique<ui::FontLibrary>(testing_support::PinnedFontFile())), form(app) {
    // Set before anything can start a timer: a 100 ms timer switched on in a test's first step is
    // due at 5100.
    backend.set_tick_count(5000);
    app.SetTitle("Title");
    app.SetMainForm(&form);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.SetColor(platform::rgb(0, 0, 255));
    form.ShowWindow();
  }

  void send(platform::EventKind kind, int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
    backend.push_event({.kind = kind, .x = x, .y = y, .button = button});
    app.ProcessPending();
  }
  void press(int x, int y, platform::MouseButton b = platform::MouseButton::Left) {
    send(platform::EventKind::MouseDown, x, y, b);
  }
  void release(int x, int y, platform::MouseButton b = platform::MouseButton::Left) {
    send(platform::EventKind::MouseUp, x, y, b);
  }
  void move(int x, int y) { send(platform::EventKind::MouseMove, x, y); }
  void advance(uint32_t ms) {
    app.RunVirtualTime(ms, [this](uint32_t step) { backend.advance_clock(step); });
  }

  // Order matters: the application is built on the backend and the form on the application, and
  // they are destroyed in reverse.
  platform::HeadlessBackend backend;
  ui::Application app;
  ui::Form form;
};
