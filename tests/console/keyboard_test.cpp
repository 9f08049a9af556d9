// The keyboard services of the console over the headless platform.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

namespace key = qm::key;

// Every key waiting, read without waiting.
std::string drain(qm::Console& c) {
  // The loop ends at the 0 that poll_key returns when nothing waits. The cast keeps only the low
  // byte of a key, so this suits plain characters and not function or cursor keys.
  std::string got;
  while (uint16_t k = c.poll_key()) got += static_cast<char>(k);
  return got;
}

TEST(ConsoleKeyboard, PushedBackKeysComeFirst) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  p.keys("ab");
  // Pushed-back keys are read in the order they were pushed, Enter before F1, and both go ahead of
  // the "ab" typed earlier.
  c.push_back_key(key::kEnter);
  c.push_back_key(key::kF1);
  EXPECT_EQ(c.peek_key(), key::kEnter);
  EXPECT_EQ(c.wait_key(), key::kEnter);
  EXPECT_EQ(c.wait_key(), key::kF1);
  EXPECT_EQ(c.last_key(), key::kF1);
  EXPECT_EQ(c.peek_key(), 'a') << "peek does not remove";
  EXPECT_EQ(c.poll_key(), 'a');
  EXPECT_EQ(c.wait_key(), 'b');
  EXPECT_EQ(c.poll_key(), 0) << "nothing waiting";
  EXPECT_EQ(c.peek_key(), 0);
  EXPECT_EQ(c.last_key(), 'b') << "an empty poll is no key";
}

// Keys can wait in the console or still be pending on the platform, so both places are checked
// after emptying.
TEST(ConsoleKeyboard, EmptyDropsEverything) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  p.keys("abc");
  c.push_back_key('z');
  c.peek_key();
  c.empty_keys();
  EXPECT_EQ(c.poll_key(), 0);
  EXPECT_EQ(p.pending(), 0u);
}

TEST(ConsoleKeyboard, FullBufferDropsKeysWithOneBellPerBurst) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  p.keys("abcdefghijklmnopqrst");  // 20 typed faster than they are read
  // The buffer holds 15 keys, so "a" to "o" are kept and "p" to "t" are lost. Reading the "a"
  // frees one place.
  EXPECT_EQ(c.wait_key(), 'a');
  EXPECT_EQ(p.pending(), 0u) << "the platform keeps no backlog";
  EXPECT_EQ(p.bells, 1);
  // More keys while the program has not caught up: the same burst.
  p.keys("0123456789");
  c.take_events();
  // The freed place takes the "0" and the other nine digits are dropped. They ring no second bell
  // because the buffer has not been read empty since the first.
  EXPECT_EQ(drain(c), "bcdefghijklmno0");
  EXPECT_EQ(p.bells, 1);
  // Read empty, the next overflow is a new burst.
  p.keys("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(drain(c), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(p.bells, 2);
  // Keys that arrive one at a time are never dropped.
  for (char k : std::string("uvwxyz0123456789abcd")) p.key(static_cast<uint16_t>(k), 1);
  std::string paced;
  // Each key is taken before the next arrives, so 20 keys pass through a buffer of 15 without
  // loss.
  for (int i = 0; i < 20; ++i) paced += static_cast<char>(c.wait_key());
  EXPECT_EQ(paced, "uvwxyz0123456789abcd");
  EXPECT_EQ(p.bells, 2);
}

TEST(ConsoleKeyboard, TypeAhead) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  EXPECT_TRUE(c.type_ahead("123456789012345"));
  EXPECT_EQ(drain(c), "123456789012345") << "15 keystrokes fit";

  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {{"1234567890123456", false},  // 16: too long
                        {"12.50\r", true},
                        {std::string("a\x01z"), true},  // Ctrl-A has a key
                        {"caf\xE9", false},             // no key types 0xE9
                        {"x\x7F", false},
                        {"", true}};
  for (const Case& k : cases) {
    // The leftover text shows that type_ahead replaces what is waiting: an accepted text is read
    // back without "old" in front, and a refused one clears it too.
    c.type_ahead("old");
    EXPECT_EQ(c.type_ahead(k.text), k.ok) << k.text;
    EXPECT_EQ(drain(c), k.ok ? k.text : "") << "a refused text leaves the buffer empty";
  }
}

TEST(ConsoleKeyboard, WaitWithTimeOutOnTheVirtualClock) {
  qm::HeadlessPlatform p;
  qm::Console c(p);
  int64_t start = p.virtual_milliseconds();
  // Waiting moves the virtual clock on: by the full 5000 ms when no key comes, and below by just
  // 3000 ms, up to the moment the key arrives.
  EXPECT_EQ(c.wait_key_for(5), 0);
  EXPECT_EQ(p.virtual_milliseconds() - start, 5000);

  p.key('k', 3000);
  start = p.virtual_milliseconds();
  EXPECT_EQ(c.wait_key_for(5), 'k');
  EXPECT_EQ(p.virtual_milliseconds() - start, 3000);
  EXPECT_EQ(c.last_key(), 'k');

  p.key('l', 6000);
  EXPECT_EQ(c.wait_key_for(5), 0) << "a key after the limit does not count";
  EXPECT_EQ(c.last_key(), 'k');
  EXPECT_EQ(c.wait_key(), 'l') << "but it is still there";

  p.key('m', 60000);
  // The key is 60 seconds away, so taking 0 as a limit that has already run out would return no
  // key here.
  EXPECT_EQ(c.wait_key_for(0), 'm') << "0 is no limit";
}

}  // namespace
