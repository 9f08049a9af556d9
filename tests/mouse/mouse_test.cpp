#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <array>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

TEST(Mouse, OperationsInTextCells) {
  qm::HeadlessPlatform p;
  p.has_mouse = true;
  qm::Console c(p);
  EXPECT_EQ(qm::mousereset(c), 1);
  qm::mousewindow(c, 5, 9, 10, 30);
  EXPECT_TRUE(p.tracking) << "reports are wanted while the pointer shows";
  qm::mousemoveto(c, 7, 12);
  EXPECT_EQ(qm::mouserow(c), 7);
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
  EXPECT_EQ(qm::mousebuttons(c), 0) << "with reports off, its release would never come";
  EXPECT_EQ(qm::mousereset(c), 1);
  EXPECT_FALSE(c.mouse.visible);
  qm::mousewindow(c, 5, 9, 10, 30);
  p.mouse(9, 13, 1);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "held since before the reports came on: not held";
  p.mouse(9, 13, 0);
  p.mouse(9, 13, 1);
  EXPECT_EQ(qm::mousebuttons(c), 1) << "pressed again";
  qm::mousereset(c);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "nor across a reset";
}

// Presses counted for each button, and where the last one was: a click
// whose release came before anyone looked is still seen.
TEST(Mouse, PressesOfEachButton) {
  qm::HeadlessPlatform p;
  p.has_mouse = true;
  qm::Console c(p);
  qm::mousereset(c);
  qm::mousewindow(c, 0, 24, 0, 79);
  for (const auto& e : {std::array{3, 4, 1}, {3, 4, 0}, {6, 7, 1}, {6, 7, 0}, {8, 2, 2}, {8, 2, 0}})
    p.mouse(e[0], e[1], static_cast<unsigned>(e[2]));
  EXPECT_EQ(qm::mousebuttons(c), 0);
  int row = 0, col = 0;
  EXPECT_EQ(qm::mouse_presses(c, 0, row, col), 2);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 7);
  EXPECT_EQ(qm::mouse_presses(c, 0, row, col), 0) << "reading starts a new count";
  EXPECT_EQ(qm::mouse_presses(c, 1, row, col), 1);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(qm::mouse_presses(c, 2, row, col), 0);
  p.mouse(5, 5, 4);
  qm::mousehide(c);
  EXPECT_EQ(qm::mouse_presses(c, 2, row, col), 0) << "presses unread when reports stop are gone";
}

TEST(Mouse, NoDriver) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  EXPECT_EQ(qm::mousereset(c), 0);
  EXPECT_FALSE(p.tracking);
}

TEST(Mouse, PointerEventsPassAFullKeyboardBuffer) {
  qm::HeadlessPlatform p;
  p.has_mouse = true;
  qm::Console c(p);
  qm::mousereset(c);
  p.keys("abcdefghijklmnopqrst");  // more than the 15 of the keyboard buffer
  p.mouse(6, 12, 0);
  EXPECT_EQ(qm::mouserow(c), 6) << "the pointer event behind the keys reached the driver";
  std::string got;
  while (uint16_t k = c.poll_key()) got += static_cast<char>(k);
  EXPECT_EQ(got, "abcdefghijklmno");
}

}  // namespace
