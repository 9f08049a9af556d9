#include "platform/terminal/terminal_platform.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/terminal/cp437.h"
#include "platform/terminal/outputgather.h"
#include "platform/terminal/termcaps.h"
#include "platform/terminal/terminalrestore.h"
#include "platform/terminal/cursesinclude.h"

namespace qm {

namespace {

TerminalPlatform* live = nullptr;  // for a restore at exit()

// Mouse reporting: buttons, drags, all motion, SGR coordinates.
constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";

void writeall(const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

bool utf8locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
  // The character set only: UTF-8 or not, and the width of each glyph.
  // Numbers and dates keep the system's own formats whatever the locale.
  std::setlocale(LC_CTYPE, "");
  utf8_ = utf8locale();
  decoder_ = KeyDecoder(utf8_);

  const int ttyfd = isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO;
  terminalrestore::savemodes(ttyfd);
  // Handlers first: ncurses then leaves SIGWINCH, SIGTSTP, SIGINT and
  // SIGTERM to them instead of installing its own.
  wakefd_ = terminalrestore::install();

  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "quilmoor: cannot use the terminal type \"%s\"\n", term ? term : "");
    std::exit(1);
  }

  // One screen: newterm has queued the switch to the alternate screen in
  // its output buffer. Let that out (hiding the cursor flushes it), switch
  // straight back, and have neither sent again. Without a way to hide the
  // cursor, an update flushes instead and the next one starts afresh.
  if (hascapability("smcup")) {
    if (curs_set(0) == ERR) {
      wrefresh(stdscr);
      clearok(curscr, TRUE);
    }
    writeall(capability("rmcup"));
  } else {
    curs_set(0);
  }
  cursorState_ = 0;
  blankcapability("smcup");
  blankcapability("rmcup");

  terminalrestore::setactive(true);  // from here a signal puts the modes back
  raw();
  noecho();
  nonl();
  typeahead(-1);  // never cut an update short for waiting input
  leaveok(stdscr, TRUE);
  termios t{};
  if (tcgetattr(ttyfd, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(ttyfd, TCSADRAIN, &t);
  }
  def_prog_mode();

  const char* nocolour = std::getenv("NO_COLOR");
  const bool wantcolour = !(nocolour && *nocolour) && has_colors();
  // With the terminal's default colours known to ncurses, leaving full-screen
  // mode does not clear the bottom row, where "working ..." stands while an
  // option's commands run.
  if (wantcolour) {
    start_color();
    use_default_colors();
  }
  depth_ = colourdepth(wantcolour ? COLORS : 0, false);

  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const wchar_t wc = static_cast<wchar_t>(cp437unicode(byte));
    const Cp437Fallback fb = cp437fallback(byte);
    if (utf8_ && wcwidth(wc) == 1) {
      glyph_[b] = wc;
    } else if (!utf8_ && fb.linedrawing) {
      glyph_[b] = fb.linedrawing;
      linedraw_[b] = fb.linedrawing;
    } else {
      glyph_[b] = static_cast<unsigned char>(fb.ascii);
    }
  }

  mouseAvailable_ = hascapability("kmous");
  lines_ = LINES;
  cols_ = COLS;
  active_ = true;
  setrestoresequence();
  live = this;
  std::atexit([] {
    if (live) live->restore();
  });
}

TerminalPlatform::~TerminalPlatform() {
  restore();
  live = nullptr;
}

void TerminalPlatform::setrestoresequence() {
  std::string seq = capability("sgr0") + capability("op") + capability("cnorm");
  if (mouseAvailable_) seq += kMouseOff;
  seq += cursorto(lines_ > 0 ? lines_ - 1 : 0, 0);
  terminalrestore::setsequence(STDOUT_FILENO, seq.data(), seq.size());
}

void TerminalPlatform::present(const Screen& screen) {
  if (!active_) return;
  Frame& f = model_;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) f.cells[static_cast<std::size_t>(r * kCols + c)] = screen.at(r, c);
  f.border = screen.border;
  f.cursorRow = screen.cursorRow;
  f.cursorCol = screen.cursorCol;
  f.cursorVisible = screen.cursorVisible;
  f.cursorShape = screen.cursorStart <= screen.cursorEnd && screen.cursorEnd - screen.cursorStart > 2 ? 2 : 1;
  havemodel_ = true;
  servicesignals();
  outputgather::begin(STDOUT_FILENO);
  draw(false);
  outputgather::end();
}

void TerminalPlatform::draw(bool full) {
  if (lines_ < kRows || cols_ < kCols) {
    if (!small_ || full) drawtoosmall();
    return;
  }
  if (small_) {
    small_ = false;
    full = true;
    werase(stdscr);
  }
  if (full) drawnValid_ = false;
  bool changed = false;
  if (!drawnValid_ || drawn_.border != model_.border) {
    drawborder();
    changed = true;
  }
  changed = drawcells(!drawnValid_) || changed;
  const bool cursormoved = !drawnValid_ || drawn_.cursorVisible != model_.cursorVisible ||
                           drawn_.cursorRow != model_.cursorRow ||
                           drawn_.cursorCol != model_.cursorCol ||
                           drawn_.cursorShape != model_.cursorShape;
  drawn_ = model_;
  drawnValid_ = true;
  if (!changed && !cursormoved) return;
  const int want = model_.cursorVisible ? model_.cursorShape : 0;
  if (want == 0 && cursorState_ != 0) {
    curs_set(0);  // hidden before the update, so it never wanders across
    cursorState_ = 0;
  }
  leaveok(stdscr, want == 0 ? TRUE : FALSE);
  if (want != 0) wmove(stdscr, model_.cursorRow, model_.cursorCol);
  wrefresh(stdscr);
  if (want != 0 && cursorState_ != want) {
    if (curs_set(want) == ERR && want == 2) curs_set(1);
    cursorState_ = want;
  }
}

