#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// An error that ends the handler it escapes from; the application shows its
// message in the error box and carries on with the next event.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ends the program at once with an exit status, from anywhere in a handler or
// in start-up. Deliberately not an std::exception, so that no error box
// swallows it on its way out.
struct TerminateProgram {
  int exit_code = 0;
};

}  // namespace ui
