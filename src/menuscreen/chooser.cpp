// The option chooser: the window of option lines, the bar, the message on
// the bottom bar, and the wait for a key or the mouse, with the top-bar
// clock and the screen blanker running while nothing happens.
#include "menuscreen/chooser.h"

#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "core/shell.h"
#include "menufile/text_list.h"
#include "menuscreen/blanker.h"
#include "mouse/mouse.h"
#include "widgets/screen_frame.h"

namespace qm {

bool chooser_key(uint16_t k, int n) {
  switch (k) {
    case key::kEnter:
    case key::kEsc:
    case key::kRight:
    case key::kLeft:
    case key::kDown:
    case key::kUp:
    case key::kPgDn:
    case key::kPgUp:
    case key::kHome:
    case key::kEnd:
    case key::kAltB:
    case key::kAltC:
    case key::kAltD:
    case key::kAltE:
    case key::kAltH:
    case key::kAltJ:
    case key::kAltQ:
    case key::kAltV:
    case key::kF1: return true;
    default: break;
  }
  const int letters = std::clamp(n, 0, kMaxOptions);
  return (k >= 'A' && k < 'A' + letters) || (k >= 'a' && k < 'a' + letters);
}

namespace {

// One call of the chooser: the box, the window over the option list and
// the bar's place in it.
struct Chooser {
  Shell& shell;
  Console& console;
  Screen& screen;
  const TextList& options;
  const std::array<std::string, kMaxOptions>& messages;
  const Rectangle& box;
  int& current;
  int& topline;
  const bool mouse;
  int count = 0, width = 0, span = 0;
  bool full = true;
  bool from_mouse = false;
  bool woken = false;  // the blanker has been ended by a key in this call

  int bar_row() const { return box.top + (current - topline); }

  void write_line(int line, int row) {
    screen.position(row, box.left);
    screen.write(options.fetch(line), width);
  }

  void draw() {
    if (count > 0 && full) {
      screen.scroll(box, 0, screen.standard);
      for (int i = 0; i <= span && topline + i <= count; ++i) write_line(topline + i, box.top + i);
    }
    screen.exchange_attributes();
    if (count > 0) write_line(current, bar_row());
    std::string message;
    if (current >= 1 && current <= kMaxOptions)
      message = messages[static_cast<std::size_t>(current - 1)];
    while (!message.empty() && message.back() == ' ') message.pop_back();
    screen.standard = shell.settings.bottombarattr;
    screen.write_at(24, 0, std::string(76, ' '));
    screen.write_at(24, 40 - static_cast<int>(message.size()) / 2, message);
    screen.standard = shell.settings.menubarattr;
    screen.position(bar_row(), box.left);
    screen.exchange_attributes();
  }

  // Checks the pointer against the edge `row` of the box after it moved:
  // a pause, then the key when the movement, the pause's included, went
  // the way of `direction` (1 down, -1 up).
  void edge(int row, int edge_row, int& moved, int direction, uint16_t& k) {
    if (row != edge_row || moved == 0) return;
    console.tone(0, shell.settings.mousespeed2);
    moved += mousemotion(console);
    if (moved * direction > 0) {
      k = direction > 0 ? key::kDown : key::kUp;
      from_mouse = true;
    }
  }

  // A press of the left button on an option line of the window puts the
  // bar on that option first, so that the click chooses what it points at.
  void point_bar(int row, int col) {
    if (count == 0) return;
    if (row < box.top || row > box.bottom || col < box.left || col > box.right) return;
    const int line = topline + (row - box.top);
    if (line > count || line == current) return;
    full = false;
    write_line(current, bar_row());
    current = line;
    draw();
  }

  // The bar one line down; from the last line, back to the first (but not
  // when the pointer pushed it there).
  void line_down() {
    if (current == count && !from_mouse) {
      current = 1;
      topline = 1;
      full = true;
    } else {
      if (current != count) ++current;
      from_mouse = false;
    }
    if (current - topline > span) {
      screen.scroll_up(box, 1, screen.standard);
      ++topline;
    }
  }

