// The baseline of the frame benchmarks: one copy of the 1024 × 768 frame's
// pixels, the least any way of showing a new frame costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void BM_FrameCopy(benchmark::State& state) {
  std::vector<uint32_t> from(kWidth * kHeight, 0xFF102030u), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = kWidth * kHeight;
}

BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
