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
      screen.cursor_start <= screen.cursor_end && screen.cursor_end - screen.cursor_start > 2 ? 2
                                                                                              : 1;
  const int turned =
      turned_attribute(screen.standard, screen.enhanced, depth_, tables_.bold_brightens);
  // Nothing new since the last update (a wait that woke with nothing to
  // show): nothing to compare cell by cell.
  bool same = have_model_ && drawn_valid_ &&
              same_cells(f.cells.data(), screen.cells().data(), f.cells.size()) &&
              f.border == screen.border && f.cursor_row == screen.cursor_row &&
              f.cursor_column == screen.cursor_column &&
              f.cursor_visible == screen.cursor_visible && f.cursor_shape == shape &&
              f.turned == turned;
  if (!same) {
    f.cells = screen.cells();
    f.border = screen.border;
    f.cursor_row = screen.cursor_row;
    f.cursor_column = screen.cursor_column;
    f.cursor_visible = screen.cursor_visible;
    f.cursor_shape = shape;
    f.turned = turned;
  }
  // Kept whatever the size: a resize to 24 lines chooses from it again.
  f.background = screen.background();
  const int left_out = leave_out();
  same = same && f.leave_out == left_out;
  f.leave_out = left_out;
  have_model_ = true;
  service_signals();
  if (!same) draw(false);
}

int TerminalPlatform::leave_out() const {
  // Only a terminal of 24 lines leaves a row out: the choice is made there only.
  if (lines_ != kLeastLines) return kRows - 2;
  return row_to_leave_out(model_.cells.data(), model_.background.data(),
                          model_.cursor_visible ? model_.cursor_row : -1);
}

void TerminalPlatform::draw(bool full) {
  const bool shape_was_set = cursor_shape_set_;
  Painter p = start_painting();
  p.out.reserve(4096);
  p.place = placement();
  const std::array<int, 2> looked_again = turn_looks();
  if (!p.place.fits) {
    if (!small_ || full) draw_too_small(p);
  } else {
    if (small_) {
      small_ = false;
      full = true;
    }
    if (full) drawn_valid_ = false;
    draw_screen(p, looked_again);
  }
  end_painting(p);
  // From now on a signal gives the terminal's own cursor shape back too.
  if (cursor_shape_set_ != shape_was_set) set_restore_sequence();
}

Painter TerminalPlatform::start_painting() {
  Painter p;
  p.sequences = &sequences_;
  p.look_changes = &look_changes_;
  p.variables = variables_;
  p.lines = lines_;
  p.cols = columns_;
  p.look = look_;
  p.row = row_;
  p.col = column_;
  p.saved_row = saved_row_;
  p.saved_column = saved_column_;
  p.saved_look = saved_look_;
  return p;
}

void TerminalPlatform::end_painting(const Painter& p) {
  look_ = p.look;
  row_ = p.row;
  column_ = p.col;
  saved_row_ = p.saved_row;
  saved_column_ = p.saved_column;
  saved_look_ = p.saved_look;
  variables_ = p.variables;
  if (!p.out.empty()) send(p.out);
}

std::array<int, 2> TerminalPlatform::turn_looks() {
  if (turned_ == model_.turned) return {-1, -1};
  const std::array<int, 2> again{turned_, model_.turned};
  turn_reverse(tables_, turned_);
  turn_reverse(tables_, model_.turned);
  turned_ = model_.turned;
  return again;
}

