/*
 * Answers display queries and mode-change requests in the shape of the Win32 calls, translating
 * them to and from the backend's display object. Nothing is cached, so each query asks the backend
 * again. Failure shows only in the return value: 0, false or a DISP_CHANGE code.
 */
#include "platform/system/system.h"

#include <cstring>

namespace platform {

int System::GetSystemMetrics(int index) {
  DisplayMode mode = backend_.display.current_display_mode();
  if (index == SM_CXSCREEN) return mode.width;
  if (index == SM_CYSCREEN) return mode.height;
  return 0;
}

int System::GetDeviceCaps(int index) {
  if (index == VREFRESH) return backend_.display.current_display_mode().refresh_rate;
  return 0;
}

bool System::EnumDisplaySettingsA(const char* /*device_name*/, uint32_t index, DEVMODEA* mode) {
  std::vector<DisplayMode> modes = backend_.display.display_modes();
  // With three modes, indexes 0 to 2 succeed and 3 returns false, leaving the caller's record
  // untouched.
  if (mode == nullptr || index >= modes.size()) return false;
  const DisplayMode& m = modes[index];
  // Both size members belong to the caller, so they are saved before the record is cleared and put
  // back after.
  uint16_t size = mode->dmSize;
  uint16_t extra = mode->dmDriverExtra;
  *mode = DEVMODEA{};
  // Copying at most one byte less than the array keeps the last zero as terminator.
  std::strncpy(mode->dmDeviceName, "DISPLAY", sizeof mode->dmDeviceName - 1);
  mode->dmSize = size;
  mode->dmDriverExtra = extra;
  mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  mode->dmBitsPerPel = static_cast<uint32_t>(m.bits_per_pixel);
  mode->dmPelsWidth = static_cast<uint32_t>(m.width);
  mode->dmPelsHeight = static_cast<uint32_t>(m.height);
  mode->dmDisplayFrequency = static_cast<uint32_t>(m.refresh_rate);
  return true;
}

int32_t System::ChangeDisplaySettingsA(const DEVMODEA* mode, uint32_t flags) {
  if (mode == nullptr) return DISP_CHANGE_FAILED;
  // A record of another size is not one this program knows how to read.
  if (mode->dmSize != sizeof(DEVMODEA) || mode->dmDriverExtra != 0) return DISP_CHANGE_BADMODE;
  DisplayModeRequest request;
  // An unflagged member becomes nullopt, whatever number it holds: with only DM_PELSWIDTH set,
  // height, refresh rate and depth stay empty.
  const auto flagged = [&](uint32_t field, uint32_t value) {
    return (mode->dmFields & field) != 0 ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
  };
  request.width = flagged(DM_PELSWIDTH, mode->dmPelsWidth);
  request.height = flagged(DM_PELSHEIGHT, mode->dmPelsHeight);
  request.refresh_rate = flagged(DM_DISPLAYFREQUENCY, mode->dmDisplayFrequency);
  request.bits_per_pixel = flagged(DM_BITSPERPEL, mode->dmBitsPerPel);
  request.temporary = (flags & CDS_FULLSCREEN) != 0;
  return backend_.display.change_display_mode(request) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

}  // namespace platform
