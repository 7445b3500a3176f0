/*
 * Assembles the bytes of a four-channel module from patterns and an order list held in memory.
 * AddPattern hands out the number that SetCell and SetOrders take, SetCell packs a cell straight
 * into its file form, and Build lays down the header, the patterns and the sample data in that
 * order. The orders must be set before Build, which throws without them. Timed goes through the
 * whole sequence for a song whose length can be computed.
 */
#include "tests/support/protracker_module.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

// Where things lie in a module's header.
constexpr std::size_t kTitleOffset = 0;
constexpr std::size_t kFirstSampleOffset = 20;
constexpr std::size_t kSampleNameBytes = 22;
constexpr std::size_t kSongLengthOffset = 950;
constexpr std::size_t kRestartOffset = 951;
constexpr std::size_t kOrdersOffset = 952;
constexpr std::size_t kMostOrders = 128;
constexpr std::size_t kSignatureOffset = 1080;
constexpr std::size_t kHeaderBytes = 1084;
constexpr std::size_t kCellBytes = 4;
// 64 rows of 4 cells of 4 bytes make 1024 bytes a pattern.
constexpr std::size_t kPatternBytes = ProTrackerModule::kRows * ProTrackerModule::kChannels * kCellBytes;

constexpr uint8_t kRestartUnused = 0x7F;  // what ProTracker writes
constexpr uint8_t kFullVolume = 64;
// Must stay even, since the header counts a sample in 16-bit words: 64 bytes are written as 32.
constexpr std::size_t kSampleBytes = 64;  // one cycle of a square wave, looped
constexpr int8_t kSquareHigh = 64;
constexpr int8_t kSquareLow = -64;

// High byte first, as the module format keeps its 16-bit numbers.
void PutBigEndian16(std::vector<std::byte>& out, std::size_t at, uint16_t value) {
  out[at] = std::byte(value >> 8);
  out[at + 1] = std::byte(value & 0xFF);
}

}  // namespace

ProTrackerModule::ProTrackerModule(const std::string& title) : title_(title.substr(0, kTitleBytes)) {}

int ProTrackerModule::AddPattern() {
  // The zero bytes read as cells without note, sample or effect, so a new pattern is valid before
  // any SetCell.
  patterns_.emplace_back(kPatternBytes);
  return static_cast<int>(patterns_.size()) - 1;
}

void ProTrackerModule::SetCell(int pattern, int row, int channel, const Cell& cell) {
  // A channel of 4 would otherwise land in the next row's first cell. The pattern number is
  // checked by at() below, where a negative one turns into a huge index and throws too.
  if (row < 0 || row >= kRows || channel < 0 || channel >= kChannels) throw std::out_of_range("no such cell");
  std::vector<std::byte>& out = patterns_.at(static_cast<std::size_t>(pattern));
  const std::size_t at = (static_cast<std::size_t>(row) * kChannels + static_cast<std::size_t>(channel)) * kCellBytes;
  // The sample number is split: its high half shares a byte with the top of the period, its low
  // half one with the effect. Period 428 (0x1AC), sample 1 and effect F give 01 AC 1F, then the
  // parameter. A period has 12 bits; a larger one would run into the sample's.
  out[at] = std::byte((cell.sample & 0xF0) | (cell.period >> 8));
  out[at + 1] = std::byte(cell.period & 0xFF);
  out[at + 2] = std::byte(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F));
  out[at + 3] = std::byte(cell.param);
}

void ProTrackerModule::SetOrders(std::vector<uint8_t> orders) { orders_ = std::move(orders); }

std::vector<std::byte> ProTrackerModule::Build() const {
  if (orders_.empty() || orders_.size() > kMostOrders) throw std::logic_error("a song plays 1 to 128 patterns");
  // Patterns count from 0, so the highest order must be below their number. max_element needs the
  // check for an empty list made first.
  if (*std::max_element(orders_.begin(), orders_.end()) >= patterns_.size()) {
    throw std::logic_error("the song plays a pattern that was not added");
  }
  // Starting from zeros pads a short title and leaves the other sample slots empty.
  std::vector<std::byte> out(kHeaderBytes);
  std::memcpy(out.data() + kTitleOffset, title_.data(), title_.size());

  const std::size_t sample = kFirstSampleOffset;
  std::memcpy(out.data() + sample, "square", 6);
  const uint16_t words = kSampleBytes / 2;
  PutBigEndian16(out, sample + kSampleNameBytes, words);  // length
  out[sample + kSampleNameBytes + 3] = std::byte(kFullVolume);
  PutBigEndian16(out, sample + kSampleNameBytes + 4, 0);      // loop start
  PutBigEndian16(out, sample + kSampleNameBytes + 6, words);  // loop length: the whole sample

  out[kSongLengthOffset] = std::byte(orders_.size());
  out[kRestartOffset] = std::byte(kRestartUnused);
  for (std::size_t i = 0; i < orders_.size(); ++i) out[kOrdersOffset + i] = std::byte(orders_[i]);
  std::memcpy(out.data() + kSignatureOffset, "M.K.", 4);

  // Stored by number, not in playing order: order n finds its pattern at 1084 + n × 1024.
  for (const std::vector<std::byte>& pattern : patterns_) out.insert(out.end(), pattern.begin(), pattern.end());
  for (std::size_t i = 0; i < kSampleBytes; ++i) {
    // Samples are signed bytes: 32 of 0x40, then 32 of -64, which is stored as 0xC0.
    out.push_back(std::byte(static_cast<uint8_t>(i < kSampleBytes / 2 ? kSquareHigh : kSquareLow)));
  }
  return out;
}

// 8 rows at speed 6 and tempo 125 last 8 × 6 × 2.5 / 125 = 0.96 s. One effect sets both speed and
// tempo and only the value tells them apart, so speed must be 1 to 31 and tempo 32 to 255.
std::vector<std::byte> ProTrackerModule::Timed(const std::string& title, int rows, int speed, int tempo) {
  if (rows < 1 || rows > kRows) throw std::out_of_range("a timed song has 1 to 64 rows");
  ProTrackerModule module(title);
  const int pattern = module.AddPattern();
  module.SetCell(pattern, 0, 0,
                 {kPeriodC2, kSquareWave, kEffectSpeedOrTempo, static_cast<uint8_t>(speed)});
  // A cell holds one effect, so the tempo takes a second channel of the same row; both then hold
  // from the start.
  module.SetCell(pattern, 0, 1, {.effect = kEffectSpeedOrTempo, .param = static_cast<uint8_t>(tempo)});
  // The row with the break still plays, so it is the last one wanted. Channel 2 keeps it clear of
  // the two settings when the song has a single row.
  if (rows < kRows) module.SetCell(pattern, rows - 1, 2, {.effect = kEffectPatternBreak});
  module.SetOrders({static_cast<uint8_t>(pattern)});
  return module.Build();
}

}  // namespace testing_support
