// The program entry and run cycle on the headless platform: the reading
// box, the fatal-error display, the run-time error hook, command lines and
// the clean exit.
#include <gtest/gtest.h>

#include "core/exit.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "menufile/text_list.h"
#include "startup/command_line.h"
#include "startup/run_cycle.h"
#include "support/cases.h"
#include "support/headless_run.h"
#include "support/memory_folder.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "values/numbers.h"

namespace {

using qmtest::full_row;
using qmtest::HeadlessRun;
using qmtest::matches;
using qmtest::MemoryFolder;

// Row 11 of the fatal-error display for a message: the pattern, the box's
// sides, the message cut to 72 characters, and the shadow column.
qmtest::Picture error_row(const std::string& message) {
  // Sizes and columns here count bytes, so a message must be plain ASCII for the row to come out
  // 80 columns wide.
  const std::string text = message.substr(0, 72);
  const int n = static_cast<int>(text.size());
  // Column of the box's left side. Ten characters give 38 - 5 = 33, with the right side at left +
  // 3 + n = 46 and 32 pattern cells on either side; 72 characters give 2 and 77, leaving one cell
  // on each side. Halving rounds down, so an odd length leans: 37 characters give 20 and 60, with
  // 19 cells on the left and 18 on the right.
  const int left = 38 - n / 2;
  const auto shade = [](int count) {
    std::string out;
    // The pattern character takes several bytes in UTF-8, so the string is built by appending it
    // whole rather than by a fill count of one char.
    for (int i = 0; i < count; ++i) out += "░";
    return out;
  };
  return {.name = message,
          .top = 11,
          .text = {" " + shade(left - 1) + "█ " + text + " █" + shade(78 - (left + 3 + n)) + " "}};
}

// The reading box after `lines` lines, frame and inside in `attribute`, with
// its shadow in row 13, columns 31-53, on a blank screen.
qmtest::Picture reading_box(int lines, int attribute) {
  // Right-aligns the counter in four columns, so 7 becomes three blanks and a 7. The count must
  // have at most four digits: with five, the unsigned subtraction wraps round and insert throws.
  std::string count = std::to_string(lines);
  count.insert(0, 4 - count.size(), ' ');
  return {
      .name = "reading box",
      .top = 9,
      .left = 30,
      .text = {"┌─────────────────────┐ ", "│ Reading Menu Files  │ ",
               "│  Lines Read - " + count + "  │ ", "└─────────────────────┘ ",
               "                        "},
      .attributes = qmtest::lines({{4, "vvvvvvvvvvvvvvvvvvvvvvvn"}, "nnnnnnnnnnnnnnnnnnnnnnnn"}),
      .legend = {{'v', attribute}, {'n', 0x07}}};
}

// Five lines, the number the line-count checks below rely on. Adding or removing a line here
// changes the expected 5 and 7.
const std::string kMenu = "MB 5 10\r\nO First\r\nMS the first option\r\nB echo one\r\nME\r\n";

// The fatal-error display for `message`, as painted by the real code.
struct Fatal {
  HeadlessRun r;
  int code = -1;
  // fatalerror is left by a ProgramExit, whose code is caught here so that the test can go on to
  // read the screen. A code still at -1 means nothing was thrown. The colour flag has to be set
  // before the call, since the attributes painted depend on it.
  explicit Fatal(const std::string& message, bool colour = true) {
    r.platform.colour = colour;
    qm::Shell shell(*r.console);
    try {
      qm::fatalerror(shell, message);
    } catch (const qm::ProgramExit& e) {
      code = e.code;
    }
  }
};

// The rows add up to 25: a blank one, eight of pattern, five of box (9 to 13), ten of pattern and
// a blank one. That puts the message on row 11, the row error_row describes. The attributes are
// grouped differently, because the shadow on row 14 changes the colour and not the character.
TEST(Startup, FatalErrorDisplayForTenCharacters) {
  Fatal f("0123456789");
  EXPECT_EQ(f.code, 1);
  // Frame 0x08, inside 0x0E, shadow column 47 and row 14 in 0x06; the
  // shadow keeps the pattern.
  EXPECT_TRUE(matches(
      f.r.screen(),
      {.name = "fatal error",
       .text = qmtest::lines(
           {"                                                                                ",
            {8, " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "},
            " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░█▀▀▀▀▀▀▀▀▀▀▀▀█░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
            " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░█            █░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
            " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░█ 0123456789 █░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
            " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░█            █░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
            " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░█▄▄▄▄▄▄▄▄▄▄▄▄█░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
            {10,
             " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "},
            "                                                                                "}),
       .attributes = qmtest::lines(
           {{9, "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
            "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyffffffffffffffyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
            {3, "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyfiiiiiiiiiiiifsyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
            "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyffffffffffffffsyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
            "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssssssssssssssyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
            {10, qmtest::run('y', 80)}}),
       .legend = {{'y', 0x1E}, {'f', 0x08}, {'i', 0x0E}, {'s', 0x06}}}));
  const qm::Screen& s = f.r.screen();
  // The cursor and the standard colour are part of what the display leaves behind: it paints in
  // several attributes, yet standard must be back at 0x07 afterwards.
  EXPECT_EQ(s.cursor_row, 23);
  EXPECT_EQ(s.cursor_column, 79);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.standard, 0x07);
}

// Eighty digits go in and the row ends at the 72nd, a 2. Compared with the colour display, the
// pattern turns from 0x1E to 0x0F and the shadow from 0x06 to 0x07, while the frame and the inside
// keep their attributes.
TEST(Startup, FatalErrorCutsToSeventyTwoAndMonochrome) {
  const std::string message =
      "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
  Fatal f(message, false);
  // From column 2 to 77, the shadow in column 78 and row 14.
  EXPECT_TRUE(matches(
      f.r.screen(),
      {.name = "fatal error cut to 72",
       .top = 8,
       .text = {" ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ",
                " ░█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█░ ",
                " ░█                                                                          █░ ",
                " ░█ 123456789012345678901234567890123456789012345678901234567890123456789012 █░ ",
                " ░█                                                                          █░ ",
                " ░█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█░ ",
                " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "},
       .attributes = qmtest::lines(
           {"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
            "yyffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffyy",
            {3, "yyfiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiifsy"},
            "yyffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffsy",
            "yyyssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssy"}),
       .legend = {{'y', 0x0F}, {'f', 0x08}, {'i', 0x0E}, {'s', 0x07}}}));
}

// Two configuration lines and five menu lines make the 7 in the box. The configuration's comment
// line counts too, and linesread runs on from one file to the next, while menulinecount holds the
// menu file's five alone.
TEST(Startup, ReadingBoxCountsLinesOfBothFiles) {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  dir.write("config.mnu", "c a comment\r\nexitclear=y\r\n");
  dir.write("quilmoor.mnu", kMenu);
  qm::Shell shell(*r.console);
  qm::load_run_files(shell);
  EXPECT_TRUE(matches(r.screen(), reading_box(7, 0x5F)));
  EXPECT_EQ(shell.linesread, 7);
  EXPECT_TRUE(shell.settings.exitclear);
  EXPECT_EQ(shell.menus.menulinecount, 5);
}

// No config.mnu is written, so this also shows that a missing configuration file is no error and
// adds nothing to the count.
TEST(Startup, ReadingBoxOnMonochrome) {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  dir.write("quilmoor.mnu", kMenu);
  r.platform.colour = false;
  qm::Shell shell(*r.console);
  qm::load_run_files(shell);
  EXPECT_TRUE(matches(r.screen(), reading_box(5, 0x0F)));
}

TEST(Startup, MouseIsUsedOnlyWhenSetAndPresent) {
  struct Case {
    bool present;
    std::string config;
    bool active;
  };
  // One row lacks the setting, one lacks the mouse and one has both; mouseactive must be true in
  // the last alone. The first row writes an empty config.mnu, which loads without an error.
  const Case cases[] = {{true, "", false},
                        {false, "usemouse=y\r\n", false},
                        {true, "usemouse=y\r\nmousespeed=40\r\n", true}};
  qmtest::for_cases(cases, [&](const Case& c) {
    HeadlessRun r;
    MemoryFolder dir{r.platform.files};
    dir.write("quilmoor.mnu", kMenu);
    dir.write("config.mnu", c.config);
    r.platform.has_mouse = c.present;
    qm::Shell shell(*r.console);
    qm::load_run_files(shell);
    EXPECT_EQ(shell.run.mouseactive, c.active) << c.config;
    EXPECT_FALSE(r.platform.tracking) << "the pointer stays hidden outside the chooser";
    // Just the last row sets mousespeed, so 40 is the configured value arriving at the console's
    // mouse, and 64 is what stands there when nothing sets it.
    EXPECT_EQ(r.console->mouse.threshold, c.active ? 40 : 64);
  });
}

TEST(Startup, FatalErrorWhileAWriteFailsStillShowsTheBox) {
  HeadlessRun r;
  qm::Shell shell(*r.console);
  r.platform.files.capacity = 0;  // a full disk
  // Creating the file still succeeds with no capacity; it is the write that has no room. The
  // handle is left open on purpose, so that fatalerror meets a file with a failed write behind it.
  const int h = r.console->files.create("lost.txt");
  ASSERT_GT(h, 0);
  r.console->files.write_line(h, "lost");
  int code = -1;
  try {
    qm::fatalerror(shell, "unable to open menu file quilmoor.mnu");
  } catch (const qm::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(matches(r.screen(), error_row("unable to open menu file quilmoor.mnu")));
  // The test never closes its handle, so a count of zero means that fatalerror closed it on the
  // way out.
  EXPECT_EQ(r.console->files.open_count(), 0u);
}

TEST(Startup, CommandLines) {
  struct Case {
    std::string tail, config, menu;
    bool edit;
  };
  const Case cases[] = {
      {"", "config.mnu", "quilmoor.mnu", false},
      {"/M  WORK.MNU", "config.mnu", "work.mnu", false},
      {"/mwork.mnu/cmy.cfg", "my.cfg", "work.mnu", false},
      {"/c", "config.mnu", "quilmoor.mnu", false},
      {"/m", "config.mnu", "quilmoor.mnu", false},
      {"/mc:\\menus\\work.mnu/cwork.cfg", "work.cfg", "c:\\menus\\work.mnu", false},
      {"/EDIT /m x.mnu", "config.mnu", "x.mnu", true},
      {"/m x.mnu /e d i t", "config.mnu", "x.mnu", true},
      {"/m x.mnu\t/edit", "config.mnu", "x.mnu", true},
      {"junk", "config.mnu", "quilmoor.mnu", false},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    // The joined line must already be in lower case and free of blanks and tabs, because the check
    // for /edit searches it directly: both "/EDIT" and "/e d i t" have to be found as "/edit".
    const std::string line = qm::build_command_line(c.tail);
    std::string work = line;
    std::string config = qm::optionvalue(work, "/c");
    // Each lookup starts from a fresh copy of the line, so whatever the first one does to its
    // argument cannot change what the second one finds.
    work = line;
    std::string menu = qm::optionvalue(work, "/m");
    // The default names are filled in by the test. A row that expects one therefore shows that
    // optionvalue gave an empty string, either because the option is absent or because nothing
    // follows it, as in "/c". A value ends at the next slash, but backslashes belong to it, as the
    // path row shows.
    EXPECT_EQ(config.empty() ? "config.mnu" : config, c.config) << c.tail;
    EXPECT_EQ(menu.empty() ? "quilmoor.mnu" : menu, c.menu) << c.tail;
    EXPECT_EQ(line.find("/edit") != std::string::npos, c.edit) << c.tail;
  });
}

// The names are typed in capitals and the files stored in small letters, so the run finds them
// only if the command line is lowered first. Leaving with Esc gives exit code 1, the same code a
// fatal error gives; the platform's ending tells the two apart.
TEST(Startup, RunCycleReadsTheNamedFilesAndQuitsCleanly) {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  dir.write("work.mnu", kMenu);
  dir.write("my.cfg", "screenforecolor = white\r\nscreenbackcolor=red\r\n");
  r.platform.key(qm::key::kEsc, 1);
  EXPECT_EQ(r.run("/M  WORK.MNU /c MY.CFG"), 1);
  // The configuration asks for white on red. Finding 0x07 in every cell, and border 0 below, shows
  // that the configured colours do not outlive the run.
  EXPECT_TRUE(matches(r.screen(), {.name = "cleared",
                                   .text = qmtest::lines({{25, full_row()}}),
                                   .attributes = {qmtest::run('n', 80)},
                                   .legend = {{'n', 0x07}}}));
  EXPECT_EQ(r.screen().cursor_row, 1);
  EXPECT_EQ(r.screen().cursor_column, 0);
  EXPECT_TRUE(r.screen().cursor_visible);
  EXPECT_EQ(r.screen().border, 0);
  EXPECT_EQ(r.console->files.open_count(), 0u);
  EXPECT_TRUE(r.platform.ending.cleared) << "the platform clears in its own colours";
  EXPECT_EQ(r.platform.ending.fatal, "");
}

// The launcher is told the batch file's bytes at an exit of 0 only: not
// when the user leaves, nor when there is nothing to run or a password is
// refused.
TEST(Startup, TheLauncherIsToldWhatTheBatchFileGot) {
  // The keys are typed in order into a whole session: "\r" is Enter and "\x1b" is Esc. Except in
  // the first row the user ends by leaving or has nothing to run, so the code is 1 and the
  // launcher hears nothing.
  struct Case {
    const char* name;
    std::string menu, config, keys;
    int code;
    bool told;
  };
  // The same kind of menu with a password, pw, on its option. The row that uses it answers "no",
  // so the option's batch line must not reach the launcher.
  const std::string guarded = "MB 5 10\r\nO First\r\nP pw\r\nB echo\r\nME\r\n";
  const Case cases[] = {
      {"an option run", kMenu, "", "\r", 0, true},
      {"the user leaves", kMenu, "", "\x1b ", 1, false},
      {"nothing to run", "MB 5 10\r\nO First\r\nME\r\n", "autoreturn=n\r\n", "\r", 1, false},
      {"a refused password, then leaving", guarded, "", "\rno\r \x1b ", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::Session s(c.menu, c.config);
    s.text(c.keys);
    EXPECT_EQ(s.run(), c.code);
    if (c.told) {
      // An ASSERT, because the next line indexes the first entry. A failure here leaves the whole
      // test, so the later cases do not run.
      ASSERT_EQ(s.r.platform.told_launcher.size(), 1u);
      EXPECT_EQ(s.r.platform.told_launcher[0],
                "\r\necho one\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu");
      // The launcher must be told exactly the bytes that the batch file holds. They end with a
      // line that starts the program again with the same menu and configuration names.
      EXPECT_EQ(s.batch(), s.r.platform.told_launcher[0]);
    } else {
      EXPECT_TRUE(s.r.platform.told_launcher.empty());
    }
  }
}

TEST(Startup, FramePaintedBeforeTheKey) {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  dir.write("quilmoor.mnu", kMenu);
  dir.write("config.mnu", "screentextchar=<ab>\r\ntopbarcolor=blue\r\n");
  // Fixes the date that the top bar shows as 03/03/93, so the picture does not depend on the day
  // the test runs.
  r.platform.set_now(qm::LocalTime{1993, 3, 3, 10, 0, 0, 0});
  // The run clears the screen when it ends, so the picture has to come from the copy kept when the
  // key was taken. One scripted key gives one copy.
  r.platform.keep_input_screens = true;
  r.platform.key(qm::key::kEsc, 1000);  // typed a second after the screen is up
  EXPECT_EQ(r.run(), 1);
  ASSERT_EQ(r.platform.input_screens.size(), 1u);
  // Menu locations count from 1: "MB 5 10" puts the frame's corner on row 4, column 9. The frame
  // is 11 columns wide, up to column 19, so its shadow falls on column 20 and on row 7, columns 10
  // to 20. The shadow changes attributes and leaves the "ab" pattern in place.
  const qm::Screen& s = r.platform.input_screens[0];
  // w+/b on a dark top bar, n/bg on a light bottom bar.
  EXPECT_TRUE(matches(
      s,
      {.name = "first screen",
       .text = qmtest::lines(
           {" 03/03/93 Quillmoor Menu Shell  *  Alt-H help  *  Esc leaves the menus          ",
            "                                                                                ",
            {2, " ababababababababababababababababababababababababababababababababababababababab "},
            " abababab┌─────────┐bababababababababababababababababababababababababababababab ",
            " abababab│A  First │bababababababababababababababababababababababababababababab ",
            " abababab└─────────┘bababababababababababababababababababababababababababababab ",
            {16,
             " ababababababababababababababababababababababababababababababababababababababab "},
            "                                                                                ",
            "                                 the first option                               "}),
       .attributes = qmtest::lines(
           {"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
            {3, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
            "bbbbbbbbbfffffffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            "bbbbbbbbbfhhhhhhhhhfnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            "bbbbbbbbbfffffffffffnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            "bbbbbbbbbbnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
            {16,
             "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
            "tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"}),
       .legend = {{'w', 0x1F}, {'b', 0x17}, {'f', 0x3D}, {'h', 0x79}, {'n', 0x07}, {'t', 0x30}}}));
  EXPECT_EQ(s.border, 3);
}

// The run-time error hook: each service's own error text behind "Error: ".
TEST(Startup, RuntimeErrorHook) {
  // Each function misuses a real service by the smallest step: row 25 where 24 is the last, 256
  // characters, position 1 of an empty list, a pop with nothing pushed, a division by zero. They
  // capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* text;
    void (*raise)();
  };
  const Case cases[] = {
      {"Error: Index out of range", [] { qm::Screen().at(25, 0); }},
      {"Error: String too long", [] { qm::Screen().write(std::string(256, 'x')); }},
      {"Error: List position past end", [] { qm::TextList().fetch(1); }},
      {"Error: Region stack empty", [] { qm::Screen().pop_region(); }},
      {"Error: Division by zero", [] { qm::divide(1, 0); }},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    // A platform whose clock read at entry fails inside a service.
    struct Failing : qm::HeadlessPlatform {
      void (*raise)() = nullptr;
      qm::LocalTime now() override {
        // Expected to throw, so the return after it merely satisfies the signature.
        raise();
        return {};
      }
    } platform;
    // Must be set before the console and the run use the platform, since now() calls through this
    // pointer and it starts out null. HeadlessRun cannot serve here, because its platform is a
    // plain HeadlessPlatform.
    platform.raise = c.raise;
    qm::Console console(platform);
    // The error does not escape to the caller: program_entry turns it into the error box and an
    // exit code of 1.
    EXPECT_EQ(qm::program_entry(console, ""), 1) << c.text;
    EXPECT_TRUE(matches(console.screen, error_row(c.text)));
  });
}

// Gives an empty string when times is zero or less.
std::string repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

TEST(Startup, LoaderAndConfigurationMessagesEndInTheErrorBox) {
  struct Case {
    std::string config, menu, message;
  };
  const std::string options27 = "MB 5 10\r\n" + repeat("O x\r\n", 27) + "ME\r\n";
  const Case cases[] = {
      {"", "", "unable to open menu file quilmoor.mnu"},
      {"a\r\nb\r\nhello\r\n", kMenu, "error in configuration file config.mnu at line 1"},
      {"c x\r\n\r\nhello\r\n", kMenu, "error in configuration file config.mnu at line 3"},
      {"", "MB 5 10\r\nO One\r\n",
       "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu"},
      {"", "ME\r\n", "mismatched number of 'MB' and 'ME' statements  In quilmoor.mnu"},
      {"", "MB 5 10\r\nB " + std::string(70, 'x') + "\r\nME\r\n",
       "Max line length exceeded (60 ) at line 2 in quilmoor.mnu"},
      {"", "MB 5\r\nME\r\n", "bad menu location specified"},
      {"", "MB5 10\r\nME\r\n", "internal error in quilmoor - call for help"},
      {"", "MB 5 1O\r\nME\r\n", "alpha characters specified as menu location"},
      {"", repeat("MB 5 10\r\n", 100) + repeat("ME\r\n", 100),
       "Menus Nested Too Deep ( 100 ) @ Line 100 In quilmoor.mnu"},
      {"", repeat("MB 5 10\r\nME\r\n", 101), "Maximum Number Of Menus Exceeded In quilmoor.mnu"},
      {"", options27, "Maximum number of options per menu exceeded(26) In quilmoor.mnu line # 28"},
      {"", "MB 5 10\r\n" + repeat("B x\r\n", 1000) + "ME\r\n",
       "Maximum number of menu lines ( excluding comments ) is 1000 In quilmoor.mnu"},
  };
  qmtest::for_cases(cases, [&](const Case& c) {
    HeadlessRun r;
    MemoryFolder dir{r.platform.files};
    // An empty field means that the file is not written at all, which is different from an empty
    // file. The first row relies on this to have no menu file.
    if (!c.config.empty()) dir.write("config.mnu", c.config);
    if (!c.menu.empty()) dir.write("quilmoor.mnu", c.menu);
    EXPECT_EQ(r.run(), 1) << c.message;
    EXPECT_TRUE(matches(r.screen(), error_row(c.message)));
    EXPECT_EQ(r.console->files.open_count(), 0u);
    // The platform gets the whole message even when the box cuts it. The last row's is 75
    // characters long, so its final three are missing from the screen and present here.
    EXPECT_EQ(r.platform.ending.fatal, c.message) << "for the error output";
    EXPECT_FALSE(r.platform.ending.cleared);
    // Only a menu file that is not there says where to begin, on the error
    // output alone.
    const std::string& note = r.platform.ending.note;
    if (c.menu.empty()) {
      EXPECT_NE(note.find("see man quilmoor.mnu"), std::string::npos) << note;
      EXPECT_NE(note.find("share/doc/quillmoor/examples to a folder of your own"),
                std::string::npos)
          << note;
    } else {
      EXPECT_EQ(note, "") << c.message;
    }
  });
}

// No file is written, so opening the menu fails. The message has 25 characters before the name and
// 59 in it, 84 in all, of which the box drops the last 12.
TEST(Startup, LongFileNamesCutTheMessageAt72) {
  HeadlessRun r;
  const std::string name = "a-menu-file-with-a-rather-long-name-that-goes-on-and-on.mnu";
  EXPECT_EQ(r.run("/m" + name), 1);
  EXPECT_TRUE(matches(r.screen(), error_row("unable to open menu file " + name)));
  // A full-width box has its left side in column 2 and a blank in column 3, so the text starts at
  // column 4.
  EXPECT_EQ(r.row(11).substr(4, 72), ("unable to open menu file " + name).substr(0, 72));
  EXPECT_EQ(r.platform.ending.fatal, "unable to open menu file " + name) << "not cut";
}

}  // namespace

namespace {

// A clock that moves 30 ms every time it is read, as on a very slow disk.
struct SlowDisk : qm::HeadlessPlatform {
  int64_t t = 0;
  // Adds before returning, so the first reading is 30, and time passes only when the code under
  // test asks for it.
  int64_t steady_milliseconds() override { return t += 30; }
};

TEST(Startup, ASlowLoadShowsTheReadingBoxCounting) {
  std::string menu = "MB 5 10\r\n";
  // Six hundred batch lines with MB and ME make 602, long enough for several showings of the box
  // and under the limit of 1000 menu lines.
  for (int i = 0; i < 600; ++i) menu += "B echo " + std::to_string(i) + "\r\n";
  SlowDisk platform;
  platform.files.put("quilmoor.mnu", menu + "ME\r\n");
  platform.keep_snapshots = true;
  qm::Console console(platform);
  qm::Shell shell(console);
  qm::load_run_files(shell);
  ASSERT_GE(platform.snapshots.size(), 2u);
  EXPECT_TRUE(
      matches(platform.snapshots[0], {.name = "reading box counting",
                                      .top = 10,
                                      .left = 32,
                                      .text = {"Reading Menu Files", " Lines Read - ����"}}));
  // Shown every 64 lines at the most, the counter growing between showings.
  const int first = std::stoi(platform.snapshots[0].row_text(11).substr(46, 4));
  // The counter starts at column 46: the snapshot text begins at column 32 and " Lines Read - "
  // takes 14. stoi skips the blanks that pad it on the left.
  const int second = std::stoi(platform.snapshots[1].row_text(11).substr(46, 4));
  EXPECT_EQ(first % 64, 0);
  EXPECT_GT(second, first);
}

// load_run_files still paints the box into the screen model, as the reading box tests check on
// this same platform. Here presents must stay at zero, so a quick load does not flash the box at
// the user.
TEST(Startup, AFastLoadShowsNothingUntilTheScreenIsReady) {
  HeadlessRun r;
  MemoryFolder dir{r.platform.files};
  dir.write("quilmoor.mnu", kMenu);
  qm::Shell shell(*r.console);
  qm::load_run_files(shell);
  EXPECT_EQ(r.platform.presents, 0);
}

}  // namespace
