#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A ProTracker module ("M.K.", 4 channels) built in memory, so that tests can
// play music of a known title and a known length without any corpus. It has
// one sample, a looped square wave, and as many 64-row patterns as the test
// adds; the song plays them in the order given.
//
// A ProTracker tick lasts 2.5 / tempo seconds and a row lasts `speed` ticks
// (the defaults are tempo 125 and speed 6); effect Fxx sets the speed below
// 0x20 and the tempo from 0x20 on, and Dxx ends the pattern after its row.
class ProTrackerModule {
 public:
  static constexpr int kRows = 64;
  static constexpr int kChannels = 4;
  static constexpr std::size_t kTitleBytes = 20;
  static constexpr uint8_t kSquareWave = 1;  // the one sample's number

  // Effects, and the Amiga periods of a few notes.
  static constexpr uint8_t kNoEffect = 0x0;
  static constexpr uint8_t kEffectPatternBreak = 0xD;
  static constexpr uint8_t kEffectNoteCut = 0xC;  // C00: volume 0
  static constexpr uint8_t kEffectSpeedOrTempo = 0xF;
  static constexpr uint16_t kPeriodC2 = 428;
  static constexpr uint16_t kPeriodG2 = 285;
  static constexpr uint16_t kPeriodC3 = 214;

  struct Cell {
    uint16_t period = 0;  // 0: no note
    uint8_t sample = 0;   // 0: keep the channel's sample
    uint8_t effect = kNoEffect;
    uint8_t param = 0;
  };

  // `title` is cut to the 20 bytes a module holds.
  explicit ProTrackerModule(const std::string& title);

  // A new empty pattern; returns its number.
  int AddPattern();
  void SetCell(int pattern, int row, int channel, const Cell& cell);
  // The song: the patterns in the order they play (at least one).
  void SetOrders(std::vector<uint8_t> orders);

  std::vector<std::byte> Build() const;

  // A song of `rows` rows (1 to 64) at `speed` ticks a row and tempo
  // `tempo`, with a note on the first row: it lasts rows × speed × 2.5 / tempo
  // seconds.
  static std::vector<std::byte> Timed(const std::string& title, int rows, int speed, int tempo);

 private:
  std::string title_;
  std::vector<std::vector<std::byte>> patterns_;
  std::vector<uint8_t> orders_;
};

}  // namespace testing_support
