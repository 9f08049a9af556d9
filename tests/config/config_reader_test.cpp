/*
 * Feeds small configuration files, held in the headless platform's memory, to the reader and
 * checks the settings, line count, screen and open files it leaves behind. Most tests go through
 * read(), which writes config.mnu and calls the free read_named(); that runs the reader on a fresh
 * console and packs the results, including a fatal error, into an Outcome. The tables then compare
 * single settings as text through field(). Later tests turn to what makes up a line: its ends, its
 * greatest length, Ctrl-Z and arbitrary bytes.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "config/config_messages.h"
#include "console/console.h"
#include "errors/internal_error.h"
#include "platform/headless/headless_platform.h"
#include "support/memory_folder.h"
#include "support/screen_picture.h"

namespace {

// What one read left behind, on success and on failure alike. The settings and count are filled in
// place by the reader, so after an error they hold what was reached before it stopped.
struct Outcome {
  qm::Settings st;
  int linesread = 0;
  std::optional<std::string> error;  // the fatal message, if any
  qm::Screen screen;                 // afterwards, with the counter on row 11
  std::size_t open_files = 0;
};

// Reads `name` in the current folder on a fresh console.
Outcome read_named(qm::HeadlessPlatform& p, const std::string& name, bool colour = true) {
  // The display kind is set before the console is built, so nothing made from the platform can see
  // the old value.
  p.colour = colour;
  qm::Console c(p);
  // A recognisable standard attribute, which the counter test expects to find under the digits.
  c.screen.standard = 0x5F;
  Outcome o;
  try {
    qm::read_config_file(c, o.st, o.linesread, name);
  } catch (const qm::FatalError& e) {
    o.error = e.message;
  }
  // Copied after the catch, because the console and its screen end with this function, also when
  // the read failed.
  o.screen = c.screen;
  o.open_files = c.files.open_count();
  return o;
}

class ConfigReader : public ::testing::Test {
 protected:
  Outcome read(const std::string& bytes, bool colour = true) {
    // Replaces the file of an earlier call, so a test may call read() many times; the settings
    // start anew with each call.
    dir.write("config.mnu", bytes);
    return read_named("config.mnu", colour);
  }
  Outcome read_named(const std::string& name, bool colour = true) {
    // The leading :: is needed: inside the class the plain name finds the member, which hides the
    // free function.
    return ::read_named(platform, name, colour);
  }
  // Must be declared before `dir`, which is built from this platform's files; members are built in
  // the order of their declaration.
  qm::HeadlessPlatform platform;
  qmtest::MemoryFolder dir{platform.files};
};

// A field of the record, by its key, as text.
std::string field(const qm::Settings& s, const std::string& key) {
  const std::pair<const char*, std::string> texts[] = {
      {"savescreentime", std::to_string(s.savescreentime)},
      {"usedosvideo", s.usedosvideo ? "1" : "0"},
      {"exitclear", s.exitclear ? "1" : "0"},
      {"forcedate", s.forcedate ? "1" : "0"},
      {"usemouse", s.usemouse ? "1" : "0"},
      {"mousespeed2", std::to_string(s.mousespeed2)},
      {"mousespeed", std::to_string(s.mousespeed)},
      {"screentextchar", s.screentextchar},
      {"menubarforecolor", s.menubarforecolor},
      {"menubarbackcolor", s.menubarbackcolor},
      {"screenforecolor", s.screenforecolor},
      {"screenbackcolor", s.screenbackcolor},
      {"editpassword", s.editpassword},
      {"exitpassword", s.exitpassword},
      {"menuforecolor", s.menuforecolor},
      {"menubackcolor", s.menubackcolor},
      {"boxframecolor", s.boxframecolor},
      {"boxbackcolor", s.boxbackcolor},
      {"topbarcolor", s.topbarcolor},
      {"bottombarcolor", s.bottombarcolor},
      {"bordercolor", s.bordercolor},
      {"topbartext", s.topbartext},
      {"autotempbat", s.autotempbat},
      {"autobatname", s.autobatname},
      {"editor", s.editor},
      {"autoreturn", s.autoreturn ? "1" : "0"},
      {"frametype", s.frametype},
  };
  for (const auto& [k, v] : texts)
    if (key == k) return v;
  // A mistyped key in a table fails the test here, so the empty text returned below cannot pass
  // for an empty setting.
  ADD_FAILURE() << "no field " << key;
  return "";
}

struct KeyCase {
  std::string line;
  const char* key;
  std::string expect;  // the field afterwards (colour display)
};

TEST_F(ConfigReader, EveryKeyAcceptedAndRefusedValues) {
  const std::string s40(40, 'f'), s60(60, 't');
  // Numbers must be digits in range: 2147483647 is taken, one more leaves the default 300, and an
  // empty value gives 0. A one-letter colour such as "r" leaves the default, while a longer word
  // that names no colour, such as "purple", stores an empty code. The bar colours get "w+" in
  // front of dark codes and "n" before the others, so blue gives "w+/b" and cyan "n/bg". Passwords
  // are lower-cased, lose their blanks and are cut to 10 characters.
  const KeyCase cases[] = {
      {"savescreentime=120", "savescreentime", "120"},
      {"savescreentime=", "savescreentime", "0"},
      {"savescreentime=2147483647", "savescreentime", "2147483647"},
      {"savescreentime=2147483648", "savescreentime", "300"},
      {"savescreentime=99999999999999999999999", "savescreentime", "300"},
      {"savescreentime=12a", "savescreentime", "300"},
      {"savescreentime=-5", "savescreentime", "300"},
      {"usedosvideo=y", "usedosvideo", "1"},
      {"usedosvideo=No", "usedosvideo", "0"},
      {"exitclear=Yes", "exitclear", "1"},
      {"exitclear=", "exitclear", "0"},
      {"forcedate=y", "forcedate", "1"},
      {"forcedate=1", "forcedate", "0"},
      {"usemouse=YES", "usemouse", "1"},
      {"usemouse=n", "usemouse", "0"},
      {"mousespeed2=5", "mousespeed2", "5"},
      {"mousespeed2=", "mousespeed2", "0"},
      {"mousespeed2=x", "mousespeed2", "1"},
      {"mousespeed2=32767", "mousespeed2", "32767"},
      {"mousespeed2=32768", "mousespeed2", "1"},
      {"MOUSESPEED = 12", "mousespeed", "12"},
      {"mousespeed=12a", "mousespeed", "64"},
      {"mousespeed=", "mousespeed", "0"},
      {"mousespeed=1 2", "mousespeed", "12"},
      {"screentextchar=x", "screentextchar", "x"},
      {"screentextchar=  X  ", "screentextchar", "X"},
      {"screentextchar=<A B>", "screentextchar", "A B"},
      {"screentextchar=< >", "screentextchar", " "},
      {"screentextchar=<>>", "screentextchar", ">"},
      {"screentextchar=xy", "screentextchar", "\xB0"},
      {"screentextchar=<>", "screentextchar", "\xB0"},
      {"screentextchar=", "screentextchar", "\xB0"},
      {"screentextchar=<ab", "screentextchar", "\xB0"},
      {"screentextchar=abc", "screentextchar", "\xB0"},
      {"menubarforecolor=red", "menubarforecolor", "r"},
      {"menubarforecolor=r", "menubarforecolor", "lbl"},
      {"menubarbackcolor=Light_Grey", "menubarbackcolor", "lgy"},
      {"menubarbackcolor=purple", "menubarbackcolor", ""},
      {"screenforecolor=w", "screenforecolor", "lgy"},
      {"screenforecolor=white", "screenforecolor", "w+"},
      {"screenforecolor=w+", "screenforecolor", ""},
      {"screenbackcolor=black", "screenbackcolor", "n"},
      {"editpassword=Secret Word", "editpassword", "secretword"},
      {"editpassword=abcdefghijkl", "editpassword", "abcdefghij"},
      {"editpassword=a=b", "editpassword", "a=b"},
      {"exitpassword=", "exitpassword", ""},
      {"exitpassword=x", "exitpassword", "x"},
      {"menuforecolor=yellow", "menuforecolor", "gr+"},
      {"menuforecolor=y", "menuforecolor", "gr+"},
      {"menubackcolor=magenta", "menubackcolor", "rb"},
      {"boxframecolor=light_cyan", "boxframecolor", "lcy"},
      {"boxbackcolor=green", "boxbackcolor", "g"},
      {"boxbackcolor=gg", "boxbackcolor", ""},
      {"topbarcolor=blue", "topbarcolor", "w+/b"},
      {"topbarcolor=cyan", "topbarcolor", "n/bg"},
      {"topbarcolor=light_red", "topbarcolor", "n/lr"},
      {"topbarcolor=b", "topbarcolor", "n/bg"},
      {"topbarcolor=oops", "topbarcolor", "n/"},
      {"bottombarcolor=brown", "bottombarcolor", "w+/gr"},
      {"bottombarcolor=white", "bottombarcolor", "n/w+"},
      {"bordercolor=red", "bordercolor", "r"},
      {"bordercolor=x", "bordercolor", "bg"},
      {"topbartext=Hello There", "topbartext", "Hello There"},
      {"topbartext=" + s60 + "xyz", "topbartext", s60},
      {"topbartext=", "topbartext", ""},
      {"autotempbat=C:\\Temp\\Run.BAT", "autotempbat", "c:\\temp\\run.bat"},
      {"autotempbat=x", "autotempbat", "mnutemp.bat"},
      {"autobatname=" + s40 + "zz", "autobatname", s40},
      {"editor=vi", "editor", "vi"},
      {"editor=", "editor", "edlin.com"},
      {"autoreturn=n", "autoreturn", "0"},
      {"autoreturn=", "autoreturn", "0"},
      {"autoreturn=yes", "autoreturn", "1"},
      {"frametype=DOUBLE", "frametype", "double"},
      {"frametype=panel", "frametype", "panel"},
      {"frametype=none", "frametype", "none"},
      {"frametype=thick", "frametype", "single"},
      {"frametype=doubl", "frametype", "single"},
  };
  for (const KeyCase& c : cases) {
    const Outcome o = read(c.line + "\r\n");
    // The error is dereferenced only when the assertion fails, which is just when there is one.
    ASSERT_FALSE(o.error) << c.line << ": " << *o.error;
    EXPECT_EQ(field(o.st, c.key), c.expect) << c.line;
  }
}

TEST_F(ConfigReader, TextLinesKeepCaseAndBlanks) {
  // The letters "text" anywhere in a line, even after the ";", make its value keep case and inner
  // blanks. So "Mixed Case" survives here, while "Secret Word" in the table above becomes
  // "secretword". The key is still matched without regard to case or blanks, as "Top Bar Text"
  // shows.
  const KeyCase cases[] = {
      {"Top Bar Text =   My  Menus  ", "topbartext", "My  Menus"},
      {"editpassword= Mixed Case \t; no text", "editpassword", "Mixed Case"},
      {"usemouse=Y text", "usemouse", "0"},  // "Y" is not "y" here
      {"usemouse=y ; TEXT", "usemouse", "1"},
      {"frametype=DOUBLE text", "frametype", "single"},
      {"\tscreentextchar = <Ab C>", "screentextchar", "Ab C"},
      {"autoreturn=No text", "autoreturn", "0"},
      {"topbarcolor = Blue  ; texture", "topbarcolor", "n/"},  // not a name
  };
  for (const KeyCase& c : cases) {
    const Outcome o = read(c.line + "\r\n");
    ASSERT_FALSE(o.error) << c.line << ": " << *o.error;
    EXPECT_EQ(field(o.st, c.key), c.expect) << c.line;
  }
}

TEST_F(ConfigReader, LaterLinesWinButFlagsStayOn) {
  const Outcome o = read(
      "usemouse=y\r\nusemouse=n\r\n"
      "autoreturn=n\r\n"
      "mousespeed=10\r\nmousespeed=20\r\n"
      "exitpassword=one\r\nexitpassword=\r\n"
      "frametype=panel\r\nframetype=thick\r\n");
  ASSERT_FALSE(o.error);
  // A later "n" does not switch this flag off again, whereas an empty exitpassword does clear the
  // earlier one.
  EXPECT_TRUE(o.st.usemouse);
  EXPECT_FALSE(o.st.autoreturn);
  EXPECT_EQ(o.st.mousespeed, 20);
  EXPECT_EQ(o.st.exitpassword, "");
  // A refused value leaves what an earlier line set, here "panel", and does not go back to the
  // default "single".
  EXPECT_EQ(o.st.frametype, "panel");
}

TEST_F(ConfigReader, SkippedAndIgnoredLines) {
  const Outcome o = read(
      "   \t  \r\n"                        // blanks only
      "=\r\n"                              // empty key
      "C this line mentions the text\r\n"  // a comment, text or not
      "  comment without equals\r\n"
      "\tc\r\n"
      "colour=blue\r\n"  // begins with c: a comment too
      "unknownkey=5\r\n"
      "= usemouse=y\r\n"
      "\r\n"
      "mousespeed=9\r\n");
  ASSERT_FALSE(o.error) << *o.error;
  // Skipped lines count too, so the number in an error message matches the line in the file.
  EXPECT_EQ(o.linesread, 10);
  EXPECT_EQ(o.st.mousespeed, 9);
  // The first "=" ends the key, so "= usemouse=y" has an empty key and sets nothing.
  EXPECT_FALSE(o.st.usemouse);
}

TEST_F(ConfigReader, MonochromeDefaultsUnderTheFile) {
  const Outcome o = read("menuforecolor=yellow\r\ntopbarcolor=red\r\n", false);
  ASSERT_FALSE(o.error);
  EXPECT_EQ(o.st.menucolor, "gr+/n");
  EXPECT_EQ(o.st.screencolor, "w/n");
  EXPECT_EQ(o.st.topbarcolor, "w+/r");
  EXPECT_EQ(o.st.bottombarcolor, "n/w");
}

TEST_F(ConfigReader, LineWithoutEqualsStops) {
  for (const qmtest::ConfigMessageCase& c : qmtest::config_message_cases()) {
    SCOPED_TRACE(c.name);
    dir.write(c.file_name, c.file);
    qm::Console console(platform);
    qm::Settings st;
    int linesread = 40;  // the line number counts this file only
    try {
      qm::read_config_file(console, st, linesread, c.file_name);
      ADD_FAILURE() << "no error";
    } catch (const qm::FatalError& e) {
      EXPECT_EQ(e.message, c.message);
      EXPECT_EQ(e.line, c.line);
    }
    EXPECT_EQ(linesread, 40 + c.line);
    EXPECT_EQ(console.files.open_count(), 0u) << "the file is closed on the way out";
  }
}

TEST_F(ConfigReader, CounterShownAtRow11Column46) {
  const Outcome o = read("a=1\r\nb=2\r\nc\r\n=\r\n");
  ASSERT_FALSE(o.error);
  EXPECT_EQ(o.linesread, 4);
  // The count is right-aligned in three cells, columns 46 to 48, and includes the comment and the
  // bare "=".
  EXPECT_TRUE(qmtest::matches(o.screen, {.name = "counter in the standard attribute",
                                         .top = 11,
                                         .left = 46,
                                         .text = {"  4"},
                                         .attributes = {"sss"},
                                         .legend = {{'s', 0x5F}}}));
}

TEST_F(ConfigReader, MissingDirectoryAndUnreadableFilesGiveDefaults) {
  const Outcome missing = read_named("nothere.mnu");
  EXPECT_FALSE(missing.error);
  EXPECT_EQ(missing.linesread, 0);
  EXPECT_EQ(missing.st.screencolor, "lgy/b");

  // Writing a file below it makes "cfgdir" a folder, which is then read as if it were a
  // configuration file.
  dir.write("cfgdir/inside", "x");
  const Outcome directory = read_named("cfgdir");
  EXPECT_FALSE(directory.error);
  EXPECT_EQ(directory.linesread, 0);
  EXPECT_EQ(directory.st.menucolor, "gr+/bg");

  // "hello" has no "=" and would stop the reader, so the absence of an error shows that the
  // contents were never read.
  dir.write("locked.mnu", "hello\r\n");
  platform.files.set_mode("locked.mnu", 0);
  const Outcome locked = read_named("locked.mnu");
  EXPECT_FALSE(locked.error);
  EXPECT_EQ(locked.linesread, 0);
}

TEST_F(ConfigReader, LineEnds) {
  const std::pair<const char*, std::string> cases[] = {
      {"CR only", "mousespeed=5\rhello\r"},
      {"LF only", "mousespeed=5\nhello\n"},
      {"CR LF", "mousespeed=5\r\nhello\r\n"},
      {"no end", "mousespeed=5\r\nhello"},
  };
  for (const auto& [what, bytes] : cases) {
    const Outcome o = read(bytes);
    ASSERT_TRUE(o.error) << what;
    EXPECT_EQ(*o.error, "error in configuration file config.mnu at line 2") << what;
  }
  const std::pair<const char*, std::string> good[] = {
      {"CR", "a=1\rb=2\r"}, {"LF", "a=1\nb=2\n"}, {"CR LF", "a=1\r\nb=2\r\n"}};
  for (const auto& [what, bytes] : good) {
    const Outcome o = read(bytes);
    EXPECT_FALSE(o.error) << what;
    // The end after the last line does not open a third, empty one.
    EXPECT_EQ(o.linesread, 2) << what;
  }
}

TEST_F(ConfigReader, CtrlZEndsTheFile) {
  // The "hello" after Ctrl-Z would be an error if read. The unfinished line before it still
  // counts, so mousespeed becomes 7.
  const Outcome o = read(
      "usemouse=y\r\nmousespeed=7\x1A"
      "hello\r\nexitclear=y\r\n");
  ASSERT_FALSE(o.error) << *o.error;
  EXPECT_TRUE(o.st.usemouse);
  EXPECT_EQ(o.st.mousespeed, 7);
  EXPECT_FALSE(o.st.exitclear);
}

TEST_F(ConfigReader, LongLinesSplitAt255) {
  // 255 characters: one line.
  const std::string in238(238, 'q');
  Outcome o = read("screentextchar=<" + in238 + ">\r\n");
  ASSERT_FALSE(o.error) << *o.error;
  EXPECT_EQ(o.st.screentextchar, in238);

  // 256 characters: the last one comes as a second line, without "=".
  o = read("screentextchar=<" + in238 + "q>\r\n");
  ASSERT_TRUE(o.error);
  EXPECT_EQ(*o.error, "error in configuration file config.mnu at line 2");
  // The first piece has lost its ">" to the second line, so its value is refused and the default
  // character stays.
  EXPECT_EQ(o.st.screentextchar, "\xB0");

  // A multi-megabyte line: every 255-character piece is a line of its own.
  const std::size_t big = 3u << 20;
  o = read(std::string(big, '='));
  ASSERT_FALSE(o.error);
  // Division rounded up, for the shorter last piece: 3145728 bytes make 12336 full pieces and one
  // of 48, so 12337 lines.
  EXPECT_EQ(o.linesread, static_cast<int>((big + 254) / 255));
  o = read("mousespeed=1\r\n" + std::string(big, 'x'));
  ASSERT_TRUE(o.error);
  EXPECT_EQ(*o.error, "error in configuration file config.mnu at line 2");
}

TEST_F(ConfigReader, BinaryAndNulBytes) {
  // NUL bytes are characters like any other.
  const char null_byte[] = "usemouse=y\0\0\r\n\0=\0\r\n";
  // The length is passed because a string built from the bare pointer would end at the first NUL;
  // the 1 taken off is the literal's own closing NUL.
  Outcome o = read(std::string(null_byte, sizeof null_byte - 1));
  ASSERT_FALSE(o.error) << *o.error;
  EXPECT_TRUE(o.st.usemouse);
  const char null_bytes[] = "\0\0\0\r\n";
  o = read(std::string(null_bytes, sizeof null_bytes - 1));
  // Three NULs are not a blank line to be skipped, so the missing "=" is an error.
  ASSERT_TRUE(o.error);
  EXPECT_EQ(*o.error, "error in configuration file config.mnu at line 1");

  // Every byte value, in a few orders: the one message or nothing.
  const std::regex message("error in configuration file config\\.mnu at line [1-9][0-9]*");
  // Fixed seeds give the same bytes on each run, so a failure can be repeated.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::string bytes;
    unsigned x = seed;
    for (int i = 0; i < 4096; ++i) {
      // Unsigned arithmetic wraps around by definition. The byte is taken from bits 16 to 23,
      // since the low bits of such a generator repeat after a short period.
      x = x * 1103515245u + 12345u;
      bytes += static_cast<char>((x >> 16) & 0xFF);
    }
    o = read(bytes);
    if (o.error) {
      EXPECT_TRUE(std::regex_match(*o.error, message)) << *o.error;
    }
    // Whichever way the read ended, the file must be closed again.
    EXPECT_EQ(o.open_files, 0u);
  }
}

}  // namespace
