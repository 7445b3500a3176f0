// Runs the reader on the headless backend in a magazine folder, plays a short
// script of user actions, and writes what the window shows as a PNG. The
// README's picture of the reader is made with it.
//
//   quorvel_screenshot <magazine folder> <out.png> [move:X,Y] [click:X,Y] [press:X,Y] [release:X,Y]
//                      [key:CODE] [wheel:DELTA] [wait:MS] ...
// (press and release are the left button's, for drags.)
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_backend.h"
#include "tools/common/png_writer.h"

namespace {

void Send(platform::HeadlessBackend& backend, Program& program, const platform::Event& event) {
  backend.push_event(event);
  program.App().ProcessPending();
}

void Wait(platform::HeadlessBackend& backend, Program& program, uint32_t ms) {
  program.App().RunVirtualTime(ms, [&](uint32_t step) { backend.advance_clock(step); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s <magazine folder> <out.png> "
                 "[move:X,Y|click:X,Y|press:X,Y|release:X,Y|key:CODE|wheel:DELTA|wait:MS]...\n",
                 argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder.push_back('/');
  platform::HeadlessBackend backend;
  Program program(backend, folder);
  if (!program.Start()) return 1;
  for (int i = 3; i < argc; ++i) {
    int x = 0, y = 0;
    unsigned ms = 0;
    if (std::sscanf(argv[i], "move:%d,%d", &x, &y) == 2) {
      Send(backend, program, {.kind = platform::EventKind::MouseMove, .x = x, .y = y});
    } else if (std::sscanf(argv[i], "click:%d,%d", &x, &y) == 2) {
      Send(backend, program, {.kind = platform::EventKind::MouseMove, .x = x, .y = y});
      Send(backend, program, {.kind = platform::EventKind::MouseDown, .x = x, .y = y});
      Send(backend, program, {.kind = platform::EventKind::MouseUp, .x = x, .y = y});
    } else if (std::sscanf(argv[i], "press:%d,%d", &x, &y) == 2) {
      Send(backend, program, {.kind = platform::EventKind::MouseMove, .x = x, .y = y});
      Send(backend, program, {.kind = platform::EventKind::MouseDown, .x = x, .y = y});
    } else if (std::sscanf(argv[i], "release:%d,%d", &x, &y) == 2) {
      Send(backend, program, {.kind = platform::EventKind::MouseMove, .x = x, .y = y});
      Send(backend, program, {.kind = platform::EventKind::MouseUp, .x = x, .y = y});
    } else if (std::sscanf(argv[i], "key:%d", &x) == 1) {
      Send(backend, program, {.kind = platform::EventKind::KeyDown, .key = x});
      Send(backend, program, {.kind = platform::EventKind::KeyUp, .key = x});
    } else if (std::sscanf(argv[i], "wheel:%d", &x) == 1) {
      Send(backend, program, {.kind = platform::EventKind::Wheel, .wheel_delta = x});
    } else if (std::sscanf(argv[i], "wait:%u", &ms) == 1) {
      Wait(backend, program, ms);
    } else {
      std::fprintf(stderr, "unknown action %s\n", argv[i]);
      return 2;
    }
  }
  program.App().Present();
  for (const auto& m : backend.messages()) std::fprintf(stderr, "message box: %s\n", m.text.c_str());
  if (!tools::WritePng(argv[2], backend.frame())) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
