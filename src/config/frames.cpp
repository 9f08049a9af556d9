#include "config/frames.h"

#include "config/colours.h"
#include "console/screen.h"

namespace qm {

std::string framestring(const std::string& frametype) {
  // Code page 437: corners, edges, in the order the box primitive takes.
  if (frametype == "single") return kSingleFrame;
  if (frametype == "double") return kDoubleFrame;
  if (frametype == "panel") return kPanelFrame;
  return "";
}

void drawmenubox(Screen& screen, const Settings& settings, int top, int left, int bottom,
                 int right) {
  const std::string frame = framestring(settings.frametype);
  if (frame.empty()) return;
  // The rectangle includes the shadow row and column after the frame.
  screen.box(Rect{top, left, bottom + 1, right + 1}, frame, " ", specattr(settings.boxcolor),
             specattr(settings.menucolor), kShadowRight | kShadowBottom);
}

}  // namespace qm