  // The bar one line up; from the first line, round to the last.
  void line_up() {
    if (current == 1 && !from_mouse) {
      current = count;
      topline = std::max(1, count - span);
      full = true;
    } else {
      if (current != 1) --current;
      from_mouse = false;
    }
    if (current < topline) {
      screen.scroll_down(box, 1, screen.standard);
      --topline;
    }
  }

  void page_down() {
    if (current == 1 && span == count - 1) {
      current = count;
      topline = std::max(1, count - span);
    } else {
      topline += span + 1;
      current += span + 1;
      if (current > count) current = topline = 1;
      if (topline + span > count) topline = std::max(1, count - span);
    }
    full = true;
  }

  void page_up() {
    if (current == count && span == count - 1) {
      current = topline = 1;
    } else {
      topline -= span + 1;
      current -= span + 1;
      if (current < 1) {
        current = count;
        topline = std::max(1, count - span);
      }
      topline = std::max(1, topline);
    }
    full = true;
  }

  void home() {
    current = topline = 1;
    full = true;
  }

  void end() {
    current = count;
    topline = std::max(1, count - span);
    full = true;
  }

  // Moves the bar for a key that moves it; false for any other key. In a
  // menu without options there is nothing to move.
  bool move(uint16_t k) {
    const bool moving = k == key::kDown || k == key::kUp || k == key::kPgDn || k == key::kPgUp ||
                        k == key::kHome || k == key::kEnd;
    if (count == 0 || !moving) return moving;
    switch (k) {
      case key::kDown: line_down(); break;
      case key::kUp: line_up(); break;
      case key::kPgDn: page_down(); break;
      case key::kPgUp: page_up(); break;
      case key::kHome: home(); break;
      default:  // End
        end();
        break;
    }
    return true;
  }

  // The window's size and the bar's first place; the pointer confined to
  // the box and put on the bar. Gives the bar's row.
  int start() {
    if (mouse) {
      mousehide(console);
      mousemotion(console);
    }
    count = options.count();
    if (mouse) mousewindow(console, box.top, box.bottom, box.left, box.right);
    if (current > count) current = 1;
    if (current == 1) topline = 1;
    width = box.right - box.left + 1;
    span = box.bottom - box.top;
    if (current - topline > span) topline = current;
    if (count < span) span = count;

    const int pointer_row = box.top - 1 + current;
    if (mouse) {
      mousemoveto(console, pointer_row, box.left);
      mousemotion(console);
    }
    return pointer_row;
  }

  // Keys typed while a button is still held from before are dropped, and
  // so are the presses counted until it is up. The driver holds a button
  // only while the terminal reports it, so its release comes; the clock
  // goes on meanwhile.
  void wait_buttons_up() {
    long last_seen = console.seconds_of_day();
    while (mousebuttons(console) != 0) {
      console.empty_keys();
      console.wait_input(console.milliseconds_to_next_second());
      if (console.seconds_of_day() != last_seen) {
        top_bar_clock(shell);
        last_seen = console.seconds_of_day();
      }
    }
    for (int button = 0; button < 2; ++button) {
      int row = 0, col = 0;
      mouse_presses(console, button, row, col);
    }
  }

  // The pointer put back on `pointer_row`; gives the row the driver reports.
  int place_pointer(int pointer_row) {
    if (!mouse) return pointer_row;
    mousemoveto(console, pointer_row, box.left);
    const int row = mouserow(console);
    console.empty_keys();
    mousemotion(console);
    return row;
  }

  // Once a second while waiting: the top-bar clock, and the screen blanker
  // when the user has been idle long enough.
  void idle(uint16_t& idleseconds, long& last_seen) {
    if (console.seconds_of_day() != last_seen) {
      top_bar_clock(shell);
      ++idleseconds;
      last_seen = console.seconds_of_day();
    }
    // Once a key has ended the blanker, it waits for at least one idle
    // second before it starts again: with a time of 0 it would otherwise
    // swallow every key, and the menus could not be left.
    if (idleseconds >= shell.settings.savescreentime && (idleseconds > 0 || !woken)) {
      const uint8_t standard = screen.standard, enhanced = screen.enhanced;
      blankscreen(shell);
      screen.standard = standard;  // the window goes on in its own colours
      screen.enhanced = enhanced;
      woken = true;
      idleseconds = 0;
      last_seen = console.seconds_of_day();
    }
  }

