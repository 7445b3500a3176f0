#include "platform/system/system.h"

#include <cstring>

namespace platform {

int System::GetSystemMetrics(int index) {
  DisplayMode mode = backend_.current_display_mode();
  if (index == SM_CXSCREEN) return mode.width;
  if (index == SM_CYSCREEN) return mode.height;
  return 0;
}

int System::GetDeviceCaps(int index) {
  if (index == VREFRESH) return backend_.current_display_mode().refresh_rate;
  return 0;
}

bool System::EnumDisplaySettingsA(const char* /*device_name*/, uint32_t index, DEVMODEA* mode) {
  std::vector<DisplayMode> modes = backend_.display_modes();
  if (mode == nullptr || index >= modes.size()) return false;
  const DisplayMode& m = modes[index];
  uint16_t size = mode->dmSize;
  uint16_t extra = mode->dmDriverExtra;
  *mode = DEVMODEA{};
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
  return backend_.change_display_mode(*mode, flags) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
}

}  // namespace platform
