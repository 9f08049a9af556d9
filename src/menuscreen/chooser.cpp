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

bool chooserkey(uint16_t k, int n) {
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
  Console& c;
  Screen& s;
  const TextList& options;
  const std::array<std::string, kMaxOptions>& messages;
  const Rect& box;
  int& current;
  int& topline;
  const bool mouse;
  int n = 0, w = 0, h = 0;
  bool full = true;
  bool frommouse = false;
  bool woken = false;  // the blanker has been ended by a key in this call

  int barrow() const { return box.top + (current - topline); }

  void writeline(int line, int row) {
    s.position(row, box.left);
    s.write(options.fetch(line), w);
  }

  void draw() {
    if (n > 0 && full) {
      s.scroll(box, 0, s.standard);
      for (int i = 0; i <= h && topline + i <= n; ++i) writeline(topline + i, box.top + i);
    }
    s.exchangeattrs();
    if (n > 0) writeline(current, barrow());
    std::string message;
    if (current >= 1 && current <= kMaxOptions)
      message = messages[static_cast<std::size_t>(current - 1)];
    while (!message.empty() && message.back() == ' ') message.pop_back();
    s.standard = shell.settings.bottombarattr;
    s.writeat(24, 0, std::string(76, ' '));
    s.writeat(24, 40 - static_cast<int>(message.size()) / 2, message);
    s.standard = shell.settings.menubarattr;
    s.position(barrow(), box.left);
    s.exchangeattrs();
  }

  // Checks the pointer against the edge `row` of the box after it moved:
  // a pause, then the key when the movement, the pause's included, went
  // the way of `direction` (1 down, -1 up).
  void edge(int row, int edgerow, int& moved, int direction, uint16_t& k) {
    if (row != edgerow || moved == 0) return;
    c.tone(0, shell.settings.mousespeed2);
    moved += mousemotion(c);
    if (moved * direction > 0) {
      k = direction > 0 ? key::kDown : key::kUp;
      frommouse = true;
    }
  }

  // A press of the left button on an option line of the window puts the
  // bar on that option first, so that the click chooses what it points at.
  void pointbar(int row, int col) {
    if (n == 0) return;
    if (row < box.top || row > box.bottom || col < box.left || col > box.right) return;
    const int line = topline + (row - box.top);
    if (line > n || line == current) return;
    full = false;
    writeline(current, barrow());
    current = line;
    draw();
  }

  // The bar one line down; from the last line, back to the first (but not
  // when the pointer pushed it there).
  void linedown() {
    if (current == n && !frommouse) {
      current = 1;
      topline = 1;
      full = true;
    } else {
      if (current != n) ++current;
      frommouse = false;
    }
    if (current - topline > h) {
      s.scrollup(box, 1, s.standard);
      ++topline;
    }
  }

  // The bar one line up; from the first line, round to the last.
  void lineup() {
    if (current == 1 && !frommouse) {
      current = n;
      topline = std::max(1, n - h);
      full = true;
    } else {
      if (current != 1) --current;
      frommouse = false;
    }
    if (current < topline) {
      s.scrolldown(box, 1, s.standard);
      --topline;
    }
  }

  void pagedown() {
    if (current == 1 && h == n - 1) {
      current = n;
      topline = std::max(1, n - h);
    } else {
      topline += h + 1;
      current += h + 1;
      if (current > n) current = topline = 1;
      if (topline + h > n) topline = std::max(1, n - h);
    }
    full = true;
  }

  void pageup() {
    if (current == n && h == n - 1) {
      current = topline = 1;
    } else {
      topline -= h + 1;
      current -= h + 1;
      if (current < 1) {
        current = n;
        topline = std::max(1, n - h);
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
    current = n;
    topline = std::max(1, n - h);
    full = true;
  }

  // Moves the bar for a key that moves it; false for any other key. In a
  // menu without options there is nothing to move.
  bool move(uint16_t k) {
    const bool moving = k == key::kDown || k == key::kUp || k == key::kPgDn || k == key::kPgUp ||
                        k == key::kHome || k == key::kEnd;
    if (n == 0 || !moving) return moving;
    switch (k) {
      case key::kDown: linedown(); break;
      case key::kUp: lineup(); break;
      case key::kPgDn: pagedown(); break;
      case key::kPgUp: pageup(); break;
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
      mousehide(c);
      mousemotion(c);
    }
    n = options.count();
    if (mouse) mousewindow(c, box.top, box.bottom, box.left, box.right);
    if (current > n) current = 1;
    if (current == 1) topline = 1;
    w = box.right - box.left + 1;
    h = box.bottom - box.top;
    if (current - topline > h) topline = current;
    if (n < h) h = n;

    const int pointerrow = box.top - 1 + current;
    if (mouse) {
      mousemoveto(c, pointerrow, box.left);
      mousemotion(c);
    }
    return pointerrow;
  }

  // Keys typed while a button is still held from before are dropped, and
  // so are the presses counted until it is up. The driver holds a button
  // only while the terminal reports it, so its release comes; the clock
  // goes on meanwhile.
  void waitbuttonsup() {
    long lastseen = c.secondsofday();
    while (mousebuttons(c) != 0) {
      c.emptykeys();
      c.waitinput(c.millistonextsecond());
      if (c.secondsofday() != lastseen) {
        topbarclock(shell);
        lastseen = c.secondsofday();
      }
    }
    for (int button = 0; button < 2; ++button) {
      int row = 0, col = 0;
      mousepresses(c, button, row, col);
    }
  }

  // The pointer put back on `pointerrow`; gives the row the driver reports.
  int placepointer(int pointerrow) {
    if (!mouse) return pointerrow;
    mousemoveto(c, pointerrow, box.left);
    const int row = mouserow(c);
    c.emptykeys();
    mousemotion(c);
    return row;
  }

  // Once a second while waiting: the top-bar clock, and the screen blanker
  // when the user has been idle long enough.
  void idle(uint16_t& idleseconds, long& lastseen) {
    if (c.secondsofday() != lastseen) {
      topbarclock(shell);
      ++idleseconds;
      lastseen = c.secondsofday();
    }
    // Once a key has ended the blanker, it waits for at least one idle
    // second before it starts again: with a time of 0 it would otherwise
    // swallow every key, and the menus could not be left.
    if (idleseconds >= shell.settings.savescreentime && (idleseconds > 0 || !woken)) {
      const uint8_t standard = s.standard, enhanced = s.enhanced;
      blankscreen(shell);
      s.standard = standard;  // the window goes on in its own colours
      s.enhanced = enhanced;
      woken = true;
      idleseconds = 0;
      lastseen = c.secondsofday();
    }
  }

  // What one wait brought: a key the chooser knows (or 0), the pointer,
  // the buttons down or pressed since they were last read, and the cell
  // of the last left press (-1: none).
  struct Input {
    uint16_t k = 0;
    int row = 0, buttons = 0;
    int pressrow = -1, presscol = -1;
  };

  // The buttons held, and those pressed since the last look: a click whose
  // release came in the same read as its press counts as a press, and so
  // does one taken while the bar was moving.
  void readbuttons(Input& in) {
    in.buttons = mousebuttons(c);
    int row = 0, col = 0;
    if (mousepresses(c, 0, row, col) > 0) {
      in.buttons |= 1;
      in.pressrow = row;
      in.presscol = col;
    }
    if (mousepresses(c, 1, row, col) > 0) in.buttons |= 2;
  }

  // Blocks until a key, a pointer event or the next second, round after
  // round, until a key the chooser knows or the pointer moved or pressed.
  Input waitforinput(int remembered) {
    uint16_t idleseconds = 0;
    long lastseen = c.secondsofday();
    Input in;
    in.row = remembered;
    for (;;) {
      int moved = mouse ? mousemotion(c) : 0;
      idle(idleseconds, lastseen);
      in.k = c.pollkey();
      if (mouse) {
        in.row = mouserow(c);
        readbuttons(in);
        // Only a pointer that moved is pushed against an edge: one at rest
        // there blocks like any other.
        edge(in.row, box.bottom, moved, 1, in.k);
        edge(in.row, box.top, moved, -1, in.k);
      }
      if (chooserkey(in.k, n)) return in;
      in.k = 0;
      if (mouse && (in.row != remembered || in.buttons != 0)) return in;
      c.waitinput(c.millistonextsecond());
    }
  }

  // The pointer's event as a key: a left or right button hands Enter or Esc
  // back at once (`handedback`); a pointer moved up or down moves the bar.
  void mousekey(Input& in, int remembered, bool& handedback) {
    if (in.buttons == 1 || in.buttons == 2) {
      if (in.buttons == 1) pointbar(in.pressrow, in.presscol);
      in.k = in.buttons == 1 ? key::kEnter : key::kEsc;
      c.emptykeys();
      c.pushback(in.k);
      handedback = true;
    } else if (in.row > remembered) {
      in.k = key::kDown;
      frommouse = true;
    } else if (in.row < remembered) {
      in.k = key::kUp;
      frommouse = true;
    }
  }

  void run() {
    int pointerrow = start();
    bool buttonwait = mouse;
    for (;;) {
      if (mouse) mousemotion(c);
      draw();
      if (buttonwait) waitbuttonsup();
      buttonwait = false;
      const int remembered = placepointer(pointerrow);

      Input in = waitforinput(remembered);
      bool handedback = false;
      if (mouse) mousekey(in, remembered, handedback);
      const uint16_t k = in.k;
      if (k == key::kEsc || k == key::kEnter) {
        if (!handedback) {
          c.emptykeys();
          c.pushback(k);
        }
        if (k == key::kEsc) current = 0;
        break;
      }

      full = false;
      const int oldrow = barrow();
      if (n > 0) writeline(current, oldrow);
      if (!move(k)) {
        // No key (a middle button) is handed back as none.
        c.emptykeys();
        if (k != 0) c.pushback(k);
        break;
      }
      pointerrow = oldrow;
    }
    if (mouse) mousereset(c);
  }
};

}  // namespace

void chooseoption(Shell& shell, const TextList& options,
                  const std::array<std::string, kMaxOptions>& messages, const Rect& inside,
                  int& current) {
  Chooser ch{shell,   shell.console,       shell.console.screen, options, messages, inside,
             current, shell.menus.topline, shell.run.mouseactive};
  ch.run();
}

}  // namespace qm
