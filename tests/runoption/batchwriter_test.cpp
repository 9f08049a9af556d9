// The temporary batch file: the option's B lines, its P passwords, the
// closing launcher line, the two flags, and the files that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "config/settings.h"
#include "console/internalerror.h"
#include "core/exit.h"
#include "core/shell.h"
#include "menufile/menutable.h"
#include "platform/headless/headless_platform.h"
#include "runoption/batchwriter.h"
#include "support/tempdir.h"

namespace {

using qmtest::TempDir;

// Exercises writebatch against files in a temporary directory, with keys and screen supplied by a
// headless platform. A Batch prepares the shell, the menu lines and an old batch file; a test then
// changes settings or the directory, calls write() and compares the outcome or the file. Failures
// arrive as exceptions: ProgramExit for a batch file that cannot be made, InternalError for a
// write that fails. The constant is the closing line for the default names, led by its line break.
const std::string kClosing = "\r\nqmoor.bat /mquilmoor.mnu /cconfig.mnu";

// A shell with the default settings and a menu table of menu 0: "MB 5 10",
// "O First" (element 2, the option written) and then the given statements.
struct Batch {
  // The order of the members matters: they are initialised from the top down, so the platform
  // exists before the console that takes it, and the console before the shell.
  TempDir dir;
  qm::HeadlessPlatform platform;
  qm::Console console{platform};
  qm::Shell shell{console};

