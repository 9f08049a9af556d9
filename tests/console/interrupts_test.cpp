/*
 * Sends DOS date, time and mouse calls through the software interrupt service and checks the
 * registers that come back. Each call starts from fresh registers, so what carries over between
 * calls, such as the date set, the mouse limits and the motion count, lives in the platform or the
 * console. The steps within a test therefore depend on their order.
 */
#include "console/interrupts.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

using qm::Registers;

struct Dos {
  qm::HeadlessPlatform p;
  // Must stay below p: members are built in the order they are declared, and the console is
  // constructed from the platform.
  qm::Console c{p};
  Registers call(int number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    qm::software_interrupt(c, number, r);
    return r;
  }
};

TEST(ConsoleInterrupts, DateAndTime) {
  Dos d;
  d.p.set_now(qm::LocalTime{1993, 3, 3, 10, 20, 30, 40});
  Registers r = d.call(0x21, 0x2A00);
  EXPECT_EQ(r.cx, 1993);
  EXPECT_EQ(r.dx, 0x0303);
  EXPECT_EQ(r.al(), 3) << "a Wednesday";
  r = d.call(0x21, 0x2C00);
  EXPECT_EQ(r.cx, (10 << 8) | 20);
  EXPECT_EQ(r.dx >> 8, 30);

  struct Case {
    uint16_t ax, cx, dx;
    uint8_t al;
  };
  // Dates pass the month and day as the two bytes of dx: 0x021E is 30 February, refused, while
  // 0x021D is the 29th, accepted in the leap year 1996. Times pass hour and minute in cx: 0x1900
  // is hour 25 and 0x0A3C is 10:60, both refused.
  const Case cases[] = {
      {0x2B00, 2050, 0x0101, 0x00},   {0x2B00, 1979, 0x0C1F, 0xFF},   {0x2B00, 2100, 0x0101, 0xFF},
      {0x2B00, 1993, 0x021E, 0xFF},   {0x2B00, 1996, 0x021D, 0x00},   {0x2B00, 2000, 0x0D01, 0xFF},
      {0x2D00, 0x1700, 0x3B00, 0x00}, {0x2D00, 0x1900, 0x0000, 0xFF}, {0x2D00, 0x0A3C, 0, 0xFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.call(0x21, c.ax, 0, c.cx, c.dx).al(), c.al) << std::hex << c.ax << " " << c.cx;
  }
  EXPECT_EQ(d.p.clock_now().year, 1996) << "the last accepted date";
  EXPECT_EQ(d.p.clock_now().hour, 23);

  d.p.clock_answer = qm::ClockSet::NotPermitted;
  EXPECT_EQ(d.call(0x21, 0x2B00, 0, 1999, 0x0C1F).al(), 0xFF);
  EXPECT_EQ(d.c.clock_answer, qm::ClockSet::NotPermitted);
}

TEST(ConsoleInterrupts, MouseDriver) {
  Dos none;
  EXPECT_EQ(none.call(0x33, 0).ax, 0) << "no driver";

  Dos d;
  d.p.has_mouse = true;
  EXPECT_EQ(d.call(0x33, 0).ax, 0xFFFF);
  d.call(0x33, 8, 0, 5 * 8, 9 * 8);    // rows 5 to 9
  d.call(0x33, 7, 0, 10 * 8, 30 * 8);  // columns 10 to 30
  d.call(0x33, 4, 0, 12 * 8, 7 * 8);
  Registers r = d.call(0x33, 3);
  EXPECT_EQ(r.dx / 8, 7);
  EXPECT_EQ(r.cx / 8, 12);
  // Reading the motion also resets it, so the count checked below starts here.
  d.call(0x33, 0x0B);
  // The pointer moves down three rows, to two rows past the bottom limit:
  // the position stays at the limit and the motion counts every unit.
  d.p.mouse(7, 12, 0);
  d.p.mouse(10, 12, 1);
  d.p.mouse(11, 12, 1);
  r = d.call(0x33, 3);
  EXPECT_EQ(r.dx / 8, 9);
  EXPECT_EQ(r.bx, 1);
  // From row 7 to row 11 is 4 rows of 8 units, 32, although the position stopped at row 9.
  EXPECT_EQ(static_cast<int16_t>(d.call(0x33, 0x0B).dx), 32);
  EXPECT_EQ(d.call(0x33, 0x0B).dx, 0) << "a second read without moving";
  d.p.mouse(0, 12, 0);
  EXPECT_LT(static_cast<int16_t>(d.call(0x33, 0x0B).dx), 0) << "upwards is negative";
  d.call(0x33, 0x13, 0, 0, 40);
  EXPECT_EQ(d.c.mouse.threshold, 40);
  d.call(0x33, 1);
  EXPECT_TRUE(d.c.mouse.visible);
  d.call(0x33, 2);
  EXPECT_FALSE(d.c.mouse.visible);
}

}  // namespace
