/*
 * Composes one fixed tune with ProTrackerModule, starting a note on each of the four channels.
 */
#include "tests/support/tiny_module.h"

#include "tests/support/protracker_module.h"

namespace quorvel_test {

std::vector<std::byte> TinyModule::Build() {
  using testing_support::ProTrackerModule;
  constexpr uint8_t kSample = ProTrackerModule::kSquareWave;
  constexpr uint8_t kNoteCut = ProTrackerModule::kEffectNoteCut;

  ProTrackerModule module(kTitle);
  const int pattern = module.AddPattern();
  // Only the speed is set here; the length in kSeconds relies on the default tempo of 125.
  module.SetCell(pattern, 0, 0,
                 {ProTrackerModule::kPeriodC2, kSample, ProTrackerModule::kEffectSpeedOrTempo, kTicksPerRow});
  module.SetCell(pattern, 8, 1, {ProTrackerModule::kPeriodG2, kSample});
  module.SetCell(pattern, 20, 2, {ProTrackerModule::kPeriodC3, kSample});
  // No period and no sample, so no new note starts. Channels 0 and 1 are cut, while the looped
  // notes on 2 and 3 sound to the end.
  module.SetCell(pattern, 32, 0, {.effect = kNoteCut});
  module.SetCell(pattern, 40, 3, {ProTrackerModule::kPeriodC2, kSample});
  module.SetCell(pattern, 48, 1, {.effect = kNoteCut});
  module.SetOrders({static_cast<uint8_t>(pattern)});
  return module.Build();
}

}  // namespace quorvel_test
