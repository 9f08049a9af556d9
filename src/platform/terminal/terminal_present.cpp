// Presenting the screen on the terminal platform: the frame compared with
// what the terminal shows, the changes painted in one write, the cursor's
// place and shape, the message of a terminal too small, and a repaint of
// everything after a resize, a resume or a program run from the menus.
#include <sys/ioctl.h>

#include <string>
#include <vector>

#include "platform/terminal/paint/cursor_moves.h"
#include "platform/terminal/paint/glyph_runs.h"
#include "platform/terminal/paint/size_notice.h"
#include "platform/terminal/paint/update_planner.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminfo/terminal_capabilities.h"

namespace qm {

void TerminalPlatform::present(const Screen& screen) {
  if (!active_) return;
  Frame& f = model_;
  const int shape =
      screen.cursorstart <= screen.cursorend && screen.cursorend - screen.cursorstart > 2 ? 2 : 1;
  const int leaveout = rowtoleaveout(screen);
  const int turned = turnedattr(screen.standard, screen.enhanced, depth_);
  // Nothing new since the last update (a wait that woke with nothing to
  // show): nothing to compare cell by cell.
  const bool same = havemodel_ && drawnvalid_ &&
                    samecells(f.cells.data(), screen.cells().data(), f.cells.size()) &&
                    f.border == screen.border && f.cursorrow == screen.cursorrow &&
                    f.cursorcol == screen.cursorcol && f.cursorvisible == screen.cursorvisible &&
                    f.cursorshape == shape && f.leaveout == leaveout && f.turned == turned;
  if (!same) {
    f.cells = screen.cells();
    f.border = screen.border;
    f.cursorrow = screen.cursorrow;
    f.cursorcol = screen.cursorcol;
    f.cursorvisible = screen.cursorvisible;
    f.cursorshape = shape;
    f.leaveout = leaveout;
    f.turned = turned;
  }
  havemodel_ = true;
  servicesignals();
  if (!same) draw(false);
}

void TerminalPlatform::draw(bool full) {
  Painter p;
  p.caps = &caps_;
  p.lines = lines_;
  p.cols = cols_;
  p.look = look_;
  p.row = row_;
  p.col = col_;
  p.out.reserve(4096);
  p.place = placement();
  // The looks of a monochrome pair that must differ (turnedattr).
  const bool turn = turned_ != model_.turned;
  const std::array<int, 2> relooked =
      turn ? std::array<int, 2>{turned_, model_.turned} : std::array<int, 2>{-1, -1};
  if (turn) {
    turnreverse(tables_, turned_);
    turnreverse(tables_, model_.turned);
    turned_ = model_.turned;
  }
  if (!p.place.fits) {
    if (!small_ || full) drawtoosmall(p);
  } else {
    if (small_) {
      small_ = false;
      full = true;
    }
    if (full) drawnvalid_ = false;
    // A cursor on the row a 24-line terminal leaves out is not shown.
    const int cursorrow = terminalrow(p.place, model_.cursorrow);
    const int want = model_.cursorvisible && cursorrow >= 0 ? model_.cursorshape : 0;
    if (want == 0 && cursorstate_ != 0) setcursor(p, 0);  // hidden first: it never wanders across
    aimcursor(p, model_.cursorrow, model_.cursorcol);
    bool changed = false;
    if (!drawnvalid_) {
      if (!utf8_) p.out += caps_.enacs;
      paintclear(p);
    }
    if (!drawnvalid_ || drawn_.border != model_.border) {
      paintborder(p, borderlook(model_.border, depth_));
      changed = true;
    }
    changed =
        paintframe(p, tables_, model_.cells.data(), drawnvalid_ ? drawn_.cells.data() : nullptr,
                   placescreen(lines_, cols_, drawn_.leaveout).hidden, relooked) ||
        changed;
    const bool cursormoved =
        !drawnvalid_ || drawn_.cursorvisible != model_.cursorvisible ||
        drawn_.cursorrow != model_.cursorrow || drawn_.cursorcol != model_.cursorcol ||
        drawn_.cursorshape != model_.cursorshape || drawn_.leaveout != model_.leaveout;
    drawn_ = model_;
    drawnvalid_ = true;
    // The cursor, shown or hidden, ends every update where the screen has
    // it: on what is current, for a screen reader that follows it. One that
    // cannot be hidden, on the row a 24-line terminal leaves out, is parked
    // on the last row.
    const bool shown = want != 0 || caps_.civis.empty();
    if (cursorrow >= 0) paintrest(p);
    else if (shown && (changed || cursormoved))
      paintmove(p, terminalrow(p.place, kRows - 1), p.place.left + model_.cursorcol);
    if (want != 0) setcursor(p, want);
  }
  look_ = p.look;
  row_ = p.row;
  col_ = p.col;
  if (!p.out.empty()) send(p.out);
}

void TerminalPlatform::setcursor(Painter& p, int want) {
  if (want == cursorstate_) return;
  if (want == 2 && caps_.cvvis.empty()) want = 1;
  if (want == 0) {
    p.out += caps_.civis;
  } else if (want == 1 || cursorstate_ != 1) {
    // The very visible form may leave a hidden cursor hidden: shown first.
    p.out += caps_.cnorm;
  }
  if (want == 2) p.out += caps_.cvvis;
  cursorstate_ = want;
}

void TerminalPlatform::drawtoosmall(Painter& p) {
  small_ = true;
  drawnvalid_ = false;
  paintclear(p);
  const std::vector<std::string> notice = sizenotice(cols_, lines_);
  for (std::size_t r = 0; r < notice.size(); ++r) {
    paintmove(p, static_cast<int>(r), 0);
    for (char c : notice[r]) paintglyphs(p, &c, 1, 1);
  }
  setcursor(p, 0);
}

void TerminalPlatform::repaint() {
  struct winsize ws {};
  if (ioctl(outfd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (boundedsize(ws.ws_row) != lines_ || boundedsize(ws.ws_col) != cols_)) {
    lines_ = boundedsize(ws.ws_row);
    cols_ = boundedsize(ws.ws_col);
    setrestoresequence();
  }
  look_ = -1;
  row_ = col_ = -1;
  if (havemodel_) {
    draw(true);
    return;
  }
  Painter p;
  p.caps = &caps_;
  p.lines = lines_;
  p.cols = cols_;
  paintclear(p);
  look_ = p.look;
  send(p.out);
}

void TerminalPlatform::redraw() {
  // Whatever the terminal shows now is not known: all of it again.
  cursorstate_ = -1;
  repaint();
}

}  // namespace qm
