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

}  // namespace

int mousereset(Console& console) { return call(console, 0x0000).ax != 0 ? 1 : 0; }

void mousehide(Console& console) { call(console, 0x0002); }

void mousewindow(Console& console, int top, int bottom, int left, int right) {
  call(console, 0x0001);
  call(console, 0x0008, top * 8, bottom * 8);
  call(console, 0x0007, left * 8, right * 8);
}

void mousemoveto(Console& console, int row, int col) { call(console, 0x0004, col * 8, row * 8); }

int mouserow(Console& console) { return call(console, 0x0003).dx / 8; }

int mousebuttons(Console& console) { return call(console, 0x0003).bx; }

int mousemotion(Console& console) { return static_cast<int16_t>(call(console, 0x000B).dx); }

int mouse_presses(Console& console, int button, int& row, int& col) {
  Registers r;
  r.ax = 0x0005;
  r.bx = static_cast<uint16_t>(button);
  software_interrupt(console, 0x33, r);
  row = static_cast<int16_t>(r.dx) / 8;
  col = static_cast<int16_t>(r.cx) / 8;
  return r.bx;
}

void mousethreshold(Console& console, int threshold) { call(console, 0x0013, 0, threshold); }

}  // namespace qm
