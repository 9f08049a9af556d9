/*
 * Checks that the headless platform replaces time, input and devices with values a test can set
 * and compare. Waits and tones advance a virtual clock, and scripted keys fall due on it. Tones,
 * bells, commands and printed text are recorded in fields.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "console/console.h"

namespace {

TEST(Headless, VirtualClockJumpsOverWaitsAndCrossesMidnight) {
  qm::HeadlessPlatform p;
  p.set_now(qm::LocalTime{1999, 12, 31, 23, 59, 58, 50});
  qm::Console c(p);
  // No input: a wait of 60 seconds passes at once on the virtual clock.
  EXPECT_EQ(c.wait_key_for(60), 0);
  const qm::LocalTime t = p.clock_now();
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 58);
  EXPECT_EQ(c.today(), qm::pack_date(2000, 1, 1));
}

TEST(Headless, ScriptedKeysArriveAfterTheirDelays) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  p.key('a', 5000);
  EXPECT_EQ(c.wait_key_for(3), 0) << "not yet: due after 5 seconds";
  // The first wait uses 3000 ms and this one ends at 5000, a second short of its own limit.
  EXPECT_EQ(c.wait_key_for(3), 'a') << "two more seconds of waiting bring it";
  EXPECT_EQ(p.virtual_milliseconds(), 5000);
  EXPECT_THROW(c.wait_key(), qm::ScriptExhausted) << "an endless wait with nothing left";
}

TEST(Headless, RecordsWhatTheProgramSendsOut) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  c.tone(1550, 9);
  c.tone(20, 9);  // 1 to 36 Hz return at once
  c.tone(0, 5);   // a silent pause still passes
  ASSERT_EQ(p.tones.size(), 2u);
  EXPECT_EQ(p.tones[0].hz, 1550);
  // Lengths count in hundredths of a second: 90 ms for the first tone plus 50 for the pause, and
  // nothing for the 20 Hz one.
  EXPECT_EQ(p.virtual_milliseconds(), 140);
  c.screen.write("\x07");
  c.present();
  EXPECT_EQ(p.bells, 1);
  p.env = {{"PATH", "/bin"}};
  // The name is found whatever its case.
  EXPECT_EQ(c.environment("path"), "/bin");
  c.run_program("vi 'x y'");
  EXPECT_EQ(p.commands, std::vector<std::string>{"vi 'x y'"});
  EXPECT_FALSE(c.printer_write("tape"));
  p.printer_is_ready = true;
  EXPECT_TRUE(c.printer_ready());
  EXPECT_TRUE(c.printer_write("tape"));
  EXPECT_EQ(p.printed, "tape");
}

}  // namespace

namespace {

TEST(Headless, SettingTheClockNeverMovesTheSteadyClockBack) {
  qm::HeadlessPlatform p;
  p.set_now(qm::LocalTime{1993, 3, 3, 10, 0, 0, 50});
  qm::Console c(p);
  c.wait_key_for(1);
  const int64_t before = p.virtual_milliseconds();
  p.set_time(9, 0, 0);
  EXPECT_EQ(p.virtual_milliseconds(), before);
  EXPECT_EQ(p.clock_now().hour, 9);
  // Setting the time also clears the 50 hundredths, so two more seconds land on second 2.
  EXPECT_EQ(p.clock_now().hundredths, 0);
  c.wait_key_for(2);
  EXPECT_EQ(p.clock_now().second, 2);
}

}  // namespace
