// The off-screen platform of --check: a fatal error of the menus ends the
// check as one of its lines, the real files are read, and a wait for a key
// ends the program instead of waiting for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "errors/internal_error.h"
#include "platform/posix/offscreen_platform.h"
#include "startup/check_files.h"
#include "support/temporary_folder.h"

namespace {

TEST(OffscreenPlatform, ChecksRealFilesAndEndsByUnwinding) {
  qmtest::TemporaryFolder dir;
  dir.write("good.mnu", "MB 5 10\r\nO First\r\nB echo one\r\nME\r\n");
  dir.write("nomenu.mnu", "C nothing\r\n");
  qm::OffscreenPlatform off_screen;
  qm::Console console(off_screen);
  qm::CheckReport r = qm::check_files(console, "", "good.mnu");
  EXPECT_TRUE(r.passed);
  EXPECT_EQ(r.lines, std::vector<std::string>{});
  // The missing main menu is a fatal error, which ends the program.
  r = qm::check_files(console, "", "nomenu.mnu");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.lines,
            std::vector<std::string>{"nomenu.mnu: menu not found - searching for [   0mb]"});
  EXPECT_EQ(console.files.open_count(), 0u);
}

TEST(OffscreenPlatform, NoKeyComes) {
  qm::OffscreenPlatform off_screen;
  qm::Console console(off_screen);
  EXPECT_EQ(console.poll_key(), 0);
  EXPECT_EQ(off_screen.wait_input(5).kind, qm::InputEvent::None) << "a timed wait passes";
  try {
    console.wait_key();
    ADD_FAILURE() << "a wait without a limit came back";
  } catch (const qm::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.fatal, qm::kNoKeyboard);
  }
}

}  // namespace
