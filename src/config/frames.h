// Frame styles and the drawing of a menu box in the configured style.
#pragma once

#include <string>

#include "config/settings.h"

namespace qm {

class Screen;

// The 8-character frame of a style; empty for "none" (and unknown words).
std::string frame_string(const std::string& frametype);
// Draws a menu box whose frame covers top..bottom, left..right, with the
// shadow in the row and column after it. Nothing for "none".
void draw_menu_box(Screen& screen, const Settings& settings, int top, int left, int bottom,
                   int right);

}  // namespace qm
