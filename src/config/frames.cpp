#include "config/frames.h"

#include "config/colours.h"
#include "console/screen.h"

namespace qm {

std::string frame_string(const std::string& frametype) {
  // Code page 437: corners, edges, in the order the box primitive takes.
  if (frametype == "single") return kSingleFrame;
  if (frametype == "double") return kDoubleFrame;
  if (frametype == "panel") return kPanelFrame;
  return "";
}

void draw_menu_box(Screen& screen, const Settings& settings, int top, int left, int bottom,
                   int right) {
  const std::string frame = frame_string(settings.frametype);
  if (frame.empty()) return;
  // The rectangle includes the shadow row and column after the frame.
  screen.box(Rectangle{top, left, bottom + 1, right + 1}, frame, " ",
             colour_attribute(settings.boxcolor), colour_attribute(settings.menucolor),
             kShadowRight | kShadowBottom);
}

}  // namespace qm
