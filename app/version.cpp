#include "app/version.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

void PrintVersion() {
#ifdef _WIN32
  // A windowed program's standard output goes nowhere unless redirected;
  // borrow the parent's console when there is one.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
  }
#endif
  std::printf("quorvel %s\n", kQuorvelVersion);
  std::fflush(stdout);
}
