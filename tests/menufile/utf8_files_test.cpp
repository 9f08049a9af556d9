// Menu and configuration files in UTF-8: what is shown becomes code page
// 437 and counts characters; commands, file names and passwords keep their
// bytes; a file that is not UTF-8 stays code page 437.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_reader.h"
#include "menufile/menu_load.h"
#include "support/disk_platform.h"
#include "support/list_lines.h"
#include "support/memory_folder.h"
#include "support/session.h"

namespace {

using qmtest::carriage_return_line_feed;
namespace key = qm::key;

// Loads menu and configuration files given as raw bytes and compares what is kept, shown, accepted
// as a password and written to the batch file. The first tests stop at the loaded table or
// settings; the later ones play a whole session, with keys queued before the run and the screen,
// alarms and batch file checked after it. Expected texts are spelled in code page 437 or in UTF-8
// bytes, depending on which form must survive. This helper repeats a whole string, since a
// character of several bytes cannot be repeated with std::string(n, c).
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Two bytes in UTF-8 but the single byte 0x82 in code page 437, so a limit counted in bytes and
// one counted in characters give different results.
const std::string kE = "\xC3\xA9";  // é; below, "\x65" is an "e" after a hex escape

// Each case puts its lines in one block, loads the file and compares the whole list, so a lost,
// added or wrongly converted line shows up.
TEST(Utf8Files, MenuLinesShownInCodePage437CommandsAsWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;     // between "MB 5 10" and "ME"
    std::vector<std::string> elements;  // the same, as kept in the table
  };
  // In the first case the arrow becomes 0x1A, and the euro sign, which code page 437 lacks,
  // becomes '?'. A lone 0x82 and the pair C0 AF are both invalid UTF-8, so one of them anywhere
  // leaves the whole file unconverted, and the two bytes of kE stay as they are. For the cut, "O "
  // and 59 characters make 61, of which "O " and 58 remain.
  const Case cases[] = {
      {"shown texts converted, B, P and L as written",
       {"O Caf" + kE + " \xE2\x86\x92 \xE2\x82\xAC", "MS Gr\xC3\xBC\xC3\x9F\x65",
        "B echo Caf" + kE + " > \xC3\xBC.txt", "P gr\xC3\xBCne", "L /mmen\xC3\xBC.mnu"},
       {"O Caf\x82 \x1A ?", "MS Gr\x81\xE1\x65", "B echo Caf" + kE + " > \xC3\xBC.txt",
        "P gr\xC3\xBCne", "L /mmen\xC3\xBC.mnu"}},
      {"code page 437 file as it is", {"O Caf\x82", "B echo \x82"}, {"O Caf\x82", "B echo \x82"}},
      {"UTF-8 beside a code page 437 byte: all code page 437",
       {"O Caf" + kE, "B echo \x82"},
       {"O Caf" + kE, "B echo \x82"}},
      {"an overlong form makes the file code page 437",
       {"O Caf" + kE, "B \xC0\xAF"},
       {"O Caf" + kE, "B \xC0\xAF"}},
      {"an option of 60 characters whole, of 61 cut to 60 characters",
       {"O " + times(kE, 58), "O " + times(kE, 59)},
       {"O " + std::string(58, '\x82'), "O " + std::string(58, '\x82')}},
      {"B, P and L lines of 60 characters pass whole",
       {"O x", "B " + times(kE, 58), "P " + times(kE, 58), "L " + times(kE, 58)},
       {"O x", "B " + times(kE, 58), "P " + times(kE, 58), "L " + times(kE, 58)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines{"MB 5 10"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("ME");
    std::string file;
    for (const std::string& l : lines) file += l + "\r\n";
    qmtest::MenuLoad m;
    m.load(file, "quilmoor.mnu");
    ASSERT_FALSE(m.refusal) << *m.refusal;
    // Menu lines are kept with "   0" in front, so the expected texts need the same prefix.
    std::vector<std::string> expected{"   0MB 5 10"};
    for (const std::string& e : c.elements) expected.push_back("   0" + e);
    // The list ends with three elements of one blank after the last menu line; they are part of
    // the comparison.
    expected.insert(expected.end(), {"   0ME", " ", " ", " "});
    EXPECT_EQ(qmtest::list_lines(m.table.menulines), expected);
  }
}

TEST(Utf8Files, LineLimitCountsCharacters) {
  // Both lines have 61 characters, one over the limit: 2 + 59 and 3 + 58. Unlike the long option
  // above, they are refused and not cut.
  for (const std::string& line : {"B " + times(kE, 59), "MS " + times(kE, 58)}) {
    qmtest::MenuLoad m;
    m.load(carriage_return_line_feed({"MB 5 10", "O x", line, "ME"}), "quilmoor.mnu");
    EXPECT_EQ(m.refusal, "Max line length exceeded (60 ) at line 3 in quilmoor.mnu") << line;
  }
}

// A byte-order mark is dropped; a line's 255 characters are characters,
// however many bytes they take.
TEST(Utf8Files, ByteOrderMarkAndLongLines) {
  // The three bytes of the UTF-8 byte-order mark, put directly before the first command or setting
  // name.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> elements;  // the menu lines, without the sentinels
  };
  // In the last case "C " and 253 characters fill exactly 255, in 508 bytes, so "O Next" is read
  // as a line of its own although no line end comes before it. Counted in bytes, the break would
  // fall inside the run of kE.
  const Case cases[] = {
      {"a marked ASCII file",
       bom + carriage_return_line_feed({"MB 5 10", "O x", "ME"}),
       {"   0MB 5 10", "   0O x", "   0ME"}},
      {"a marked UTF-8 file",
       bom + carriage_return_line_feed({"MB 5 10", "O Caf" + kE, "ME"}),
       {"   0MB 5 10", "   0O Caf\x82", "   0ME"}},
      {"an option of 200 characters in 400 bytes is cut to 60",
       carriage_return_line_feed({"MB 5 10", "O " + times(kE, 200), "ME"}),
       {"   0MB 5 10", "   0O " + std::string(58, '\x82'), "   0ME"}},
      {"the 256th character begins the next line",
       carriage_return_line_feed({"MB 5 10", "C " + times(kE, 253) + "O Next", "ME"}),
       {"   0MB 5 10", "   0O Next", "   0ME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::MenuLoad m;
    m.load(c.file, "quilmoor.mnu");
    ASSERT_FALSE(m.refusal) << *m.refusal;
    std::vector<std::string> expected = c.elements;
    expected.insert(expected.end(), {" ", " ", " "});
    EXPECT_EQ(qmtest::list_lines(m.table.menulines), expected);
  }

  // The configuration reader must keep the same two rules. In the second file "C" and 254
  // characters make 255, so "usemouse=y" starts the next line.
  qm::HeadlessPlatform p;
  qmtest::MemoryFolder dir{p.files};
  qm::Console console(p);
  for (const std::string& config :
       {bom + "usemouse=y\r\n", "C" + times(kE, 254) + "usemouse=y\r\n"}) {
    dir.write("config.mnu", config);
    // Fresh settings for each file, so a value read from the first cannot pass for one read from
    // the second.
    qm::Settings st;
    int linesread = 0;
    qm::read_config_file(console, st, linesread, "config.mnu");
    EXPECT_TRUE(st.usemouse) << config;
    EXPECT_TRUE(st.utf8);
  }
}

TEST(Utf8Files, ConfigurationTextsConvertedNamesAndPasswordsKept) {
  qm::HeadlessPlatform p;
  qmtest::MemoryFolder dir{p.files};
  // Three values are one character too long: 61 for the top bar text, 41 for the editor and 11 for
  // the edit password.
  dir.write(
      "config.mnu",
      carriage_return_line_feed(
          {"screentextchar = <\xE2\x96\x92\xE2\x96\x93>", "topbartext = " + times("\xC3\xBC", 61),
           "editor = " + times(kE, 41), "autotempbat = t" + kE + "mp.bat",
           "editpassword = " + times("\xC3\xBC", 11), "exitpassword = gr\xC3\xBCne"}));
  qm::Console c(p);
  qm::Settings st;
  int linesread = 0;
  qm::read_config_file(c, st, linesread, "config.mnu");
  EXPECT_TRUE(st.utf8);
  // The angle brackets are dropped and the two shades become one byte each.
  EXPECT_EQ(st.screentextchar, "\xB1\xB2");
  EXPECT_EQ(st.topbartext, std::string(60, '\x81'));
  // Cut to 40 characters, which are 80 bytes here: the limit counts characters even where the
  // bytes are kept.
  EXPECT_EQ(st.editor, times(kE, 40));
  EXPECT_EQ(st.autotempbat, "t" + kE + "mp.bat");
  EXPECT_EQ(st.editpassword, times("\xC3\xBC", 10));
  EXPECT_EQ(st.exitpassword, "gr\xC3\xBCne");

  // One character in UTF-8 is one character; the same byte in code page 437 too.
  dir.write("config.mnu", "screentextchar = \xE2\x96\x92\r\n");
  qm::read_config_file(c, st, linesread, "config.mnu");
  EXPECT_EQ(st.screentextchar, "\xB1");
  dir.write("config.mnu", "screentextchar = \xB1\r\ntopbartext = Caf\x82\r\n");
  qm::read_config_file(c, st, linesread, "config.mnu");
  // The same settings held true from the read before, so this shows that the reader also takes the
  // flag back.
  EXPECT_FALSE(st.utf8);
  EXPECT_EQ(st.screentextchar, "\xB1");
  EXPECT_EQ(st.topbartext, "Caf\x82");
}

// Reads the real file from the source tree, whose path the build passes in as QM_SOURCE_DIR; the
// other configuration tests use files in memory.
TEST(Utf8Files, TheExampleConfigurationKeepsItsShade) {
  qmtest::DiskPlatform p;
  qm::Console c(p);
  qm::Settings st;
  int linesread = 0;
  qm::read_config_file(c, st, linesread, std::string(QM_SOURCE_DIR) + "/examples/config.mnu");
  EXPECT_TRUE(st.utf8);
  EXPECT_EQ(st.screentextchar, "\xB1");
}

// The whole run: the option shows in code page 437, the UTF-8 password is
// typed as code page 437 keys, and the command reaches the batch file as
// written.
TEST(Utf8Files, PasswordTypedAndCommandWrittenAsInTheFile) {
  // The first password can be typed on a code page 437 keyboard; the second holds a euro sign,
  // which would turn into '?' if it were converted like the shown texts.
  const std::string menu = carriage_return_line_feed({"MB 5 10", "O Caf" + kE, "P Gr\xC3\xBCne",
                                                      "B echo gr\xC3\xBC\xC3\x9F\x65", "O Euro",
                                                      "P 5\xE2\x82\xAC", "B echo euro", "ME"});
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    std::string batch;
  };
  // Key 0x81 is the u-umlaut in code page 437, while the batch file must hold its UTF-8 bytes C3
  // BC. The literals are split after \x9F because the "e" would otherwise be read as part of the
  // hex escape.
  const Case cases[] = {
      {"the password in lower case",
       {key::kEnter, 'g', 'r', 0x81, 'n', 'e', key::kEnter},
       "\r\necho gr\xC3\xBC\xC3\x9F"
       "e\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"},
      {"the password in capitals",
       {key::kEnter, 'G', 'R', 0x81, 'N', 'E', key::kEnter},
       "\r\necho gr\xC3\xBC\xC3\x9F"
       "e\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu"},
      {"u for u-umlaut is refused", {key::kEnter, 'g', 'r', 'u', 'n', 'e', key::kEnter}, "<none>"},
      {"a character the code page lacks cannot be matched by '?'",
       {'b', '5', '?', key::kEnter},
       "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::Session s(menu);
    s.keys(c.keys);
    const bool refused = c.batch == "<none>";
    if (refused) {
      s.r.platform.key(' ', 1000);  // past "Access Denied!", then leave
      s.keys({key::kEsc});
    }
    // The run gives 0 when a command was chosen and 1 when the menu was left with Esc, as the
    // refused cases do.
    EXPECT_EQ(s.run(), refused ? 1 : 0);
    EXPECT_EQ(s.alarms() > 0, refused);
    // The box is as wide as "Caf\x82" in characters.
    EXPECT_EQ(s.at(0).row_text(5).substr(9, 10),
              "\xB3"
              "A  Caf\x82 \xB3")
        << qmtest::dump(s.at(0));
    EXPECT_EQ(s.batch(), c.batch);
  }
}

// A character the code page lacks is taken in the password field and
// compared by its UTF-8 bytes; it counts as one of the ten.
TEST(Utf8Files, PasswordWithACharacterBeyondTheCodePage) {
  const std::string menu =
      carriage_return_line_feed({"MB 5 10", "O Euro", "P 5\xE2\x82\xAC", "B echo euro", "ME"});
  // Code page 437 has the pound sign but not the euro sign, so the two test both kinds of typed
  // character.
  constexpr char32_t kEuro = 0x20AC, kPound = 0xA3;
  struct Case {
    const char* name;
    std::vector<char32_t> typed;  // after "a"; 8 is Backspace
    bool right;
  };
  // In the second case one Backspace must take away the whole euro sign, not just the last of its
  // three bytes, or the retyped password would not match.
  const Case cases[] = {
      {"right", {'5', kEuro, '\r'}, true},
      {"erased and typed again", {'5', kEuro, 8, kEuro, '\r'}, true},
      {"another character the code page has", {'5', kPound, '\r'}, false},
      {"one more", {'5', kEuro, kEuro, '\r'}, false},
      {"the euro sign alone", {kEuro, '\r'}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::Session s(menu);
    s.keys({'a'});
    for (char32_t ch : c.typed) {
      // ASCII, with Enter and Backspace, goes in as key codes; anything above goes in as a Unicode
      // character, since a key code could not carry the euro sign.
      if (ch < 0x80) s.r.platform.key(static_cast<uint16_t>(ch), 1);
      else s.r.platform.character(ch, 1);
    }
    if (!c.right) {
      s.r.platform.key(' ', 1000);
      s.keys({key::kEsc});
    }
    EXPECT_EQ(s.run(), c.right ? 0 : 1);
    EXPECT_EQ(s.alarms() > 0, !c.right);
    EXPECT_EQ(s.batch(),
              c.right ? "\r\necho euro\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu" : "<none>");
  }
  // Ten of them fill the field: the entry ends without Enter.
  qmtest::Session s(carriage_return_line_feed(
      {"MB 5 10", "O Euro", "P " + times("\xE2\x82\xAC", 10), "B echo", "ME"}));
  s.keys({'a'});
  // No Enter follows, so the run can only reach the command if the tenth character ends the entry.
  // Counted in bytes, the field would be full after the fourth.
  for (int i = 0; i < 10; ++i) s.r.platform.character(kEuro, 1);
  EXPECT_EQ(s.run(), 0);
}

// The password stands in the configuration file here, and is typed in lower case against a capital
// "G".
TEST(Utf8Files, ExitPasswordOfAUtf8Configuration) {
  const std::string config = "exitpassword = Gr\xC3\xBCne\r\n";
  struct Case {
    std::vector<uint16_t> typed;
    bool refused;
  };
  for (const Case& c :
       {Case{{'g', 'r', 0x81, 'n', 'e'}, false}, Case{{'g', 'r', 'u', 'n', 'e'}, true}}) {
    qmtest::Session s(carriage_return_line_feed({"MB 5 10", "O x", "B echo", "ME"}), config);
    s.keys({key::kEsc, ' '}).keys(c.typed).keys({key::kEnter});
    if (c.refused) {
      s.r.platform.key(' ', 1000);
      // After a refusal the exit is tried again with the right password, so both cases end with 1
      // and only the alarms tell them apart.
      s.keys({key::kEsc, ' '}).keys({'g', 'r', 0x81, 'n', 'e', key::kEnter});
    }
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(s.alarms() > 0, c.refused);
  }
}

}  // namespace