void TerminalPlatform::draw_screen(Painter& p, const std::array<int, 2>& looked_again) {
  // A cursor on the row a 24-line terminal leaves out is not shown.
  const int cursor_row = terminal_row(p.place, model_.cursor_row);
  const int want = model_.cursor_visible && cursor_row >= 0 ? model_.cursor_shape : 0;
  if (want == 0 && cursor_state_ != 0) set_cursor(p, 0);  // hidden first: it never wanders across
  aim_cursor(p, model_.cursor_row, model_.cursor_column);
  bool changed = false;
  if (!drawn_valid_) {
    if (!utf8_) p.out += sequences_.enacs;
    // Every cell is painted where the screen covers the terminal.
    if (covers_terminal(p)) paint_home(p);
    else paint_clear(p);
  }
  if (!drawn_valid_ || drawn_.border != model_.border) {
    paint_border(p, border_look(model_.border, depth_));
    changed = true;
  }
  if (drawn_valid_) {
    DrawnFrame drawn{drawn_.cells.data(), place_screen(lines_, columns_, drawn_.leave_out), {}};
    for (const int attribute : looked_again)
      if (attribute >= 0) drawn.changed_looks.set(static_cast<std::size_t>(attribute));
    changed = paint_frame_changes(p, tables_, model_.cells.data(), drawn) || changed;
  } else {
    paint_whole_frame(p, tables_, model_.cells.data());
    changed = true;
  }
  const bool cursor_moved =
      !drawn_valid_ || drawn_.cursor_visible != model_.cursor_visible ||
      drawn_.cursor_row != model_.cursor_row || drawn_.cursor_column != model_.cursor_column ||
      drawn_.cursor_shape != model_.cursor_shape || drawn_.leave_out != model_.leave_out;
  drawn_ = model_;
  drawn_valid_ = true;
  leave_cursor(p, cursor_row, want, changed || cursor_moved);
}

// The cursor, shown or hidden, ends every update where the screen has it:
// on what is current, for a screen reader that follows it. One that cannot
// be hidden, on the row a 24-line terminal leaves out, is parked on the
// last row when anything moved.
void TerminalPlatform::leave_cursor(Painter& p, int cursor_row, int want, bool moved) {
  const bool shown = want != 0 || sequences_.civis.empty();
  if (cursor_row >= 0) paint_rest(p);
  else if (shown && moved)
    paint_move(p, terminal_row(p.place, kRows - 1), p.place.left + model_.cursor_column);
  if (want != 0) set_cursor(p, want);
}

void TerminalPlatform::set_cursor(Painter& p, int want) {
  if (want == cursor_state_) return;
  if (want == 2 && sequences_.cvvis.empty()) want = 1;
  if (want == 0) {
    p.out += sequences_.civis;
  } else if (want == 1 || cursor_state_ != 1) {
    // The very visible form may leave a hidden cursor hidden: shown first.
    p.out += sequences_.cnorm;
  }
  if (want == 2) p.out += sequences_.cvvis;
  // Shown for typing in a field: a steady underline, as the screen's
  // cursor is, once until the terminal's own shape is given back.
  if (want != 0 && !cursor_shape_set_ && !underline_cursor_.empty()) {
    p.out += underline_cursor_;
    cursor_shape_set_ = true;
  }
  cursor_state_ = want;
}

void TerminalPlatform::draw_too_small(Painter& p) {
  small_ = true;
  drawn_valid_ = false;
  paint_clear(p);
  const std::vector<std::string> notice = size_notice(columns_, lines_);
  for (std::size_t r = 0; r < notice.size(); ++r) {
    paint_move(p, static_cast<int>(r), 0);
    for (char c : notice[r]) paint_glyphs(p, &c, 1, 1);
  }
  set_cursor(p, 0);
}

void TerminalPlatform::repaint() {
  struct winsize ws {};
  if (ioctl(output_descriptor_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (bounded_size(ws.ws_row) != lines_ || bounded_size(ws.ws_col) != columns_)) {
    lines_ = bounded_size(ws.ws_row);
    columns_ = bounded_size(ws.ws_col);
    set_restore_sequence();
  }
  look_ = -1;
  row_ = column_ = -1;
  // A program run from the menus may have saved a cursor of its own.
  saved_row_ = saved_column_ = saved_look_ = -1;
  if (have_model_) {
    // A resize to or from 24 lines chooses the row to leave out afresh.
    model_.leave_out = leave_out();
    draw(true);
    return;
  }
  Painter p = start_painting();
  paint_clear(p);
  end_painting(p);
  row_ = column_ = -1;  // taken as not known until the first frame
}

void TerminalPlatform::redraw() {
  // Whatever the terminal shows now is not known: all of it again.
  cursor_state_ = -1;
  repaint();
}

}  // namespace qm