bool TerminalPlatform::drawcells(bool full) {
  bool changed = false;
  cchar_t run[kCols];
  for (int r = 0; r < kRows; ++r) {
    int c = 0;
    while (c < kCols) {
      const std::size_t i = static_cast<std::size_t>(r * kCols + c);
      if (!full && model_.cells[i] == drawn_.cells[i]) {
        ++c;
        continue;
      }
      const int start = c;
      int n = 0;
      while (c < kCols) {
        const std::size_t k = static_cast<std::size_t>(r * kCols + c);
        if (!full && model_.cells[k] == drawn_.cells[k]) break;
        const Cell cell = model_.cells[k];
        const CellLook look = celllook(cell.attr, depth_);
        attr_t a = A_NORMAL;
        if (look.bold) a |= A_BOLD;
        if (look.blink) a |= A_BLINK;
        if (look.reverse) a |= A_REVERSE;
        if (look.underline) a |= A_UNDERLINE;
        if (linedraw_[cell.ch]) a |= A_ALTCHARSET;
        const wchar_t text[2] = {glyph_[cell.ch], 0};
        setcchar(&run[n++], text, a, look.colour ? pairfor(look.fg, look.bg) : 0, nullptr);
        ++c;
      }
      mvwadd_wchnstr(stdscr, r, start, run, n);
      changed = true;
    }
  }
  return changed;
}

void TerminalPlatform::drawborder() {
  if (lines_ <= kRows && cols_ <= kCols) return;
  short pair = 0;
  if (depth_ != ColourDepth::Mono) {
    const uint8_t b = depth_ == ColourDepth::Ansi8 ? (model_.border & 7) : (model_.border & 15);
    pair = pairfor(b, b);
  }
  cchar_t blank;
  const wchar_t text[2] = {L' ', 0};
  setcchar(&blank, text, A_NORMAL, pair, nullptr);
  for (int r = 0; r < kRows && cols_ > kCols; ++r) mvwhline_set(stdscr, r, kCols, &blank, cols_ - kCols);
  for (int r = kRows; r < lines_; ++r) mvwhline_set(stdscr, r, 0, &blank, cols_);
}

void TerminalPlatform::drawtoosmall() {
  small_ = true;
  drawnValid_ = false;
  werase(stdscr);
  char text[96];
  std::snprintf(text, sizeof text, "Quillmoor needs %d x %d, this terminal is %d x %d", kCols, kRows,
                cols_, lines_);
  mvwaddnstr(stdscr, 0, 0, text, cols_);
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  leaveok(stdscr, TRUE);
  wrefresh(stdscr);
}

short TerminalPlatform::pairfor(uint8_t fg, uint8_t bg) {
  const std::size_t key = static_cast<std::size_t>(bg * 16 + fg);
  if (pairs_[key] != 0) return pairs_[key];
  if (nextPair_ >= COLOR_PAIRS || nextPair_ > 256) {
    // Out of pairs (small 8-colour terminals): any pair with this background.
    for (std::size_t k = bg * 16u; k < bg * 16u + 16; ++k)
      if (pairs_[k] != 0) return pairs_[k];
    return 0;
  }
  init_extended_pair(nextPair_, terminalcolour(fg, depth_), terminalcolour(bg, depth_));
  pairs_[key] = nextPair_;
  return nextPair_++;
}

void TerminalPlatform::repaint() {
  struct winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != lines_ || ws.ws_col != cols_)) {
    resizeterm(ws.ws_row, ws.ws_col);
    lines_ = LINES;
    cols_ = COLS;
    setrestoresequence();
  }
  clearok(curscr, TRUE);
  if (havemodel_)
    draw(true);
  else
    wrefresh(stdscr);
}

void TerminalPlatform::servicesignals() {
  if (!active_) return;
  terminalrestore::drain();
  const bool resized = terminalrestore::takeresized();
  const bool resumed = terminalrestore::takeresumed();
  if (resumed) {
    reset_prog_mode();
    if (mouseOn_) writeall(kMouseOn);
    cursorState_ = -1;
  }
  if (resized || resumed) repaint();
}

void TerminalPlatform::trackMouse(bool on) {
  on = on && mouseAvailable_;
  if (on == mouseOn_) return;
  mouseOn_ = on;
  if (active_) writeall(on ? kMouseOn : kMouseOff);
}

void TerminalPlatform::leavescreen() {
  if (mouseOn_) writeall(kMouseOff);
  def_prog_mode();
  endwin();
  active_ = false;
  terminalrestore::setactive(false);
}

void TerminalPlatform::enterscreen() {
  reset_prog_mode();
  active_ = true;
  terminalrestore::setactive(true);
  if (mouseOn_) writeall(kMouseOn);
  terminalrestore::drain();
  terminalrestore::takeresized();
  terminalrestore::takeresumed();
  cursorState_ = -1;
  repaint();
}

void TerminalPlatform::finish(const Screen& screen) {
  present(screen);
  restore();
}

void TerminalPlatform::restore() {
  if (!active_) return;
  leavescreen();
  // endwin has put the cursor on the bottom row; put it where the screen
  // has it, shown or not as the screen says.
  std::string out;
  if (havemodel_ && !small_) {
    out += cursorto(model_.cursorRow, model_.cursorCol);
    out += capability(model_.cursorVisible ? "cnorm" : "civis");
  }
  out += capability("sgr0");
  writeall(out);
  tcdrain(STDOUT_FILENO);
}

}  // namespace qm
