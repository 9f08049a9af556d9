// The mouse driver operations the shell uses, each one call of the mouse
// driver's software interrupt 0x33. Rows and columns are text cells; the
// driver works in units of 8 to a cell. The pointer is the terminal's own:
// the driver reports where it is and cannot move or confine it.
#pragma once

namespace qm {

class Console;

// 1 when a driver answers the reset, which also hides the pointer and puts
// the driver's limits and position back to their defaults.
int mousereset(Console& console);
void mousehide(Console& console);
// Shows the pointer: its reports are wanted from now on.
void mouseshow(Console& console);
int mouserow(Console& console);
// Bit 0 the left button, bit 1 the right, bit 2 the middle.
int mousebuttons(Console& console);

// The pointer's cell, the buttons held and the wheel's notches since the
// last look (positive towards the user), in one call: reading clears the
// notches.
struct MouseState {
  int row = 0, column = 0;
  int buttons = 0;
  int wheel = 0;
};
MouseState mousestate(Console& console);

// The vertical movement in driver units since the last call (positive is
// downwards); reading it starts a new count.
int mousemotion(Console& console);
// The presses of `button` (0 left, 1 right, 2 middle) since the last call
// for it (reading starts a new count); the cell of the last one goes to
// `row` and `col`. A click whose press and release both came before the
// buttons were read shows here, not in mousebuttons.
int mouse_presses(Console& console, int button, int& row, int& col);
// The same for the releases of a button held.
int mouse_releases(Console& console, int button, int& row, int& col);
void mousethreshold(Console& console, int threshold);

}  // namespace qm
