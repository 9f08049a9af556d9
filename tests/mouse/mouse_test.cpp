/*
 * Drives the mouse calls against a scripted platform: a test sets has_mouse, resets the driver,
 * queues pointer reports with p.mouse or p.event, then asks the console-side functions what they
 * made of them. Position and held buttons are read as they stand, while motion, wheel notches and
 * press counts start afresh once read. Showing the pointer turns tracking on; hiding it turns
 * tracking off and forgets held buttons and unread presses.
 */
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
  qm::mouseshow(c);
  EXPECT_TRUE(p.tracking) << "reports are wanted while the pointer shows";
  // Reading clears the motion count, so this dropped result keeps earlier movement out of the 8
  // expected below.
  qm::mousemotion(c);
  p.mouse(7, 12, 0);
  p.mouse(8, 12, 2);
  EXPECT_EQ(qm::mouserow(c), 8);
  EXPECT_EQ(qm::mousemotion(c), 8);
  EXPECT_EQ(qm::mousemotion(c), 0) << "a second call without moving";
  EXPECT_EQ(qm::mousebuttons(c), 2);
  p.mouse(24, 79, 0);
  const qm::MouseState at = qm::mousestate(c);
  EXPECT_EQ(at.row, 24) << "where the terminal's pointer is, row 24 too";
  EXPECT_EQ(at.column, 79);
  qm::mousethreshold(c, 64);
  EXPECT_EQ(c.mouse.threshold, 64);
  p.mouse(9, 12, 1);
  EXPECT_EQ(qm::mousebuttons(c), 1);
  qm::mousehide(c);
  EXPECT_FALSE(p.tracking);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "with reports off, its release would never come";
  EXPECT_EQ(qm::mousereset(c), 1);
  EXPECT_FALSE(c.mouse.visible);
  qm::mouseshow(c);
  // Button 0 went down at (9, 12) before the hide and is still down here. It counts as pressed
  // only after a report shows it up, so the sequence 1, 0, 1 gives not held, no release, then
  // held.
  p.mouse(9, 13, 1);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "held since before the reports came on: not held";
  int row = 0, col = 0;
  p.mouse(9, 13, 0);
  EXPECT_EQ(qm::mouse_releases(c, 0, row, col), 0) << "nor released";
  p.mouse(9, 13, 1);
  EXPECT_EQ(qm::mousebuttons(c), 1) << "pressed again";
  qm::mousereset(c);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "nor across a reset";
}

// Wheel notches add up until they are read, with the pointer's cell.
TEST(Mouse, WheelNotchesUntilRead) {
  qm::HeadlessPlatform p;
  p.has_mouse = true;
  qm::Console c(p);
  qm::mousereset(c);
  qm::mouseshow(c);
  // Opposite notches cancel: 1 + 1 + 1 - 1 leaves 2.
  for (const int notch : {1, 1, 1, -1}) {
    qm::InputEvent e;
    e.kind = qm::InputEvent::Mouse;
    e.row = 6;
    e.col = 3;
    e.wheel = notch;
    p.event(e);
  }
  const qm::MouseState state = qm::mousestate(c);
  EXPECT_EQ(state.wheel, 2);
  EXPECT_EQ(state.row, 6);
  EXPECT_EQ(state.buttons, 0);
  EXPECT_EQ(qm::mousestate(c).wheel, 0) << "reading clears them";
}

// Presses and releases counted for each button, and where the last one
// was: a click whose release came before anyone looked is still seen.
TEST(Mouse, PressesOfEachButton) {
  qm::HeadlessPlatform p;
  p.has_mouse = true;
  qm::Console c(p);
  qm::mousereset(c);
  qm::mouseshow(c);
  // Each entry is row, column and button mask: bit 1 is button 0 and bit 2 is button 1. Button 0
  // goes down at (3, 4) and (6, 7), so its count is 2 and its last press is at (6, 7).
  for (const auto& e : {std::array{3, 4, 1}, {3, 4, 0}, {6, 7, 1}, {6, 8, 0}, {8, 2, 2}, {8, 2, 0}})
    p.mouse(e[0], e[1], static_cast<unsigned>(e[2]));
  EXPECT_EQ(qm::mousebuttons(c), 0);
  int row = 0, col = 0;
  EXPECT_EQ(qm::mouse_presses(c, 0, row, col), 2);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 7);
  EXPECT_EQ(qm::mouse_presses(c, 0, row, col), 0) << "reading starts a new count";
  EXPECT_EQ(qm::mouse_releases(c, 0, row, col), 2);
  EXPECT_EQ(col, 8) << "the last release";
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
  // Of these 20 letters the first 15, a to o, are kept and the last five are lost.
  p.keys("abcdefghijklmnopqrst");  // more than the 15 of the keyboard buffer
  p.mouse(6, 12, 0);
  EXPECT_EQ(qm::mouserow(c), 6) << "the pointer event behind the keys reached the driver";
  std::string got;
  while (uint16_t k = c.poll_key()) got += static_cast<char>(k);
  EXPECT_EQ(got, "abcdefghijklmno");
}

}  // namespace
