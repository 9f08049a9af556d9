// The temporary batch file: the option's B lines, its P passwords, the
// closing launcher line, the two flags, and the files that cannot be made.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/exit.h"
#include "core/shell.h"
#include "errors/internal_error.h"
#include "menufile/menu_table.h"
#include "platform/headless/headless_platform.h"
#include "runoption/batch_writer.h"
#include "support/console_fixture.h"

namespace {

// Runs writebatch on small menus over an in-memory file system and checks the batch text, the
// outcome and the copy handed back for the launcher. A Batch fills the shell's menu table and
// plants a stale batch file; a test then adjusts settings, run state or files and calls write(),
// so those changes must come after construction, which loads the defaults. A file that cannot be
// made ends in ProgramExit, a full disk in InternalError. The constant is the closing line for the
// default names, and it begins with the line break because the text has CR LF before a line, not
// after it.
const std::string kClosing = "\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu";

// A shell with the default settings and a menu table of menu 0: "MB 5 10",
// "O First" (element 2, the option written) and then the given statements.
struct Batch : qmtest::ConsoleFixture {
  qm::Shell shell{console};

  // Each statement gets the four-character prefix "   0" for menu 0. With after = {"B run"} the
  // table holds "   0MB 5 10", "   0O First" and "   0B run", and menulinecount is 3. Counting
  // starts at 1, so the O line is element 2 whatever is passed.
  explicit Batch(const std::vector<std::string>& after) {
    qm::set_defaults(shell.settings, true);
    qm::MenuTable& t = shell.menus;
    qm::create_menu_table(t);
    std::vector<std::string> lines{"MB 5 10", "O First"};
    lines.insert(lines.end(), after.begin(), after.end());
    for (const std::string& l : lines) t.menulines.append("   0" + l);
    // Taken before the three blank entries are appended, so they lie beyond the count. With an
    // empty after, a blank entry directly follows the option.
    t.menulinecount = static_cast<int>(lines.size());
    for (int i = 0; i < 3; ++i) t.menulines.append(" ");
    dir.write("mnutemp.bat", "stale contents");  // must be emptied
  }
  // The marker equals no expected batch text, so an empty text handed over can be told from none
  // at all.
  std::string written = "<not given>";  // what the launcher is handed
  qm::BatchOutcome write() { return qm::writebatch(shell, 2, &written); }
  // A missing file must not look like an empty one: NothingToRun leaves an empty file, while
  // Denied leaves no file.
  std::string file() const {
    return dir.exists("mnutemp.bat") ? dir.read("mnutemp.bat") : "<none>";
  }
};

TEST(RunoptionBatch, FileContentsAndOutcome) {
  using Outcome = qm::BatchOutcome;
  const std::string long_text(200, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> after;
    bool autoreturn;
    std::string launcher;
    std::string keys;
    std::string file;
    Outcome outcome;
  };
  // The launcher's name decides much here. With "qmoor", the line "B qmoor /mx.mnu" ends the list
  // unwritten, and autoreturn decides whether a closing line follows; that line names the files in
  // use, not x.mnu. With "qmoor.bat", such a line is written like the others and a closing line
  // follows even with autoreturn off. If this last text holds /m, it is repeated as the closing
  // line with just the absent switch added: "qmoor.bat /mother.mnu" gains " /cconfig.mnu". With
  // "qmoo" no closing line comes, though autoreturn is on.
  const Case cases[] = {
      {"no B lines, autoreturn on", {"O Second"}, true, "qmoor.bat", "", kClosing, Outcome::Run},
      {"no B lines, autoreturn off",
       {"O Second"},
       false,
       "qmoor.bat",
       "",
       "",
       Outcome::NothingToRun},
      {"option is the last menu line", {}, true, "qmoor.bat", "", kClosing, Outcome::Run},
      {"MS between B lines skipped",
       {"B echo one", "MS a message", "b echo two", "O Second", "B not mine"},
       true,
       "qmoor.bat",
       "",
       "\r\necho one\r\necho two" + kClosing,
       Outcome::Run},
      {"ME and MB do not end the list",
       {"B one", "ME", "B two", "MB 3 3", "B three", "ME"},
       true,
       "qmoor.bat",
       "",
       "\r\none\r\ntwo\r\nthree" + kClosing,
       Outcome::Run},
      {"L line ends the list",
       {"B one", "L other.mnu", "B two"},
       true,
       "qmoor.bat",
       "",
       "\r\none" + kClosing,
       Outcome::Run},
      {"O line ends the list, autoreturn off",
       {"B one", "O Second", "B two"},
       false,
       "qmoor.bat",
       "",
       "\r\none",
       Outcome::Run},
      {"unknown letter ends the list",
       {"B one", "X what", "B two"},
       true,
       "qmoor.bat",
       "",
       "\r\none" + kClosing,
       Outcome::Run},
      {"empty B and a long one written whole",
       {"B", "B  \t spaced  ", "B " + long_text},
       true,
       "qmoor.bat",
       "",
       "\r\n\r\nspaced\r\n" + long_text + kClosing,
       Outcome::Run},
      {"five-character launcher, autoreturn on",
       {"B echo", "B qmoor /mx.mnu", "B after"},
       true,
       "qmoor",
       "",
       "\r\necho\r\nqmoor /mquilmoor.mnu /cconfig.mnu",
       Outcome::Run},
      {"five-character launcher, autoreturn off",
       {"B echo", "B qmoor /mx.mnu", "B after"},
       false,
       "qmoor",
       "",
       "\r\necho",
       Outcome::Run},
      {"launcher test is case-sensitive",
       {"B QMOOR x", "O Second"},
       false,
       "qmoor",
       "",
       "\r\nQMOOR x",
       Outcome::Run},
      {"default launcher as a B line, autoreturn on",
       {"B echo", "B qmoor.bat", "O Second"},
       true,
       "qmoor.bat",
       "",
       "\r\necho\r\nqmoor.bat" + kClosing,
       Outcome::Run},
      {"default launcher as a B line, autoreturn off",
       {"B echo", "B qmoor.bat", "O Second"},
       false,
       "qmoor.bat",
       "",
       "\r\necho\r\nqmoor.bat" + kClosing,
       Outcome::Run},
      {"own /m kept, /c added",
       {"B qmoor.bat /mother.mnu", "O Second"},
       true,
       "qmoor.bat",
       "",
       "\r\nqmoor.bat /mother.mnu\r\nqmoor.bat /mother.mnu /cconfig.mnu",
       Outcome::Run},
      {"/M is not /m",
       {"B qmoor.bat /Mother.mnu", "O Second"},
       false,
       "qmoor.bat",
       "",
       "\r\nqmoor.bat /Mother.mnu" + kClosing,
       Outcome::Run},
      {"empty last text still closes",
       {"B one", "B", "O Second"},
       true,
       "qmoor.bat",
       "",
       "\r\none\r\n" + kClosing,
       Outcome::Run},
      {"short prefix of the launcher still closes",
       {"B qm", "O Second"},
       true,
       "qmoor.bat",
       "",
       "\r\nqm" + kClosing,
       Outcome::Run},
      {"four-character launcher never closes",
       {"B echo", "B qmoo", "O Second"},
       true,
       "qmoo",
       "",
       "\r\necho\r\nqmoo",
       Outcome::Run},
      {"wrong password after B lines",
       {"B one", "P secret", "B two"},
       true,
       "qmoor.bat",
       "wrong\r",
       "<none>",
       Outcome::Denied},
      {"wrong password before the first B, autoreturn off",
       {"P secret", "B one"},
       false,
       "qmoor.bat",
       "x\r",
       "<none>",
       Outcome::Denied},
      {"right password in capitals with blanks",
       {"P Se Cret", "B one"},
       true,
       "qmoor.bat",
       "SE CR ET\r",
       "\r\none" + kClosing,
       Outcome::Run},
      {"empty stored password still prompts",
       {"P", "B one"},
       true,
       "qmoor.bat",
       "\r",
       "\r\none" + kClosing,
       Outcome::Run},
      {"empty stored password refuses text",
       {"P", "B one"},
       true,
       "qmoor.bat",
       "a\r",
       "<none>",
       Outcome::Denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch b(c.after);
    b.shell.settings.autoreturn = c.autoreturn;
    b.shell.settings.autobatname = c.launcher;
    b.platform.keys(c.keys);
    EXPECT_EQ(b.write(), c.outcome);
    EXPECT_EQ(b.file(), c.file);
    // A denied run has no file text to compare with. NothingToRun is compared, so there the
    // launcher's text must be set to empty and not left at its marker.
    if (c.outcome != Outcome::Denied) {
      EXPECT_EQ(b.written, c.file) << "the bytes the file got";
    }
    // This also proves the prompt for an empty stored password: without one, its lone \r would
    // stay pending.
    EXPECT_EQ(b.platform.pending(), 0u) << "every key typed goes to a prompt";
    EXPECT_EQ(b.console.files.open_count(), 0u);
  }
}

// The switch letter joins the name directly, so /c with c:\cfg\my.cfg gives /cc:\cfg\my.cfg, where
// the second c is the drive letter.
TEST(RunoptionBatch, FilesInUseNamedInClosingLine) {
  Batch b({"B run"});
  b.shell.run.menufilename = "work.mnu";
  b.shell.run.configfilename = "c:\\cfg\\my.cfg";
  b.shell.settings.autotempbat = "Go.Bat";
  b.write();
  EXPECT_EQ(b.dir.read("Go.Bat"), "\r\nrun\r\nqmoor.bat /mwork.mnu /cc:\\cfg\\my.cfg");
  EXPECT_EQ(b.file(), "stale contents") << "only the named file is written";
}

// The closing line with edit mode, and with names given as options: written
// back as options, plain where a word split and the shell leave the name
// alone, encoded where they would not.
TEST(RunoptionBatch, ClosingLineCarriesEditModeAndOptionNames) {
  struct Case {
    const char* name;
    std::vector<std::string> after;
    bool as_given, edit;
    std::string menu, config;
    std::string closing;
  };
  // Each name is judged by itself: caf\xC3\xA9.mnu is encoded while -x.cfg beside it stays plain.
  // Encoding turns a byte into % and two capital hex digits, so a tab becomes %09 and % itself
  // %25, while letters, slashes and dots stay. An own launcher line with /m takes precedence over
  // the option form: it keeps its switches and gains only what it lacks, so /edit appears once and
  // /cconfig.mnu goes behind it.
  const Case cases[] = {
      {"switches without /edit",
       {"B run"},
       false,
       false,
       "quilmoor.mnu",
       "config.mnu",
       "qmoor.bat /mquilmoor.mnu /cconfig.mnu"},
      {"switches with /edit",
       {"B run"},
       false,
       true,
       "work.mnu",
       "my.cfg",
       "qmoor.bat /mwork.mnu /cmy.cfg /edit"},
      {"own line with /edit and no /c",
       {"B qmoor.bat /mx.mnu /edit", "O Second"},
       false,
       true,
       "quilmoor.mnu",
       "config.mnu",
       "qmoor.bat /mx.mnu /edit /cconfig.mnu"},
      {"options",
       {"B run"},
       true,
       false,
       "../menus/main.mnu",
       "../menus/my.cfg",
       "qmoor.bat -m ../menus/main.mnu -c ../menus/my.cfg"},
      {"options with edit mode",
       {"B run"},
       true,
       true,
       "quilmoor.mnu",
       "/cdrom/C.cfg",
       "qmoor.bat -m quilmoor.mnu -c /cdrom/C.cfg -e"},
      {"names a split or a shell would change",
       {"B run"},
       true,
       false,
       "My Menus/it's \"$HOME\";`id`.mnu",
       "a\tb%~*.cfg",
       "qmoor.bat --menu-encoded=My%20Menus/it%27s%20%22%24HOME%22%3B%60id%60.mnu"
       " --config-encoded=a%09b%25%7E%2A.cfg"},
      {"bytes above 127 are encoded",
       {"B run"},
       true,
       false,
       "caf\xC3\xA9.mnu",
       "-x.cfg",
       "qmoor.bat --menu-encoded=caf%C3%A9.mnu -c -x.cfg"},
      {"own line with /m keeps its switches",
       {"B qmoor.bat /mother.mnu /cb.cfg", "O Second"},
       true,
       false,
       "a b.mnu",
       "c.cfg",
       "qmoor.bat /mother.mnu /cb.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch b(c.after);
    b.shell.run.names_as_given = c.as_given;
    b.shell.run.editmode = c.edit;
    b.shell.run.menufilename = c.menu;
    b.shell.run.configfilename = c.config;
    b.write();
    const std::string file = b.file();
    // No line break ends the text, so the last one found is the break in front of the closing
    // line; + 2 steps over its CR and LF.
    EXPECT_EQ(file.substr(file.rfind("\r\n") + 2), c.closing);
  }
}

// The fatal-error box of a batch file that cannot be made: exit code 1 and
// the message, with the name trimmed, on row 11.
void expect_uncreatable(Batch& b, const std::string& shown) {
  // Stays -1 if write() returns normally, so a file that was made after all fails the check below.
  int code = -1;
  try {
    b.write();
  } catch (const qm::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  const std::string message = "unable to create temporary batch file " + shown;
  // The frame characters are part of the search, with one blank on each side, so a name shown with
  // its trailing blanks would not match.
  EXPECT_NE(b.console.screen.row_text(11).find("\xDB " + message + " \xDB"), std::string::npos)
      << b.console.screen.row_text(11);
}

TEST(RunoptionBatch, DirectoryOfThatNameIsFatal) {
  Batch b({"B one"});
  // The name is used exactly as set, blanks and all; the message trims it.
  b.platform.files.make_folder("dir.bat  ");
  b.shell.settings.autotempbat = "dir.bat  ";
  expect_uncreatable(b, "dir.bat");
  EXPECT_FALSE(b.dir.exists("dir.bat"));
}

TEST(RunoptionBatch, ReadOnlyDirectoryIsFatal) {
  Batch b({"B one"});
  b.platform.files.make_folder("ro");
  b.platform.files.set_mode("ro", 0555);
  b.shell.settings.autotempbat = "ro/mnutemp.bat";
  expect_uncreatable(b, "ro/mnutemp.bat");
  EXPECT_FALSE(b.dir.exists("ro/mnutemp.bat"));
}

TEST(RunoptionBatch, FullDiskIsAnInternalError) {
  Batch b({"B one", "B two"});
  // The new text needs 49 bytes, 10 for the two B lines and 39 for the closing line, against the
  // 14 stale ones. The file can be opened and the failure comes from writing, hence InternalError
  // and not ProgramExit.
  b.platform.files.capacity = b.platform.files.used();  // the old bytes fit, no more
  std::string error;
  try {
    b.write();
  } catch (const qm::InternalError& e) {
    error = e.text;
  }
  EXPECT_EQ(error, qm::errtext::kDiskWrite);
  EXPECT_EQ(b.console.files.open_count(), 0u);
}

// In a folder other users can write to, a planted batch file must not make
// the shell write through a link or hand the launcher a file someone else
// can change: each is refused like a file that cannot be made, untouched.
TEST(RunoptionBatch, PlantedBatchFilesAreRefusedUntouched) {
  struct Case {
    const char* name;
    void (*plant)(qm::MemoryFileSystem&);
  };
  const Case cases[] = {
      {"symbolic link",
       [](qm::MemoryFileSystem& fs) { fs.symbolic_link("mnutemp.bat", "target"); }},
      {"dangling symbolic link",
       [](qm::MemoryFileSystem& fs) { fs.symbolic_link("mnutemp.bat", "nothing.here"); }},
      {"another user's file, writable by all",
       [](qm::MemoryFileSystem& fs) {
         // Mode 0666 would permit the write, so the refusal has to come from the ownership.
         fs.put("mnutemp.bat", "target contents");
         fs.set_mine("mnutemp.bat", false);
         fs.set_mode("mnutemp.bat", 0666);
       }},
      {"hard link", [](qm::MemoryFileSystem& fs) { fs.hard_link("mnutemp.bat", "target"); }},
      {"FIFO", [](qm::MemoryFileSystem& fs) { fs.make_other("mnutemp.bat"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch b({"B one"});
    qm::MemoryFileSystem& fs = b.platform.files;
    fs.put("target", "target contents");
    fs.remove("mnutemp.bat");
    c.plant(fs);
    expect_uncreatable(b, "mnutemp.bat");
    EXPECT_EQ(fs.contents("target"), "target contents");
    // Creating a file through the dangling link would bring this one into being.
    EXPECT_FALSE(fs.exists("nothing.here"));
    // Where the name gives no contents to read, value_or supplies the expected text and the row
    // passes; otherwise the old text must still be there.
    EXPECT_EQ(fs.contents("mnutemp.bat").value_or("target contents"), "target contents");
    EXPECT_EQ(fs.open_handles(), 0u);
  }
}

TEST(RunoptionBatch, WrittenInPlaceAndCutToLength) {
  Batch b({"B one"});
  qm::MemoryFileSystem& fs = b.platform.files;
  const std::string old(500, 'o');
  b.dir.write("mnutemp.bat", old);
  // Differs from the 0600 a new file gets, so a file replaced by a new one would show in the mode
  // check.
  fs.set_mode("mnutemp.bat", 0640);
  // A reader that has the old file open sees the new bytes: the same file.
  const int reader = fs.open("mnutemp.bat", qm::OpenMode::Read);
  b.write();
  const std::string want = "\r\none" + kClosing;
  EXPECT_EQ(b.file(), want);
  // Larger than the old 500 bytes, so contents that were not cut to the new 44 would be read in
  // full and fail the comparison. The count from read then sets the length.
  std::string seen(600, '\0');
  seen.resize(static_cast<std::size_t>(fs.read(reader, seen.data(), seen.size())));
  EXPECT_EQ(seen, want);
  EXPECT_EQ(fs.stat("mnutemp.bat")->mode, 0640u) << "an existing file keeps its permissions";

  // A new file is the user's alone.
  fs.remove("mnutemp.bat");
  // The same shell serves a second run: writebatch must give the same text again from unchanged
  // menu lines.
  b.write();
  EXPECT_EQ(b.file(), want);
  EXPECT_EQ(fs.stat("mnutemp.bat")->mode, 0600u);
}

}  // namespace
