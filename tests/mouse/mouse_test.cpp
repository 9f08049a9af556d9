/*
 * Drives the mouse calls through a console on a headless platform. Reports given to p.mouse wait
 * there until a qm call asks for row, motion or buttons. The mouse state stays in the console
 * between calls, so the order of the steps matters.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

TEST(Mouse, OperationsInTextCells) {
  qm::HeadlessPlatform p;
  p.hasmouse = true;
  qm::Console c(p);
  EXPECT_EQ(qm::mousereset(c), 1);
  qm::mousewindow(c, 5, 9, 10, 30);
  EXPECT_TRUE(p.tracking) << "reports are wanted while the pointer shows";
  qm::mousemoveto(c, 7, 12);
  EXPECT_EQ(qm::mouserow(c), 7);
  // Reading the motion also clears it, so this call drops what was counted before; the next
  // reading covers row 7 to row 8 alone, and that one row counts as 8.
  qm::mousemotion(c);
  p.mouse(7, 12, 0);
  p.mouse(8, 12, 2);
  EXPECT_EQ(qm::mousemotion(c), 8);
  EXPECT_EQ(qm::mousemotion(c), 0) << "a second call without moving";
  EXPECT_EQ(qm::mousebuttons(c), 2);
  p.mouse(24, 12, 0);
  EXPECT_EQ(qm::mouserow(c), 9) << "held at the window's bottom row";
  qm::mousethreshold(c, 64);
  EXPECT_EQ(c.mouse.threshold, 64);
  p.mouse(9, 12, 1);
  EXPECT_EQ(qm::mousebuttons(c), 1);
  qm::mousehide(c);
  EXPECT_FALSE(p.tracking);
  EXPECT_EQ(qm::mousereset(c), 1);
  EXPECT_FALSE(c.mouse.visible);
  EXPECT_EQ(qm::mousebuttons(c), 1) << "a button still held is kept across a reset";
  qm::mousewindow(c, 5, 9, 10, 30);
  p.mouse(9, 13, 0);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "a report without a button clears a stale one";
}

TEST(Mouse, NoDriver) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  EXPECT_EQ(qm::mousereset(c), 0);
  EXPECT_FALSE(p.tracking);
}

TEST(Mouse, PointerEventsPassAFullKeyboardBuffer) {
  qm::HeadlessPlatform p;
  p.hasmouse = true;
  qm::Console c(p);
  qm::mousereset(c);
  p.keys("abcdefghijklmnopqrst");  // more than the 15 of the keyboard buffer
  p.mouse(6, 12, 0);
  EXPECT_EQ(qm::mouserow(c), 6) << "the pointer event behind the keys reached the driver";
  std::string got;
  while (uint16_t k = c.pollkey()) got += static_cast<char>(k);
  // Of the 20 letters the first 15 survive in order; p to t are dropped.
  EXPECT_EQ(got, "abcdefghijklmno");
}

}  // namespace
