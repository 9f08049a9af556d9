// A small model of a VT-family terminal, for checking what the renderer
// sends: it plays the bytes and keeps what each cell shows. It understands
// what the xterm, tmux, screen, Linux console and VT220 entries send for
// painting: cursor address, forward and back, to a column (CHA, HPA),
// backspace, carriage return, line feed, SGR (16, 256 colours and the
// attributes, several in one sequence), repeat (CSI n b) of the glyph just
// written, erase in line and display, insert and delete characters, G0 and SO/SI line drawing,
// saving and restoring the cursor with its pen and character set (ESC 7, ESC 8),
// UTF-8, the wait to wrap after the last column (or, without it, the wrap at once and the scroll
// from the last row). A multiplexer drops a repeat after any glyph but ASCII. Of the modes only
// auto_wrap (CSI ? 7 h/l) counts: the others (CSI ? ... h/l, CSI ... h/l and the like) change
// nothing it shows, but the private ones are kept in `private_modes` and the keypad's
// (ESC = / ESC >) in `keypad_application`, for a check of what is left on. Anything else, and what
// terminals do not agree on (a relative move while waiting to wrap, a repeat after anything but a
// glyph, a scroll), is recorded in `error`, so a caller can fail on it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace qmtest {

// What one cell of the terminal shows.
struct VtCell {
  std::string text = " ";                // the glyph's bytes (UTF-8 or one byte)
  int foreground = -1, background = -1;  // colour numbers; -1 the default colour
  bool bold = false, blink = false, reverse = false, underline = false, line_drawing = false;
  bool operator==(const VtCell&) const = default;
};

struct VtModel {
  int lines, cols;
  std::vector<VtCell> cells;
  int row = 0, col = 0;
  bool pending = false;               // waiting to wrap after the last column
  bool xenl = true;                   // false: wraps at once after the last column
  bool rep_ascii_only = false;        // a multiplexer: repeats only ASCII
  bool auto_wrap = true;              // CSI ? 7 h / l
  std::map<int, bool> private_modes;  // CSI ? n h / l, each n; absent: never set
  bool keypad_application = false;    // ESC = on, ESC > off
  VtCell pen;
  bool g0_graphics = false, shifted = false;
  std::string last;   // the glyph written just before, for repeat; empty: none
  std::string error;  // the first thing not understood; empty when none
  // What ESC 7 saved; ESC 8 before any ESC 7 is recorded in `error`.
  struct Saved {
    int row = 0, col = 0;
    bool pending = false;
    VtCell pen;
    bool g0_graphics = false, shifted = false;
  };
  bool have_saved = false;
  Saved saved;

  VtModel(int l, int c) : lines(l), cols(c), cells(static_cast<std::size_t>(l * c)) {}
  VtCell& at(int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; }
  const VtCell& at(int r, int c) const { return cells[static_cast<std::size_t>(r * cols + c)]; }

  // Plays the bytes a program sent; several calls continue one stream only
  // at sequence boundaries (each call ends what it started).
  void play(const std::string& s);

 private:
  void fail(const std::string& what) {
    if (error.empty()) error = what;
  }
  void put(const std::string& glyph);
  void erase(int r, int from, int to);
  void shift_row(int by);
  void down();
  void relative(int to);
  void sgr(const std::vector<int>& ps);
  void csi(const std::string& s, std::size_t& i);
};

inline void VtModel::put(const std::string& glyph) {
  if (pending) {
    pending = false;
    col = 0;
    down();
  }
  VtCell s = pen;
  s.text = glyph;
  s.line_drawing = g0_graphics || shifted;
  at(row, col) = s;
  if (col < cols - 1) {
    ++col;
  } else if (!auto_wrap) {
    // stays on the last column
  } else if (xenl) {
    pending = true;
  } else {
    col = 0;
    down();
  }
}

// A row down, scrolling from the last row.
inline void VtModel::down() {
  if (row < lines - 1) {
    ++row;
    return;
  }
  fail("scrolled");
  cells.erase(cells.begin(), cells.begin() + cols);
  cells.resize(static_cast<std::size_t>(lines * cols));
}

// A move along the row, which terminals make differently while waiting to
// wrap.
inline void VtModel::relative(int to) {
  if (pending) fail("relative move while waiting to wrap");
  if (to < 0 || to >= cols) fail("relative move off the row");
  col = to < 0 ? 0 : to >= cols ? cols - 1 : to;
  pending = false;
}

inline void VtModel::erase(int r, int from, int to) {
  for (int c = from; c < to; ++c) {
    VtCell s;
    s.background = pen.background;
    at(r, c) = s;
  }
}

// Insert (by > 0) or delete (by < 0) characters at the cursor: the rest of
// the row moves, the blanks that come in take the background as erasing
// does, and the cursor stays.
inline void VtModel::shift_row(int by) {
  if (pending) fail("insert or delete while waiting to wrap");
  pending = false;
  const int n = by > 0 ? by : -by;
  std::vector<VtCell> was(cells.begin() + row * cols, cells.begin() + (row + 1) * cols);
  for (int c = col; c < cols; ++c) {
    const int from = by > 0 ? c - n : c + n;
    if (by > 0 ? from >= col : from < cols) at(row, c) = was[static_cast<std::size_t>(from)];
    else erase(row, c, c + 1);
  }
}

