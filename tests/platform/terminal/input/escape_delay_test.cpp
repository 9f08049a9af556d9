/*
 * Checks how a delay setting's text becomes milliseconds: plain digits give their value, held to
 * kMaxEscapeDelay, while unset, empty or otherwise malformed text falls back to kEscapeDelay.
 */
#include "platform/terminal/input/escape_delay.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalEscapeDelay, EscdelayInMilliseconds) {
  struct Case {
    const char* value;
    int64_t milliseconds;
  };
  // An explicit 0 stays 0 rather than counting as unset; 2000 passes unchanged and 2001 is already
  // capped.
  const Case cases[] = {
      {nullptr, qm::kEscapeDelay},
      {"", qm::kEscapeDelay},
      {"100", 100},
      {"0", 0},
      {"007", 7},
      {"2000", 2000},
      {"2001", qm::kMaxEscapeDelay},
      {"99999999999999999999999999", qm::kMaxEscapeDelay},  // no overflow
      {"-5", qm::kEscapeDelay},
      {"+5", qm::kEscapeDelay},
      {" 50", qm::kEscapeDelay},
      {"50ms", qm::kEscapeDelay},
      {"1.5", qm::kEscapeDelay},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::escape_delay(c.value), c.milliseconds) << (c.value ? c.value : "unset");
}

}  // namespace
