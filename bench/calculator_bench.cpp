// In-process benchmarks of the calculator on the headless platform: opening
// and drawing the window (closed again at once with Esc), and one key with
// its tape line, timed over a thousand "+" keys in one opening.
#include <benchmark/benchmark.h>

#include "accessories/calculator.h"
#include "accessories/calculator_state.h"
#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

void BM_CalculatorOpenDrawClose(benchmark::State& state) {
  qm::HeadlessPlatform platform;
  qm::Console console(platform);
  qm::CalculatorState calc;
  double result = 0;
  for (auto _ : state) {
    platform.key(qm::key::kEsc);
    qm::calculator(console, calc, result);
    benchmark::DoNotOptimize(console.screen.at(1, 10));
  }
}
BENCHMARK(BM_CalculatorOpenDrawClose)->Unit(benchmark::kMicrosecond);

void BM_CalculatorKeyWithTapeLine(benchmark::State& state) {
  constexpr int kKeys = 1000;
  qm::HeadlessPlatform platform;
  qm::Console console(platform);
  qm::CalculatorState calc;
  double result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Typed one at a time: a burst beyond the 15 keys of the buffer is dropped.
    platform.key('1', 1);
    for (int i = 0; i < kKeys; ++i) platform.key('+', 1);
    platform.key(qm::key::kEsc, 1);
    state.ResumeTiming();
    qm::calculator(console, calc, result);
    benchmark::DoNotOptimize(result);
  }
  // Time per key, the opening shared among the thousand.
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kKeys,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculatorKeyWithTapeLine)->Unit(benchmark::kMillisecond);

}  // namespace
