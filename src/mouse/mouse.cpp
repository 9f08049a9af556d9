/*
 * Turns each mouse request into one software interrupt 0x33 with the function number in AX, and
 * takes the answer from the registers that come back. Positions arrive in driver units and are
 * divided by 8 to give text cells, while movement stays in driver units.
 */
#include "mouse/mouse.h"

#include <cstdint>

#include "console/interrupts.h"

namespace qm {

namespace {

Registers call(Console& console, uint16_t ax, int cx = 0, int dx = 0) {
  Registers r;
  r.ax = ax;
  r.cx = static_cast<uint16_t>(cx);
  r.dx = static_cast<uint16_t>(dx);
  software_interrupt(console, 0x33, r);
  return r;
}

// Functions 5 and 6: the count of presses or releases of `button`, and
// the cell of the last one.
int button_count(Console& console, uint16_t function, int button, int& row, int& col) {
  Registers r;
  r.ax = function;
  r.bx = static_cast<uint16_t>(button);
  software_interrupt(console, 0x33, r);
  // The registers are read as signed, so a position of 0xFFF0 gives -16 and cell -2, not 8190.
  row = static_cast<int16_t>(r.dx) / 8;
  col = static_cast<int16_t>(r.cx) / 8;
  return r.bx;
}

}  // namespace

int mousereset(Console& console) { return call(console, 0x0000).ax != 0 ? 1 : 0; }

void mousehide(Console& console) { call(console, 0x0002); }

void mouseshow(Console& console) { call(console, 0x0001); }

int mouserow(Console& console) { return call(console, 0x0003).dx / 8; }

int mousebuttons(Console& console) { return call(console, 0x0003).bx & 0x07; }

MouseState mousestate(Console& console) {
  const Registers r = call(console, 0x0003);
  MouseState state;
  state.row = r.dx / 8;
  state.column = r.cx / 8;
  state.buttons = r.bx & 0x07;
  // BH holds the wheel's notches as a signed byte (negative is up).
  const int notches = Registers::hi(r.bx);
  // A byte from 0x80 up stands for a negative count: 0xFF becomes 255 - 256 = -1, one notch up.
  state.wheel = notches >= 0x80 ? notches - 0x100 : notches;
  return state;
}

// The cast keeps upward movement negative: 0xFFF8 in DX is -8, not 65528.
int mousemotion(Console& console) { return static_cast<int16_t>(call(console, 0x000B).dx); }

int mouse_presses(Console& console, int button, int& row, int& col) {
  return button_count(console, 0x0005, button, row, col);
}

int mouse_releases(Console& console, int button, int& row, int& col) {
  return button_count(console, 0x0006, button, row, col);
}

void mousethreshold(Console& console, int threshold) { call(console, 0x0013, 0, threshold); }

}  // namespace qm
