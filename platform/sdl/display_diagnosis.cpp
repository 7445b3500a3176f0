#include "platform/sdl/display_diagnosis.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef QUORVEL_X11
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

#ifdef QUORVEL_X11
// SDL's X11 driver only says that it is "not available"; connecting once
// ourselves tells why.
std::string WhyTheXDisplayFails(const char* display) {
  errno = 0;
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  const int saved_errno = errno;
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  switch (error) {
    case 0:
      return "the X server answers, but SDL's X11 video driver could not use it";
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "that is not a valid display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    case XCB_CONN_ERROR:
      // Failing to reach the socket leaves errno saying why; a server that
      // answered and then turned the client away leaves something else.
      if (saved_errno == ECONNREFUSED || saved_errno == ENOENT || saved_errno == ETIMEDOUT ||
          saved_errno == EHOSTUNREACH || saved_errno == ENETUNREACH || saved_errno == EACCES) {
        return std::string("no X server can be reached there: ") + std::strerror(saved_errno);
      }
      return "the X server refused the connection; this user may not be allowed to use it, see XAUTHORITY";
    default:
      return "the X server closed the connection (error " + std::to_string(error) + ")";
  }
}
#endif

}  // namespace

std::string DescribeMissingDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') {
      return std::string("cannot open the Wayland display \"") + wayland + "\"";
    }
    return "no display is set (DISPLAY is empty)";
  }
#ifdef QUORVEL_X11
  return std::string("cannot open the display \"") + display + "\" (" + WhyTheXDisplayFails(display) + ")";
#else
  return std::string("cannot open the display \"") + display + "\"";
#endif
}

}  // namespace platform
