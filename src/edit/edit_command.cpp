#include "edit/edit_command.h"

#include "config/colours.h"
#include "console/console.h"
#include "console/file_names.h"
#include "console/prompt_list.h"
#include "core/shell.h"
#include "edit/editor_command.h"
#include "runoption/password.h"
#include "widgets/choose_prompt.h"
#include "widgets/dialogs.h"
#include "widgets/find_on_path.h"

namespace qm {

namespace {

constexpr uint8_t kChoiceAttr = 0x5F;  // bright white on magenta

bool passwordgiven(Shell& shell) {
  std::string expected = shell.settings.editpassword;
  if (expected.empty()) return true;
  const PasswordEntry answer = askpassword(shell.console);
  while (!expected.empty() && expected.back() == ' ') expected.pop_back();
  return foldpassword(entryinfile(answer, shell.settings.utf8)) == expected;
}

// The "Edit Menu" box; the number of the file chosen, 0 after Esc.
int choosefile(Shell& shell) {
  Console& c = shell.console;
  Screen& s = c.screen;
  s.box(Rect{8, 34, 13, 47}, kSingleFrame, " ", kChoiceAttr, kChoiceAttr,
        kShadowRight | kShadowBottom);
  s.standard = kChoiceAttr;
  s.writeat(8, 36, "Edit Menu");
  PromptList prompts;
  prompts.place(c, 10, 36, "Menu File");
  prompts.place(c, 11, 36, "Setup File");
  chooseprompt(c, prompts, false, shell.run.editchoice);
  return shell.run.editchoice;
}

}  // namespace

bool editcommand(Shell& shell) {
  if (!shell.run.editmode) return false;
  Console& c = shell.console;
  Screen& s = c.screen;
  const int saved = s.saveregion(kWholeScreen);

  if (!passwordgiven(shell)) {
    accessdenied(c);
    s.restoreregion(saved);
    return false;
  }

  const int choice = choosefile(shell);
  if (choice == 0) {
    s.standard = specattr(shell.settings.menucolor);
    s.enhanced = shell.settings.menubarattr;
    s.restoreregion(saved);
    return false;
  }
  const std::string& file = choice == 1 ? shell.run.menufilename : shell.run.configfilename;

  const std::string& editor = shell.settings.editor;
  const bool here = fileexists(c.filesystem, editor);
  if (here || !findonpath(c.filesystem, c.environment("path"), editor).empty()) {
    s.standard = 0x0F;
    c.cursoron();
    noticebox(c, "Swapping Memory To Disk To Run Editor", 0x1F);
    // What the editor does and how it ends is its own affair.
    const std::string path = shell.run.namesasgiven ? file : mapfilename(c.filesystem, file);
    c.runprogram(editorcommandline(here ? mapfilename(c.filesystem, editor) : editor, here, path));
  } else {
    messagebox(c, "Unable To Find Editor", kWarnAndWait);
  }
  c.cursoroff();
  s.restoreregion(saved);
  return true;
}

}  // namespace qm
