// In-process benchmarks of the calculator on the headless platform: opening
// and drawing the window (closed again at once with Esc), and one key with
// its tape line, timed over a thousand "+" keys in one opening.
#include <benchmark/benchmark.h>

#include <chrono>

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

// Time per key: the time of an opening with a thousand keys, divided among
// them (the opening and the closing shared by the thousand). The count of
// openings is fixed: the benchmark library would otherwise run openings until
// the time per key added up to its half second.
void BM_CalculatorKeyWithTapeLine(benchmark::State& state) {
  constexpr int kKeys = 1000;
  qm::HeadlessPlatform platform;
  qm::Console console(platform);
  qm::CalculatorState calc;
  double result = 0;
  for (auto _ : state) {
    // Typed one at a time: a burst beyond the 15 keys of the buffer is dropped.
    platform.key('1', 1);
    for (int i = 0; i < kKeys; ++i) platform.key('+', 1);
    platform.key(qm::key::kEsc, 1);
    const auto start = std::chrono::steady_clock::now();
    qm::calculator(console, calc, result);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count() / kKeys);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CalculatorKeyWithTapeLine)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
