/*
 * Lets the user pick the menu or setup file and runs the configured editor on it, provided edit
 * mode is on and the password matches. The whole screen is saved before the first prompt, and
 * every later return restores it. The choice stays in the run state for the next use.
 */
#include "edit/edit_command.h"

#include "config/colours.h"
#include "console/console.h"
#include "console/prompt_list.h"
#include "core/shell.h"
#include "edit/editor_command.h"
#include "files/file_names.h"
#include "runoption/password.h"
#include "widgets/choose_prompt.h"
#include "widgets/dialogs.h"
#include "widgets/find_on_path.h"

namespace qm {

namespace {

constexpr uint8_t kChoiceAttribute = 0x5F;  // bright white on magenta

bool password_given(Shell& shell) {
  std::string expected = shell.settings.editpassword;
  if (expected.empty()) return true;
  const PasswordEntry answer = ask_password(shell.console);
  while (!expected.empty() && expected.back() == ' ') expected.pop_back();
  // The answer is folded but the stored password, apart from its trailing blanks, is compared as
  // it stands, so it has to be in folded form already.
  return fold_password(entry_in_file(answer, shell.settings.utf8)) == expected;
}

// The "Edit Menu" box; the number of the file chosen, 0 after Esc.
int choose_file(Shell& shell) {
  Console& c = shell.console;
  Screen& s = c.screen;
  s.box(Rectangle{8, 34, 13, 47}, kSingleFrame, " ", kChoiceAttribute, kChoiceAttribute,
        kShadowRight | kShadowBottom);
  s.standard = kChoiceAttribute;
  s.write_at(8, 36, "Edit Menu");
  PromptList prompts;
  prompts.place(c, 10, 36, "Menu File");
  prompts.place(c, 11, 36, "Setup File");
  chooseprompt(c, prompts, false, shell.run.edit_choice);
  return shell.run.edit_choice;
}

}  // namespace

bool editcommand(Shell& shell) {
  if (!shell.run.editmode) return false;
  Console& c = shell.console;
  Screen& s = c.screen;
  const int saved = s.save_region(kWholeScreen);

  if (!password_given(shell)) {
    accessdenied(c);
    s.restore_region(saved);
    return false;
  }

  const int choice = choose_file(shell);
  if (choice == 0) {
    // choose_file left its own attribute in `standard`, so the configured colours are put back
    // before returning.
    s.standard = colour_attribute(shell.settings.menucolor);
    s.enhanced = shell.settings.menubarattr;
    s.restore_region(saved);
    return false;
  }
  // Names that came from the options are used as written; the others are mapped below before the
  // editor gets them.
  const std::string& file = choice == 1 ? shell.run.menufilename : shell.run.configfilename;

  const std::string& editor = shell.settings.editor;
  // An editor that exists under its own name wins over the path search, and only then is its name
  // mapped.
  const bool here = file_exists(c.file_system, editor);
  if (here || !findonpath(c.file_system, c.environment("path"), editor).empty()) {
    s.standard = 0x0F;
    c.cursor_on();
    noticebox(c, "Swapping Memory To Disk To Run Editor", 0x1F);
    // What the editor does and how it ends is its own affair.
    const std::string path = shell.run.names_as_given ? file : map_file_name(c.file_system, file);
    c.run_program(
        editor_command_line(here ? map_file_name(c.file_system, editor) : editor, here, path));
  } else {
    messagebox(c, "Unable To Find Editor", kWarnAndWait);
  }
  c.cursor_off();
  s.restore_region(saved);
  return true;
}

}  // namespace qm
