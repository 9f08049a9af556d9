#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

TEST(Mouse, OperationsInTextCells) {
  qm::HeadlessPlatform p;
  p.hasMouse = true;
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
  EXPECT_EQ(qm::mousereset(c), 1);
  EXPECT_FALSE(c.mouse.visible);
  EXPECT_EQ(qm::mousebuttons(c), 0) << "a release not reported must not leave the button held";
}

TEST(Mouse, NoDriver) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  EXPECT_EQ(qm::mousereset(c), 0);
  EXPECT_FALSE(p.tracking);
}

TEST(Mouse, KeysAreNotLostWhilePointerEventsAreTaken) {
  qm::HeadlessPlatform p;
  p.hasMouse = true;
  qm::Console c(p);
  p.keys("abcdefghijklmnopqrst");  // more than the 15 of the keyboard buffer
  qm::mouserow(c);
  std::string got;
  while (p.pending() > 0 || c.peekkey() != 0) got += static_cast<char>(c.waitkey());
  EXPECT_EQ(got, "abcdefghijklmnopqrst");
}

}  // namespace
