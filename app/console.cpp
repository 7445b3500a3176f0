#include "app/console.h"

#ifdef _WIN32
#include <windows.h>
#endif

void WriteToConsole(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
  // A windowed program's standard streams go nowhere unless redirected;
  // borrow the parent's console when there is one.
  const DWORD handle = stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  if (GetFileType(GetStdHandle(handle)) == FILE_TYPE_UNKNOWN && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stream);
  }
#endif
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}