  // A statement is stored behind three blanks and a 0, its menu number: "B one" becomes "   0B
  // one" and lands at element 3, after MB and O.
  explicit Batch(const std::vector<std::string>& after) {
    qm::setdefaults(shell.settings, true);
    qm::MenuTable& t = shell.menus;
    qm::createmenutable(t);
    std::vector<std::string> lines{"MB 5 10", "O First"};
    lines.insert(lines.end(), after.begin(), after.end());
    for (const std::string& l : lines) t.menulines.append("   0" + l);
    // Counts the real statements only; the blank entries appended next are readable but lie past
    // the last statement.
    t.menulinecount = static_cast<int>(lines.size());
    for (int i = 0; i < 3; ++i) t.menulines.append(" ");
    dir.write("mnutemp.bat", "stale contents");  // must be emptied
  }
  qm::BatchOutcome write() { return qm::writebatch(shell, 2); }
  std::string file() const { return dir.exists("mnutemp.bat") ? dir.read("mnutemp.bat") : "<none>"; }
};

TEST(RunoptionBatch, FileContentsAndOutcome) {
  using Outcome = qm::BatchOutcome;
  const std::string longtext(200, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> after;
    bool autoreturn;
    std::string launcher;
    // Answers typed ahead, each ended by \r. The comparison ignores case and blanks: "SE CR ET"
    // matches the stored "Se Cret".
    std::string keys;
    std::string file;
    Outcome outcome;
  };
  // The list of B lines runs on past MS, ME and MB and stops at O, L or an unknown letter. A P
  // line inside it must be answered correctly: a wrong answer to "P secret" leaves no file, even
  // though "B one" came before it. Blanks and tabs around a text are dropped, and an empty B still
  // gives a bare line break. With autoreturn off and no B lines the file is empty and the outcome
  // is NothingToRun.
  const Case cases[] = {
      {"no B lines, autoreturn on", {"O Second"}, true, "qmoor.bat", "", kClosing, Outcome::Run},
      {"no B lines, autoreturn off", {"O Second"}, false, "qmoor.bat", "", "", Outcome::NothingToRun},
      {"option is the last menu line", {}, true, "qmoor.bat", "", kClosing, Outcome::Run},
      {"MS between B lines skipped",
       {"B echo one", "MS a message", "b echo two", "O Second", "B not mine"}, true, "qmoor.bat",
       "", "\r\necho one\r\necho two" + kClosing, Outcome::Run},
      {"ME and MB do not end the list",
       {"B one", "ME", "B two", "MB 3 3", "B three", "ME"}, true, "qmoor.bat", "",
       "\r\none\r\ntwo\r\nthree" + kClosing, Outcome::Run},
      {"L line ends the list", {"B one", "L other.mnu", "B two"}, true, "qmoor.bat", "",
       "\r\none" + kClosing, Outcome::Run},
      {"O line ends the list, autoreturn off", {"B one", "O Second", "B two"}, false, "qmoor.bat",
       "", "\r\none", Outcome::Run},
      {"unknown letter ends the list", {"B one", "X what", "B two"}, true, "qmoor.bat", "",
       "\r\none" + kClosing, Outcome::Run},
      {"empty B and a long one written whole", {"B", "B  \t spaced  ", "B " + longtext}, true,
       "qmoor.bat", "", "\r\n\r\nspaced\r\n" + longtext + kClosing, Outcome::Run},
      {"five-character launcher, autoreturn on", {"B echo", "B qmoor /mx.mnu", "B after"}, true,
       "qmoor", "", "\r\necho\r\nqmoor /mquilmoor.mnu /cconfig.mnu", Outcome::Run},
      {"five-character launcher, autoreturn off", {"B echo", "B qmoor /mx.mnu", "B after"}, false,
       "qmoor", "", "\r\necho", Outcome::Run},
      {"launcher test is case-sensitive", {"B QMOOR x", "O Second"}, false, "qmoor", "",
       "\r\nQMOOR x", Outcome::Run},
      {"default launcher as a B line, autoreturn on", {"B echo", "B qmoor.bat", "O Second"}, true,
       "qmoor.bat", "", "\r\necho\r\nqmoor.bat" + kClosing, Outcome::Run},
      {"default launcher as a B line, autoreturn off", {"B echo", "B qmoor.bat", "O Second"}, false,
       "qmoor.bat", "", "\r\necho\r\nqmoor.bat" + kClosing, Outcome::Run},
      {"own /m kept, /c added", {"B qmoor.bat /mother.mnu", "O Second"}, true, "qmoor.bat", "",
       "\r\nqmoor.bat /mother.mnu\r\nqmoor.bat /mother.mnu /cconfig.mnu", Outcome::Run},
      {"/M is not /m", {"B qmoor.bat /Mother.mnu", "O Second"}, false, "qmoor.bat", "",
       "\r\nqmoor.bat /Mother.mnu" + kClosing, Outcome::Run},
      {"empty last text still closes", {"B one", "B", "O Second"}, true, "qmoor.bat", "",
       "\r\none\r\n" + kClosing, Outcome::Run},
      {"short prefix of the launcher still closes", {"B qm", "O Second"}, true, "qmoor.bat", "",
       "\r\nqm" + kClosing, Outcome::Run},
      {"four-character launcher never closes", {"B echo", "B qmoo", "O Second"}, true, "qmoo", "",
       "\r\necho\r\nqmoo", Outcome::Run},
      {"wrong password after B lines", {"B one", "P secret", "B two"}, true, "qmoor.bat",
       "wrong\r", "<none>", Outcome::Denied},
      {"wrong password before the first B, autoreturn off", {"P secret", "B one"}, false,
       "qmoor.bat", "x\r", "<none>", Outcome::Denied},
      {"right password in capitals with blanks", {"P Se Cret", "B one"}, true, "qmoor.bat",
       "SE CR ET\r", "\r\none" + kClosing, Outcome::Run},
      {"empty stored password still prompts", {"P", "B one"}, true, "qmoor.bat", "\r",
       "\r\none" + kClosing, Outcome::Run},
      {"empty stored password refuses text", {"P", "B one"}, true, "qmoor.bat", "a\r", "<none>",
       Outcome::Denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch b(c.after);
    // These replace what setdefaults chose in the constructor, so they have to follow it.
    b.shell.settings.autoreturn = c.autoreturn;
    b.shell.settings.autobatname = c.launcher;
    b.platform.keys(c.keys);
    EXPECT_EQ(b.write(), c.outcome);
    EXPECT_EQ(b.file(), c.file);
    EXPECT_EQ(b.platform.pending(), 0u) << "every key typed goes to a prompt";
    EXPECT_EQ(b.console.files.opencount(), 0u);
  }
}

TEST(RunoptionBatch, FilesInUseNamedInClosingLine) {
  Batch b({"B run"});
  b.shell.run.menufilename = "work.mnu";
  b.shell.run.configfilename = "c:\\cfg\\my.cfg";
  // The name's mixed case is kept, as the file is read back under exactly this spelling.
  b.shell.settings.autotempbat = "Go.Bat";
  b.write();
  EXPECT_EQ(b.dir.read("Go.Bat"), "\r\nrun\r\nqmoor.bat /mwork.mnu /cc:\\cfg\\my.cfg");
  EXPECT_EQ(b.file(), "stale contents") << "only the named file is written";
}

// The fatal-error box of a batch file that cannot be made: exit code 1 and
// the message, with the name trimmed, on row 11.
void expectuncreatable(Batch& b, const std::string& shown) {
  // None of the tests expects -1, so a write() that returns without throwing is reported.
  int code = -1;
  try {
    b.write();
  } catch (const qm::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  const std::string message = "unable to create temporary batch file " + shown;
  EXPECT_NE(b.console.screen.rowtext(11).find("\xDB " + message + " \xDB"), std::string::npos)
      << b.console.screen.rowtext(11);
}

TEST(RunoptionBatch, DirectoryOfThatNameIsFatal) {
  Batch b({"B one"});
  // The name is used exactly as set, blanks and all; the message trims it.
  std::filesystem::create_directory("dir.bat  ");
  b.shell.settings.autotempbat = "dir.bat  ";
  expectuncreatable(b, "dir.bat");
  // Had the name been trimmed before opening, the write would have succeeded and left a file
  // dir.bat here.
  EXPECT_FALSE(b.dir.exists("dir.bat"));
}

TEST(RunoptionBatch, ReadOnlyDirectoryIsFatal) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only directory does not stop root";
  Batch b({"B one"});
  // The folder is made first and loses its write permission afterwards; names in it can then be
  // looked up but not added.
  std::filesystem::create_directory("ro");
  ::chmod("ro", 0555);
  b.shell.settings.autotempbat = "ro/mnutemp.bat";
  expectuncreatable(b, "ro/mnutemp.bat");
  EXPECT_FALSE(b.dir.exists("ro/mnutemp.bat"));
}

TEST(RunoptionBatch, FullDiskIsAnInternalError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Batch b({"B one", "B two"});
  // create_symlink fails on a name already taken, so the stale file has to go first.
  std::filesystem::remove("mnutemp.bat");
  // /dev/full can be opened but answers writes with a no-space error, so the run gets past making
  // the file and fails in the write.
  std::filesystem::create_symlink("/dev/full", "mnutemp.bat");
  std::string error;
  try {
    b.write();
  } catch (const qm::InternalError& e) {
    error = e.text;
  }
  EXPECT_EQ(error, qm::errtext::kDiskWrite);
  // The file must be closed even though the exception cuts the write short.
  EXPECT_EQ(b.console.files.opencount(), 0u);
}

}  // namespace
