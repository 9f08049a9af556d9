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

// A click whose press comes this soon after the menus are drawn chooses
// nothing: it is the second click of the double-click that opened them.
constexpr int64_t kDoubleClickMilliseconds = 400;

// A press as a click takes it: its row, the option line under it (0 for
// none) and whether its release may act.
struct Press {
  int row = -1, line = 0;
  bool counts = false;
};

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
  // The mouse: when the window was first drawn, the pointer's cell as last
  // seen, the press of each button (left, right) waiting for its release,
  // and wheel notches not yet turned into moves.
  int64_t drawn_at = 0;
  int seen_row = -1, seen_column = -1;
  std::array<Press, 2> pending{};
  int wheel_steps = 0;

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

  // The window's size and the bar's first place. With the mouse, the
  // pointer is shown: its reports stay on while the menus are up, so that
  // the wheel never scrolls the terminal away under a box.
  void start() {
    count = options.count();
    if (current > count) current = 1;
    if (current == 1) topline = 1;
    width = box.right - box.left + 1;
    span = box.bottom - box.top;
    if (current - topline > span) topline = current;
    if (count < span) span = count;
    if (mouse) mouseshow(console);
  }

  // Motion, wheel notches, presses and releases read and dropped; the
  // pointer where it is now counts as seen, so it moves the bar only when
  // it moves on.
  void forget_mouse() {
    mousemotion(console);
    const MouseState state = mousestate(console);
    seen_row = state.row;
    seen_column = state.column;
    for (int button = 0; button < MouseDriver::kButtons; ++button) {
      int row = 0, col = 0;
      mouse_presses(console, button, row, col);
      mouse_releases(console, button, row, col);
    }
    for (Press& press : pending) press = Press{};
    wheel_steps = 0;
  }

  // Keys typed while a button is still held from before are dropped, and
  // so is what the mouse did until it is up. The driver holds a button only
  // while the terminal reports it, so its release comes; the clock goes on
  // meanwhile.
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
    forget_mouse();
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
      // The click that woke the screen does nothing else.
      if (mouse) forget_mouse();
    }
  }

  // What one wait brought: a key for the loop below (the chooser's own, or
  // one the mouse stands for), and the option line the bar goes to first
  // (0: it stays).
  struct Input {
    uint16_t k = 0;
    int point = 0;
    bool handed_back = false;
  };

  bool in_box(int row, int col) const {
    return row >= box.top && row <= box.bottom && col >= box.left && col <= box.right;
  }

  // The option line shown on `row` at column `col`; 0 for none.
  int line_at(int row, int col) const {
    if (count == 0 || !in_box(row, col)) return 0;
    const int line = topline + (row - box.top);
    return line <= count ? line : 0;
  }

  // The press of `button` (0 left, 1 right) at a cell, as a click would
  // take it on its release: the left button on an option line, the right
  // anywhere in the box, and neither within the double-click time of the
  // first drawing.
  Press press_at(int button, int row, int col) const {
    Press press;
    press.row = row;
    press.line = line_at(row, col);
    const bool soon = console.platform.steady_milliseconds() - drawn_at < kDoubleClickMilliseconds;
    press.counts = !soon && (button == 0 ? press.line != 0 : in_box(row, col));
    return press;
  }

  // The presses and releases of `button` since the last look, which come
  // in turn (each release after its press): true when one of them ended a
  // click that counts, released on the row and in the box it was pressed in.
  bool clicked(int button, int held_buttons) {
    int press_row = 0, press_column = 0, release_row = 0, release_column = 0;
    const int presses = mouse_presses(console, button, press_row, press_column);
    const int releases = mouse_releases(console, button, release_row, release_column);
    if (presses == 0 && releases == 0) return false;
    const bool held = (held_buttons & (1 << button)) != 0;
    Press& waiting = pending[static_cast<std::size_t>(button)];
    // The press the last release ended: with the button up again, the last
    // press (or the one from before when none came); held, the one before
    // the last press, known only when it came before.
    Press ended;
    if (releases > 0 && !held)
      ended = presses > 0 ? press_at(button, press_row, press_column) : waiting;
    else if (releases > 0 && presses == 1) ended = waiting;
    if (held && presses > 0) waiting = press_at(button, press_row, press_column);
    else if (!held) waiting = Press{};
    return releases > 0 && ended.counts && release_row == ended.row &&
           in_box(release_row, release_column) &&
           line_at(release_row, release_column) == ended.line;
  }

  // One look at the mouse: a click ends the wait (Enter on the option it
  // was made on, Esc for the right button); a pointer that moved onto an
  // option line puts the bar there; one above or below the box that moved
  // on that way scrolls a long menu a line after a pause of `mousespeed2`;
  // each wheel notch is a line. False when nothing happened.
  bool read_mouse(Input& in) {
    int moved = mousemotion(console);
    const MouseState state = mousestate(console);
    wheel_steps += state.wheel;
    for (int button = 0; button < 2; ++button) {
      if (!clicked(button, state.buttons)) continue;
      in.k = button == 0 ? key::kEnter : key::kEsc;
      if (button == 0) in.point = line_at(state.row, state.column);
      console.empty_keys();
      console.push_back_key(in.k);
      in.handed_back = true;
      return true;
    }
    // A wheel report moves the bar by its notches only, wherever it says
    // the pointer is.
    if (state.wheel != 0) {
      seen_row = state.row;
      seen_column = state.column;
    }
    if (state.row != seen_row || state.column != seen_column) {
      seen_row = state.row;
      seen_column = state.column;
      const int line = line_at(state.row, state.column);
      if (line != 0 && line != current) {
        in.point = line;
        return true;
      }
      if (line == 0 && edge(state.row, moved, in)) return true;
    }
    if (wheel_steps != 0) {
      in.k = wheel_steps > 0 ? key::kDown : key::kUp;
      wheel_steps += wheel_steps > 0 ? -1 : 1;
      from_mouse = true;
      return true;
    }
    return false;
  }

  // A pointer above or below the box, moved further that way: after the
  // pause (and its movement too), the window one line on, when the menu
  // goes on that way, with the bar on the line at that edge.
  bool edge(int row, int moved, Input& in) {
    const int direction = row > box.bottom ? 1 : row < box.top ? -1 : 0;
    if (direction == 0 || moved * direction <= 0) return false;
    if (direction > 0 ? topline + span >= count : topline <= 1) return false;
    console.tone(0, shell.settings.mousespeed2);
    moved += mousemotion(console);
    if (moved * direction <= 0) return false;
    in.point = direction > 0 ? topline + span : topline;
    in.k = direction > 0 ? key::kDown : key::kUp;
    from_mouse = true;
    return true;
  }

  // Blocks until a key, a pointer event or the next second, round after
  // round, until a key the chooser knows or something the mouse did.
  Input wait_for_input() {
    uint16_t idleseconds = 0;
    long last_seen = console.seconds_of_day();
    Input in;
    for (;;) {
      idle(idleseconds, last_seen);
      in.k = console.poll_key();
      if (chooser_key(in.k, count)) return in;
      in.k = 0;
      if (mouse && read_mouse(in)) return in;
      console.wait_input(console.milliseconds_to_next_second());
    }
  }

  void run() {
    start();
    bool first = true;
    for (;;) {
      draw();
      if (first) {
        drawn_at = console.platform.steady_milliseconds();
        if (mouse) wait_buttons_up();
        first = false;
      }
      // Keys typed ahead are dropped when the mouse is in use.
      if (mouse) console.empty_keys();

      Input in = wait_for_input();
      const uint16_t k = in.k;
      if (in.point != 0 && in.point != current) {
        full = false;
        write_line(current, bar_row());
        current = in.point;
        if (k == 0 || k == key::kEnter) draw();
      }
      if (k == 0) continue;
      if (k == key::kEsc || k == key::kEnter) {
        if (!in.handed_back) {
          console.empty_keys();
          console.push_back_key(k);
        }
        if (k == key::kEsc) current = 0;
        break;
      }

      full = false;
      if (count > 0) write_line(current, bar_row());
      if (!move(k)) {
        console.empty_keys();
        console.push_back_key(k);
        break;
      }
    }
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