  // What one wait brought: a key the chooser knows (or 0), the pointer,
  // the buttons down or pressed since they were last read, and the cell
  // of the last left press (-1: none).
  struct Input {
    uint16_t k = 0;
    int row = 0, buttons = 0;
    int press_row = -1, press_column = -1;
  };

  // The buttons held, and those pressed since the last look: a click whose
  // release came in the same read as its press counts as a press, and so
  // does one taken while the bar was moving.
  void read_buttons(Input& in) {
    in.buttons = mousebuttons(console);
    int row = 0, col = 0;
    if (mouse_presses(console, 0, row, col) > 0) {
      in.buttons |= 1;
      in.press_row = row;
      in.press_column = col;
    }
    if (mouse_presses(console, 1, row, col) > 0) in.buttons |= 2;
  }

  // Blocks until a key, a pointer event or the next second, round after
  // round, until a key the chooser knows or the pointer moved or pressed.
  Input wait_for_input(int remembered) {
    uint16_t idleseconds = 0;
    long last_seen = console.seconds_of_day();
    Input in;
    in.row = remembered;
    for (;;) {
      int moved = mouse ? mousemotion(console) : 0;
      idle(idleseconds, last_seen);
      in.k = console.poll_key();
      if (mouse) {
        in.row = mouserow(console);
        read_buttons(in);
        // Only a pointer that moved is pushed against an edge: one at rest
        // there blocks like any other.
        edge(in.row, box.bottom, moved, 1, in.k);
        edge(in.row, box.top, moved, -1, in.k);
      }
      if (chooser_key(in.k, count)) return in;
      in.k = 0;
      if (mouse && (in.row != remembered || in.buttons != 0)) return in;
      console.wait_input(console.milliseconds_to_next_second());
    }
  }

  // The pointer's event as a key: a left or right button hands Enter or Esc
  // back at once (`handed_back`); a pointer moved up or down moves the bar.
  void mouse_key(Input& in, int remembered, bool& handed_back) {
    if (in.buttons == 1 || in.buttons == 2) {
      if (in.buttons == 1) point_bar(in.press_row, in.press_column);
      in.k = in.buttons == 1 ? key::kEnter : key::kEsc;
      console.empty_keys();
      console.push_back_key(in.k);
      handed_back = true;
    } else if (in.row > remembered) {
      in.k = key::kDown;
      from_mouse = true;
    } else if (in.row < remembered) {
      in.k = key::kUp;
      from_mouse = true;
    }
  }

  void run() {
    int pointer_row = start();
    bool button_wait = mouse;
    for (;;) {
      if (mouse) mousemotion(console);
      draw();
      if (button_wait) wait_buttons_up();
      button_wait = false;
      const int remembered = place_pointer(pointer_row);

      Input in = wait_for_input(remembered);
      bool handed_back = false;
      if (mouse) mouse_key(in, remembered, handed_back);
      const uint16_t k = in.k;
      if (k == key::kEsc || k == key::kEnter) {
        if (!handed_back) {
          console.empty_keys();
          console.push_back_key(k);
        }
        if (k == key::kEsc) current = 0;
        break;
      }

      full = false;
      const int old_row = bar_row();
      if (count > 0) write_line(current, old_row);
      if (!move(k)) {
        // No key (a middle button) is handed back as none.
        console.empty_keys();
        if (k != 0) console.push_back_key(k);
        break;
      }
      pointer_row = old_row;
    }
    if (mouse) mousereset(console);
  }
};

}  // namespace

void chooseoption(Shell& shell, const TextList& options,
                  const std::array<std::string, kMaxOptions>& messages, const Rectangle& inside,
                  int& current) {
  Chooser ch{shell,   shell.console,       shell.console.screen, options, messages, inside,
             current, shell.menus.topline, shell.run.mouseactive};
  ch.run();
}

}  // namespace qm
