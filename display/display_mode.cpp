#include "display/display_mode.h"

#include "skin/skin_size.h"

namespace display {

namespace {
// The size of the request record, which also says that no driver bytes follow.
constexpr uint16_t kRequestSize = 156;

// A reader shown on the desktop's own mode (scaled full screen, or in a
// window) asks for no mode at all, neither when shown nor when closed.
bool SwitchesTheDisplay(platform::System& system) {
  return system.backend().window.screen_mode() == platform::ScreenMode::Switched;
}
}  // namespace

void SetDisplayMode(platform::System& system, int32_t width, int32_t height, int32_t refreshRate) {
  platform::DEVMODEA mode{};
  mode.dmSize = kRequestSize;
  mode.dmDriverExtra = 0;
  // Mode 0 is only a template: the first of the device's modes, not the current one.
  system.EnumDisplaySettingsA(nullptr, 0, &mode);
  mode.dmSize = kRequestSize;
  mode.dmPelsWidth = static_cast<uint32_t>(width);
  mode.dmPelsHeight = static_cast<uint32_t>(height);
  mode.dmDisplayFrequency = static_cast<uint32_t>(refreshRate);
  mode.dmFields = platform::DM_PELSWIDTH | platform::DM_PELSHEIGHT | platform::DM_DISPLAYFREQUENCY;
  system.ChangeDisplaySettingsA(&mode, platform::CDS_FULLSCREEN);
}

void SavedDisplayMode::SaveAndSwitch(platform::System& system) {
  SavedScreenWidth = system.GetSystemMetrics(platform::SM_CXSCREEN);
  SavedScreenHeight = system.GetSystemMetrics(platform::SM_CYSCREEN);
  SavedRefreshRate = system.GetDeviceCaps(platform::VREFRESH);
  if (SwitchesTheDisplay(system)) SetDisplayMode(system, skin::kWidth, skin::kHeight, SavedRefreshRate);
}

void SavedDisplayMode::Restore(platform::System& system) {
  if (SwitchesTheDisplay(system)) SetDisplayMode(system, SavedScreenWidth, SavedScreenHeight, SavedRefreshRate);
}

}  // namespace display