inline void VtModel::sgr(const std::vector<int>& ps) {
  for (std::size_t k = 0; k < ps.size(); ++k) {
    const int p = ps[k];
    if (p == 0) pen = VtCell{};
    else if (p == 1) pen.bold = true;
    else if (p == 4) pen.underline = true;
    else if (p == 5) pen.blink = true;
    else if (p == 7) pen.reverse = true;
    else if (p == 10) continue;  // the Linux console's primary font
    else if (p >= 30 && p <= 37) pen.foreground = p - 30;
    else if (p >= 40 && p <= 47) pen.background = p - 40;
    else if (p >= 90 && p <= 97) pen.foreground = p - 90 + 8;
    else if (p >= 100 && p <= 107) pen.background = p - 100 + 8;
    else if (p == 39) pen.foreground = -1;
    else if (p == 49) pen.background = -1;
    else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
      (p == 38 ? pen.foreground : pen.background) = ps[k + 2];
      k += 2;
    } else {
      fail("SGR " + std::to_string(p));
    }
  }
}

inline void VtModel::csi(const std::string& s, std::size_t& i) {
  const std::size_t i0 = i;
  std::size_t j = i + 2;
  bool private_mode = false;
  if (j < s.size() && (s[j] == '?' || s[j] == '>')) {
    private_mode = true;
    ++j;
  }
  std::vector<int> ps;
  int n = -1;
  while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
    if (s[j] == ';') {
      ps.push_back(n < 0 ? 0 : n);
      n = -1;
    } else if (n < 100000) {
      n = (n < 0 ? 0 : n * 10) + (s[j] - '0');
    }
    ++j;
  }
  if (n >= 0 || !ps.empty()) ps.push_back(n < 0 ? 0 : n);
  if (j >= s.size()) {
    fail("CSI cut off");
    i = j;
    return;
  }
  const char f = s[j];
  i = j + 1;
  const int p1 = ps.empty() ? 0 : ps[0];
  if (private_mode && s[i0 + 2] == '?' && (f == 'h' || f == 'l'))
    for (int m : ps) {
      private_modes[m] = f == 'h';
      if (m == 7) auto_wrap = f == 'h';
    }
  if (private_mode || f == 'h' || f == 'l' || f == 'c') return;  // modes, cursor shape
  switch (f) {
    case 'H':
      row = (p1 ? p1 : 1) - 1;
      col = (ps.size() > 1 && ps[1] ? ps[1] : 1) - 1;
      if (row >= lines || col >= cols) fail("cursor outside the terminal");
      if (row >= lines) row = lines - 1;
      if (col >= cols) col = cols - 1;
      pending = false;
      break;
    case 'C': relative(col + (p1 ? p1 : 1)); break;
    case 'D': relative(col - (p1 ? p1 : 1)); break;
    case 'G':
    case '`':
      col = (p1 ? p1 : 1) - 1;
      if (col >= cols) fail("column outside the terminal");
      if (col >= cols) col = cols - 1;
      pending = false;
      break;
    case 'b':
      if (last.empty()) fail("repeat not after a glyph");
      if (rep_ascii_only && (last.size() != 1 || static_cast<unsigned char>(last[0]) >= 0x80))
        break;
      // As VTE and tmux do, a repeat ends at the row's end (xterm's would
      // go on over it): a painter must not count on more.
      for (int k = 0, room = pending ? 0 : cols - col; k < std::min(p1 ? p1 : 1, room); ++k)
        put(last);
      break;
    case '@':
    case 'P': shift_row(f == '@' ? (p1 ? p1 : 1) : -(p1 ? p1 : 1)); break;
    case 'K': erase(row, col, cols); break;
    case 'J':
      if (p1 == 2) {
        for (int r = 0; r < lines; ++r) erase(r, 0, cols);
      } else {
        erase(row, col, cols);
        for (int r = row + 1; r < lines; ++r) erase(r, 0, cols);
      }
      break;
    case 'm': sgr(ps); break;
    default: fail(std::string("CSI ") + f);
  }
}

inline void VtModel::play(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::string glyph;
    if (b == 0x1B && i + 2 < s.size() && s[i + 1] == '(') {
      g0_graphics = s[i + 2] == '0';
      i += 3;
    } else if (b == 0x1B && i + 2 < s.size() && s[i + 1] == ')') {
      i += 3;  // G1 is the line-drawing set already
    } else if (b == 0x1B && i + 1 < s.size() && s[i + 1] == '[') {
      csi(s, i);  // a repeat is taken only straight after its glyph
    } else if (b == 0x1B && i + 1 < s.size() && s[i + 1] == '7') {
      saved = {row, col, pending, pen, g0_graphics, shifted};
      have_saved = true;
      i += 2;
    } else if (b == 0x1B && i + 1 < s.size() && s[i + 1] == '8') {
      if (!have_saved) fail("cursor restored without one saved");
      row = saved.row;
      col = saved.col;
      pending = saved.pending;
      pen = saved.pen;
      g0_graphics = saved.g0_graphics;
      shifted = saved.shifted;
      i += 2;
    } else if (b == 0x1B && i + 1 < s.size() && (s[i + 1] == '=' || s[i + 1] == '>')) {
      keypad_application = s[i + 1] == '=';
      i += 2;
    } else if (b == 0x0E || b == 0x0F) {
      shifted = b == 0x0E;
      ++i;
    } else if (b == 0x00 || b == 0x07) {
      ++i;  // padding, the bell
    } else if (b == 0x08) {
      relative(col - 1);
      ++i;
    } else if (b == 0x0D) {
      col = 0;
      pending = false;
      ++i;
    } else if (b == 0x0A) {
      // Raw output: down only, in the same column.
      if (row == lines - 1) fail("line feed on the last row");
      if (pending) fail("line feed while waiting to wrap");
      down();
      pending = false;
      ++i;
    } else if (b < 0x20 || b == 0x1B || b == 0x7F) {
      fail("control " + std::to_string(b));
      ++i;
    } else {
      const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      glyph = s.substr(i, len);
      put(glyph);
      i += len;
    }
    last = glyph;
  }
}

}  // namespace qmtest
