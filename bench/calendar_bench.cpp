// In-process benchmark of the calendar: opening it over the screen, drawing
// the box and the month, and closing it again with Esc.
#include <benchmark/benchmark.h>

#include "accessories/calendar.h"
#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "values/dates.h"

namespace {

void BM_CalendarOpenDrawClose(benchmark::State& state) {
  qm::HeadlessPlatform platform;
  qm::Console console(platform);
  const qm::PackedDate date = qm::pack_date(1996, 2, 29);
  for (auto _ : state) {
    platform.key(qm::key::kEsc);
    qm::calendar(console, date);
    benchmark::DoNotOptimize(console.screen.at(5, 11));
  }
  if (platform.pending() != 0) state.SkipWithError("the calendar left its key unread");
}
BENCHMARK(BM_CalendarOpenDrawClose)->Unit(benchmark::kMicrosecond);

}  // namespace
