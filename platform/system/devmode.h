#pragma once

#include <cstdint>

namespace platform {

// The display-mode record of the requests the program makes: its members and
// their meaning follow the Windows ANSI structure, 156 bytes, so that a request
// carries exactly the fields it flags.
struct DEVMODEA {
  char dmDeviceName[32] = {};
  uint16_t dmSpecVersion = 0;
  uint16_t dmDriverVersion = 0;
  uint16_t dmSize = 0;
  uint16_t dmDriverExtra = 0;
  uint32_t dmFields = 0;
  int32_t dmPositionX = 0;
  int32_t dmPositionY = 0;
  uint32_t dmDisplayOrientation = 0;
  uint32_t dmDisplayFixedOutput = 0;
  int16_t dmColor = 0;
  int16_t dmDuplex = 0;
  int16_t dmYResolution = 0;
  int16_t dmTTOption = 0;
  int16_t dmCollate = 0;
  char dmFormName[32] = {};
  uint16_t dmLogPixels = 0;
  uint32_t dmBitsPerPel = 0;
  uint32_t dmPelsWidth = 0;
  uint32_t dmPelsHeight = 0;
  uint32_t dmDisplayFlags = 0;
  uint32_t dmDisplayFrequency = 0;
  uint32_t dmICMMethod = 0;
  uint32_t dmICMIntent = 0;
  uint32_t dmMediaType = 0;
  uint32_t dmDitherType = 0;
  uint32_t dmReserved1 = 0;
  uint32_t dmReserved2 = 0;
  uint32_t dmPanningWidth = 0;
  uint32_t dmPanningHeight = 0;
};
static_assert(sizeof(DEVMODEA) == 156, "a display-mode request is 156 bytes");

inline constexpr uint32_t DM_BITSPERPEL = 0x00040000;
inline constexpr uint32_t DM_PELSWIDTH = 0x00080000;
inline constexpr uint32_t DM_PELSHEIGHT = 0x00100000;
inline constexpr uint32_t DM_DISPLAYFREQUENCY = 0x00400000;
inline constexpr uint32_t CDS_FULLSCREEN = 4;
inline constexpr int32_t DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr int32_t DISP_CHANGE_FAILED = -1;
inline constexpr int32_t DISP_CHANGE_BADMODE = -2;


}  // namespace platform
