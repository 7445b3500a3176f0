// The Windows display-mode record as System reads it for the backends: only
// the flagged members are asked for, and a record of another layout is refused.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/system/system.h"

namespace {

// Fills in every member whatever `fields` flags, so that code reading an unflagged one would pick
// up a plausible 60 or 16 and be caught. dmSize must be the record's true size, or System refuses
// it.
platform::DEVMODEA Record(uint32_t fields) {
  platform::DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = fields;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  mode.dmDisplayFrequency = 60;
  mode.dmBitsPerPel = 16;
  return mode;
}

TEST(DisplaySettings, OnlyTheFlaggedMembersAreAskedFor) {
  platform::HeadlessBackend backend;
  platform::System system(backend);
  const platform::DEVMODEA size_only = Record(platform::DM_PELSWIDTH | platform::DM_PELSHEIGHT);
  EXPECT_EQ(system.ChangeDisplaySettingsA(&size_only, 0), platform::DISP_CHANGE_SUCCESSFUL);
  const platform::DEVMODEA everything = Record(platform::DM_PELSWIDTH | platform::DM_PELSHEIGHT |
                                               platform::DM_DISPLAYFREQUENCY | platform::DM_BITSPERPEL);
  // CDS_FULLSCREEN is what makes the request temporary; the first call passes 0 and must not be.
  system.ChangeDisplaySettingsA(&everything, platform::CDS_FULLSCREEN);

  ASSERT_EQ(backend.display_requests().size(), 2u);
  const platform::DisplayModeRequest& first = backend.display_requests()[0];
  EXPECT_EQ(first.width, 800);
  EXPECT_EQ(first.height, 600);
  // The record holds 60 and 16 here, but without their flags they must arrive as not asked for.
  EXPECT_FALSE(first.refresh_rate);
  EXPECT_FALSE(first.bits_per_pixel);
  EXPECT_FALSE(first.temporary);
  const platform::DisplayModeRequest& second = backend.display_requests()[1];
  EXPECT_EQ(second.refresh_rate, 60);
  EXPECT_EQ(second.bits_per_pixel, 16);
  EXPECT_TRUE(second.temporary);
}

TEST(DisplaySettings, ARecordOfAnotherLayoutIsRefusedAndNotPassedOn) {
  platform::HeadlessBackend backend;
  platform::System system(backend);
  platform::DEVMODEA short_record = Record(platform::DM_PELSWIDTH);
  // Only the size is wrong; the flag and the width are valid, so the refusal comes from the size
  // alone.
  short_record.dmSize = 148;
  platform::DEVMODEA with_driver_bytes = Record(platform::DM_PELSWIDTH);
  // dmDriverExtra counts the driver's private bytes after the record. dmSize is right here, so
  // this is a check of its own.
  with_driver_bytes.dmDriverExtra = 4;
  EXPECT_EQ(system.ChangeDisplaySettingsA(&short_record, 0), platform::DISP_CHANGE_BADMODE);
  EXPECT_EQ(system.ChangeDisplaySettingsA(&with_driver_bytes, 0), platform::DISP_CHANGE_BADMODE);
  // A missing record is told apart from a malformed one by its result code.
  EXPECT_EQ(system.ChangeDisplaySettingsA(nullptr, 0), platform::DISP_CHANGE_FAILED);
  EXPECT_TRUE(backend.display_requests().empty());
}

}  // namespace
