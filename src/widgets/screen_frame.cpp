#include "widgets/screen_frame.h"

#include "config/colours.h"
#include "core/shell.h"

namespace qm {

namespace {

// The top-bar colour as the standard colour. A refused colour resets the
// enhanced colour and the border as well; the bar and the border keep theirs.
void top_bar_colours(Console& c, const Settings& st) {
  const uint8_t enhanced = c.screen.enhanced, border = c.screen.border;
  c.set_colours(st.topbarcolor);
  c.screen.enhanced = enhanced;
  c.screen.border = border;
}

}  // namespace

void rewrite_date(Shell& shell) {
  Console& c = shell.console;
  top_bar_colours(c, shell.settings);
  c.screen.write_at(0, 1, date_text(shell.run.topbardate));
  c.screen.standard = colour_attribute(shell.settings.menucolor);
}

void top_bar_clock(Shell& shell) {
  Console& c = shell.console;
  Screen& s = c.screen;
  const int row = s.cursor_row, col = s.cursor_column;
  top_bar_colours(c, shell.settings);
  s.write_at(0, 71, c.time_of_day());
  const PackedDate today = c.today();
  if (today != shell.run.topbardate) {
    shell.run.topbardate = today;
    rewrite_date(shell);
  }
  c.screen.standard = colour_attribute(shell.settings.menucolor);
  s.position(row, col);
}

void paint_screen_frame(Shell& shell) {
  Console& c = shell.console;
  Screen& s = c.screen;
  const Settings& st = shell.settings;
  if (!shell.run.barsdrawn) {
    c.set_colours(st.bottombarcolor);
    s.scroll(Rectangle{24, 0, 24, 79}, 0, s.standard);
    c.set_colours(st.topbarcolor);
    s.scroll(Rectangle{0, 0, 0, 79}, 0, s.standard);
    const std::string& banner = st.topbartext;
    s.write_at(0, 40 - static_cast<int>(banner.size()) / 2, banner);
    s.write_at(0, 1, date_text(shell.run.topbardate));
  }
  const uint8_t attribute = colour_attribute(st.screencolor);
  const std::string& fill = st.screentextchar;
  const Rectangle body{1, 0, 23, 79};
  if (fill.size() == 1) s.box(body, std::string(8, fill[0]), fill, attribute, attribute, 0);
  else s.box(body, std::string(8, ' '), fill, attribute, attribute, 0);
  // The body is the background the boxes stand on; with no fill its inside
  // keeps whatever it showed.
  if (fill.empty()) {
    for (const Rectangle& edge : {Rectangle{1, 0, 1, 79}, Rectangle{23, 0, 23, 79},
                                  Rectangle{2, 0, 22, 0}, Rectangle{2, 79, 22, 79}})
      s.mark_background(edge);
  } else {
    s.mark_background(body);
  }
  c.set_colours(std::nullopt, std::nullopt, st.bordercolor);
}

}  // namespace qm
