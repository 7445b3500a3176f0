/*
 * Builds a four-channel MOD file in memory, so that the audio tests need no music file on disk.
 * Build sizes one zeroed buffer for header, pattern and sample data, then fills it in place at
 * fixed offsets; whatever it leaves unwritten stays zero, which reads as empty cells and unused
 * samples. PutCell and PutBigEndian16 overwrite bytes and never grow the buffer, so it must have
 * its full size before they run.
 */
#include "tiny_module.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace quorvel_test {

namespace {

constexpr std::size_t kTitleOffset = 0;
constexpr std::size_t kTitleBytes = 20;
constexpr std::size_t kFirstSampleOffset = 20;
constexpr std::size_t kSampleHeaderBytes = 30;
constexpr std::size_t kSampleNameBytes = 22;
constexpr std::size_t kSongLengthOffset = 950;
constexpr std::size_t kRestartOffset = 951;
constexpr std::size_t kOrdersOffset = 952;
constexpr std::size_t kSignatureOffset = 1080;
constexpr std::size_t kHeaderBytes = 1084;
constexpr int kChannels = 4;
constexpr std::size_t kCellBytes = 4;
constexpr std::size_t kPatternBytes = TinyModule::kRows * kChannels * kCellBytes;

constexpr uint8_t kRestartUnused = 0x7F;  // what ProTracker writes
constexpr uint8_t kFullVolume = 64;
constexpr std::size_t kSampleBytes = 64;  // one looped square wave
constexpr int8_t kSquareHigh = 64;
constexpr int8_t kSquareLow = -64;

constexpr uint8_t kSample = 1;
constexpr uint8_t kEffectNone = 0x0;
constexpr uint8_t kEffectNoteCut = 0xC;  // C00: volume 0
constexpr uint8_t kEffectSpeed = 0xF;
// Amiga periods.
constexpr uint16_t kPeriodC2 = 428;
// Pitch rises as the period falls: halving 428 to 214 gives an octave, and 428 / 285 is about 3:2,
// a fifth.
constexpr uint16_t kPeriodG2 = 285;
constexpr uint16_t kPeriodC3 = 214;

void PutBigEndian16(std::vector<std::byte>& out, std::size_t at, uint16_t value) {
  out[at] = std::byte(value >> 8);
  out[at + 1] = std::byte(value & 0xFF);
}

// The sample number is split over two bytes: its high four bits sit above the period's top bits,
// its low four above the effect. Period 428 (0x1AC) with sample 1 and effect 0xF gives 01 AC 1F,
// then the parameter. Periods must fit in 12 bits and effects in four, or they spill into the
// sample number.
void PutCell(std::vector<std::byte>& out, int row, int channel, uint16_t period, uint8_t sample, uint8_t effect,
             uint8_t param) {
  const std::size_t at = kHeaderBytes + (static_cast<std::size_t>(row) * kChannels + channel) * kCellBytes;
  out[at] = std::byte((sample & 0xF0) | (period >> 8));
  out[at + 1] = std::byte(period & 0xFF);
  out[at + 2] = std::byte(((sample & 0x0F) << 4) | effect);
  out[at + 3] = std::byte(param);
}

}  // namespace

std::vector<std::byte> TinyModule::Build() {
  std::vector<std::byte> out(kHeaderBytes + kPatternBytes + kSampleBytes);
  std::memcpy(out.data() + kTitleOffset, kTitle, std::strlen(kTitle));
  static_assert(std::char_traits<char>::length(kTitle) <= kTitleBytes);

  const std::size_t sample = kFirstSampleOffset;
  std::memcpy(out.data() + sample, "square", 6);
  const uint16_t words = kSampleBytes / 2;
  // The format counts lengths in 16-bit words, so 64 bytes are stored as 32.
  PutBigEndian16(out, sample + kSampleNameBytes, words);  // length
  out[sample + kSampleNameBytes + 3] = std::byte(kFullVolume);
  PutBigEndian16(out, sample + kSampleNameBytes + 4, 0);      // loop start
  PutBigEndian16(out, sample + kSampleNameBytes + 6, words);  // loop length: the whole sample

  out[kSongLengthOffset] = std::byte(1);
  out[kRestartOffset] = std::byte(kRestartUnused);
  out[kOrdersOffset] = std::byte(0);  // the one pattern
  std::memcpy(out.data() + kSignatureOffset, "M.K.", 4);

  PutCell(out, 0, 0, kPeriodC2, kSample, kEffectSpeed, TinyModule::kTicksPerRow);
  PutCell(out, 8, 1, kPeriodG2, kSample, kEffectNone, 0);
  PutCell(out, 20, 2, kPeriodC3, kSample, kEffectNone, 0);
  // The looped sample sounds until something stops it; period 0 and sample 0 start no new note
  // here.
  PutCell(out, 32, 0, 0, 0, kEffectNoteCut, 0);
  PutCell(out, 40, 3, kPeriodC2, kSample, kEffectNone, 0);
  PutCell(out, 48, 1, 0, 0, kEffectNoteCut, 0);

  const std::size_t data = kHeaderBytes + kPatternBytes;
  for (std::size_t i = 0; i < kSampleBytes; ++i) {
    out[data + i] = std::byte(static_cast<uint8_t>(i < kSampleBytes / 2 ? kSquareHigh : kSquareLow));
  }
  return out;
}

}  // namespace quorvel_test
