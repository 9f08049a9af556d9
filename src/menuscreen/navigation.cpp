/*
 * Runs the menus: each round gathers the current menu from the table, draws its box, lets the
 * chooser move the bar, and acts on the key the chooser put back. A Navigation holds the state
 * between rounds: the texts of the current menu, and a box, an option list and a last choice for
 * each menu number. Opening a submenu pushes the current menu on a stack and saves the screen
 * beneath the new box; going back undoes both. The loop ends with a result telling the caller to
 * run an option, start a new cycle or leave.
 */
#include "menuscreen/navigation.h"

#include <algorithm>

#include "accessories/calculator.h"
#include "accessories/calendar.h"
#include "accessories/date_time.h"
#include "config/colours.h"
#include "config/frames.h"
#include "core/exit.h"
#include "core/shell.h"
#include "edit/edit_command.h"
#include "menuscreen/blanker.h"
#include "menuscreen/chooser.h"
#include "menuscreen/fixed_screens.h"
#include "runoption/password.h"
#include "text/text.h"

namespace qm {

namespace {

// The menu number as the table tags its elements: right-aligned in four.
std::string menu_tag(int menu) {
  std::string number = std::to_string(menu);
  // Menu 12 becomes two blanks and "12"; a number of four or more digits gets no blanks.
  return std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number;
}

// Whether element k's statement word, lowercased, is `word` ("mb", "ms",
// "p", "l", "o"): its fifth and sixth characters, or the fifth alone.
bool is_element(const MenuTable& t, int k, std::string_view word) {
  // A position outside the table is no match, not an error, so callers can look ahead past the
  // last line.
  if (k < 1 || k > t.menulines.count()) return false;
  const std::string_view e = t.menulines.view(k);
  if (e.size() < 4 + word.size()) return false;
  // Only the element's letters are lowercased, so `word` must be given in lower case. A one-letter
  // word leaves the sixth character unchecked, since the statement's own text starts there.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lowercase_letter(e[4 + i]) != word[i]) return false;
  return true;
}

// The menu number in an element's first four characters.
int element_menu(const MenuTable& t, int k) {
  const std::string_view e = t.menulines.view(k).substr(0, 4);
  int n = 0;
  bool negative = false;
  for (char c : e) {
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

// Asks for the password of a P element (from its sixth character on); an
// empty one lets the user through without a prompt.
bool password_granted(Shell& shell, int element) {
  const std::string_view e = shell.menus.menulines.view(element);
  const std::string stored(e.size() > 5 ? e.substr(5) : std::string_view{});
  if (stored.empty()) return true;
  // The typed password is first brought to the form of the menu file, then both sides are folded
  // alike before they are compared.
  return fold_password(entry_in_file(ask_password(shell.console), shell.menus.utf8)) ==
         fold_password(stored);
}

// Where a menu's box and its shadow lie on the screen.
Rectangle box_region(const MenuBox& b) {
  // The frame lies one cell outside the option lines and the shadow one cell beyond it. With first
  // row 10 and 3 rows below, the frame takes rows 9 to 14 and the region rows 9 to 15.
  return Rectangle{b.first_row - 1, b.left_column - 1, b.first_row + b.rows_below + 2,
                   b.left_column + b.width + 2};
}

void draw_box(Shell& shell, const MenuBox& b) {
  draw_menu_box(shell.console.screen, shell.settings, b.first_row - 1, b.left_column - 1,
                b.first_row + b.rows_below + 1, b.left_column + b.width + 1);
  // The attributes of the two colour settings themselves: the set-colours
  // words know no light colours, so the default bar colour would be refused.
  Screen& screen = shell.console.screen;
  screen.standard = colour_attribute(shell.settings.menucolor);
  screen.enhanced = shell.settings.menubarattr;
}

// A new command line from a link element: the whole element, lowercased,
// with every blank and tab removed.
void follow_link(Shell& shell, int element) {
  shell.run.commandline = squeeze(shell.menus.menulines.view(element));
}

}  // namespace

// Fills the texts, messages and table lines of one menu's options and works out its box. These
// texts are shared by all menus, so they are cleared first and hold just the menu gathered last.
void gathermenu(Shell& shell, Navigation& nav, int menu) {
  MenuTable& t = shell.menus;
  for (auto& s : nav.optiontext) s.clear();
  for (auto& s : nav.optionmessage) s.clear();

  const std::string tag = menu_tag(menu);
  const std::string key = tag + "mb";
  int menu_begin_line = 0;
  // The first match ends the search, so of two menus with the same number the upper one is used.
  for (int k = 1; k <= t.menulines.count() && menu_begin_line == 0; ++k) {
    const std::string_view e = t.menulines.view(k);
    if (e.size() >= 6 && lowercase(e.substr(0, 6)) == key) menu_begin_line = k;
  }
  // The lines below count on this call not returning: element 0 is an empty text, and substr(4) on
  // it would throw.
  if (menu_begin_line == 0) fatalerror(shell, "menu not found - searching for [" + key + "]");
  parse_menu_location(t, std::string(t.menulines.view(menu_begin_line).substr(4)));
  MenuBox& box = nav.boxes[static_cast<std::size_t>(menu)];
  box.first_row = t.menuloc[0];
  box.left_column = t.menuloc[1];
  // A negative count of rows would turn the box inside out.
  const int third = std::max(t.menuloc[2], 0);

  const std::string option_key = tag + "o";
  int count = 0;
  // Submenus may stand between the options of this menu, so the search goes on through the table
  // and tells them apart by the menu number in front.
  for (int k = menu_begin_line + 1; k <= t.menulinecount && count < kMaxOptions; ++k) {
    const std::string_view e = t.menulines.view(k);
    if (e.size() < 5 || lowercase(e.substr(0, 5)) != option_key) continue;
    const auto i = static_cast<std::size_t>(count);
    nav.optiontext[i] = std::string(1, static_cast<char>('A' + count)) + " ";
    nav.optiontext[i].append(e.substr(5));
    // Links the option's place in the menu to its table line, from which choose() looks ahead.
    nav.optionline[i] = k;
    if (k + 1 <= t.menulinecount) {
      const std::string_view next = t.menulines.view(k + 1);
      if (next.size() > 6 && (next.substr(4, 2) == "MS" || next.substr(4, 2) == "ms"))
        nav.optionmessage[i] = std::string(next.substr(6));
    }
    ++count;
  }
  nav.menuoptions = count;

  int width = 0;
  for (int i = 0; i < count; ++i)
    width = std::max(width, static_cast<int>(nav.optiontext[static_cast<std::size_t>(i)].size()));
  box.width = width;
  // A third number of 0 makes the box as tall as its options. With first row 10 and 15 options
  // that is 14 rows below, cut to 11 so that the last line is row 21; frame and shadow then take
  // 22 and 23, clear of the message on row 24. The chooser scrolls to the rest.
  box.rows_below = third == 0 ? count - 1 : third;
  if (box.first_row + box.rows_below > 21) box.rows_below = 21 - box.first_row;
  // A box too far right is moved, not narrowed: column 60 with width 20 becomes column 57.
  if (box.left_column + width > 77) box.left_column = 77 - width;
}

// Must follow gathermenu for the same menu. Options fill the texts from the front and each has at
// least its letter, so the first empty text marks the end.
void buildoptionlist(Shell& shell, Navigation& nav, int menu) {
  TextList& list = nav.optionlist[static_cast<std::size_t>(menu)];
  list.clear();
  shell.menus.topline = 1;
  for (const std::string& text : nav.optiontext) {
    if (text.empty()) break;
    list.append(text);
  }
}

namespace {

// Next goes round again with the menu on the screen; Return ends navigate() with `result`.
enum class Pass { Next, Return };

struct Loop {
  Shell& shell;
  Navigation& nav;
  Loop(Shell& s, Navigation& n) : shell(s), nav(n) {}
  // `gather` asks for the menu to be read again, `open` for the screen beneath a new box to be
  // saved, and `nested` tells go_back() that there is a menu to return to.
  bool gather = true, open = true, nested = false;
  NavigationResult result;

  // A reference, since the chooser moves the bar by writing to it; each menu keeps its own place.
  int& lastchoice() { return nav.lastchoice[static_cast<std::size_t>(nav.curmenu)]; }

  Pass leave() {
    exitnotice(shell);
    result = {NavigationEnd::Leave, 0};
    return Pass::Return;
  }

  // The parent's box was saved under when it first opened, so `open` stays false and only the
  // region of the closing box is popped. In the main menu nothing is nested, and going back means
  // leaving.
  Pass go_back() {
    open = false;
    nav.menudepth = std::max(nav.menudepth - 1, 0);
    nav.curmenu = nav.menustack[static_cast<std::size_t>(nav.menudepth)];
    if (!nested) return leave();
    shell.console.screen.pop_region();
    if (nav.curmenu == 0) nested = false;
    return Pass::Next;
  }

  Pass choose(int option) {
    const MenuTable& t = shell.menus;
    nested = true;
    const int n = nav.optionline[static_cast<std::size_t>(option - 1)];
    // The look-ahead ends at the ME that closes the option's block: what
    // stands after it belongs to another menu or to none.
    int end = n + 1;
    while (end <= n + 3 && !is_element(t, end, "me")) ++end;
    // With the ME at n + 2 only line n + 1 can match; with none in reach, n + 1 to n + 3 can.
    const auto is = [&](int k, std::string_view word) { return k < end && is_element(t, k, word); };

    const int m = is(n + 1, "ms") && (is(n + 2, "mb") || is(n + 3, "mb")) ? n + 1 : n;
    if (is(m + 1, "mb") || is(m + 2, "mb")) {
      int menu_begin_line = is(m + 1, "mb") ? m + 1 : m + 2;
      if (is(m + 1, "p")) {
        if (!password_granted(shell, m + 1)) {
          accessdenied(shell.console);
          // Nothing was opened, so in the main menu Esc must again mean leaving.
          if (nav.curmenu == 0) nested = false;
          gather = open = false;
          return Pass::Next;
        }
        menu_begin_line = m + 2;
      }
      nav.menustack[static_cast<std::size_t>(nav.menudepth)] = nav.curmenu;
      // Depth and menu number are both used as indexes, so each is held within its limit.
      nav.menudepth = std::min(nav.menudepth + 1, kMaxMenuDepth - 1);
      nav.curmenu = std::clamp(element_menu(t, menu_begin_line), 0, kMaxMenus - 1);
      open = true;
      return Pass::Next;
    }

    result = {NavigationEnd::Option, n};
    if (is(n + 1, "l")) {
      follow_link(shell, n + 1);
      result = {NavigationEnd::NewCycle, 0};
    } else {
      int link = 0;
      // An O directly before the L means that the link belongs to that later option, not to the
      // chosen one.
      if (is(n + 3, "l") && !is(n + 2, "o")) link = n + 3;
      else if (is(n + 2, "l") && !is(n + 1, "o")) link = n + 2;
      if (link != 0) {
        // The link replaces the command line before the password is asked, so a refusal has to put
        // the old one back; the result is a new cycle either way.
        const std::string remembered = shell.run.commandline;
        follow_link(shell, link);
        result = {NavigationEnd::NewCycle, 0};
        if (is(link - 1, "p") && !password_granted(shell, link - 1)) {
          accessdenied(shell.console);
          shell.run.commandline = remembered;
        }
      }
    }
    return Pass::Return;
  }

  // Keys that clear `gather` keep the gathered menu and the chooser's window as they were; the
  // others have the menu read again and the window reset to its first line.
  Pass act(uint16_t k) {
    const int n = nav.menuoptions;
    switch (k) {
      case key::kAltQ: return leave();
      case key::kEsc:
      case key::kLeft: return go_back();
      case key::kAltB:
        blankscreen(shell);
        gather = open = false;
        return Pass::Next;
      case key::kAltV:
        versionscreen(shell);
        gather = open = false;
        return Pass::Next;
      case key::kAltD:
        setdatetime(shell);
        gather = open = false;
        return Pass::Next;
      case key::kAltH:
      case key::kF1:
        helpscreens(shell);
        gather = open = false;
        return Pass::Next;
      case key::kAltC: calendar(shell.console, shell.run.topbardate); return Pass::Next;
      case key::kAltJ: {
        double scratch = 0;
        calculator(shell.console, calculator_state(shell.run), scratch);
        return Pass::Next;
      }
      case key::kAltE:
        if (!editcommand(shell)) return Pass::Next;
        result = {NavigationEnd::NewCycle, 0};
        return Pass::Return;
      case key::kEnter:
      case key::kRight:
        // A menu without options has nothing to choose.
        if (n == 0) return Pass::Next;
        return choose(std::clamp(lastchoice(), 1, n));
      default: break;
    }
    // Letters count only up to the number of options: with three, "c" is option 3 and "d" does
    // nothing.
    if (k >= 'A' && k < 'A' + n) return choose(k - 'A' + 1);
    if (k >= 'a' && k < 'a' + n) return choose(k - 'a' + 1);
    return Pass::Next;
  }

  NavigationResult run() {
    Screen& screen = shell.console.screen;
    // Regions saved under the boxes of this call; the main menu's is never
    // put back, so it is dropped when the loop ends.
    const std::size_t depth = screen.stack_depth();
    for (;;) {
      // Gathering comes first because the region saved below is measured from the box it works
      // out.
      if (gather) {
        gathermenu(shell, nav, nav.curmenu);
        buildoptionlist(shell, nav, nav.curmenu);
      }
      gather = true;
      const MenuBox& box = nav.boxes[static_cast<std::size_t>(nav.curmenu)];
      if (open) screen.push_region(box_region(box));
      open = false;
      draw_box(shell, box);
      // Esc leaves the choice at 0, so a menu opened again starts on its first option.
      if (lastchoice() == 0) lastchoice() = 1;

      // The right column is included, which makes the bar one cell wider than the longest option.
      const Rectangle inside{box.first_row, box.left_column, box.first_row + box.rows_below,
                             box.left_column + box.width};
      chooseoption(shell, nav.optionlist[static_cast<std::size_t>(nav.curmenu)], nav.optionmessage,
                   inside, lastchoice());
      if (act(shell.console.poll_key()) == Pass::Return) break;
    }
    screen.drop_regions(depth);
    return result;
  }
};

}  // namespace

// Starts from the main menu with fresh state, so last choices are remembered only within one call.
NavigationResult navigate(Shell& shell) {
  Navigation nav;
  nav.lastchoice.fill(1);
  Loop loop{shell, nav};
  return loop.run();
}

}  // namespace qm
