/*
 * Checks that the local clock gives fields within calendar ranges, and that a printer path that
 * does not exist yields false for both status and output.
 */
#include "platform/posix/posix_services.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalClock, LocalTimeIsSane) {
  const qm::LocalTime t = qm::local_now();
  EXPECT_GE(t.year, 2020);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31);
  EXPECT_TRUE(t.hundredths >= 0 && t.hundredths < 100);
}

TEST(TerminalPrinter, NoDeviceIsNotReady) {
  EXPECT_FALSE(qm::printer_status("/nonexistent/lp0"));
  EXPECT_FALSE(qm::printer_put("/nonexistent/lp0", "x"));
}

}  // namespace
