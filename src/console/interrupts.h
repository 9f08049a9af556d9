// The software-interrupt service: exactly the calls the system makes, over
// the platform, with DOS's own answers. Interrupt 0x21 functions 2Ah to 2Dh
// (date and time) and interrupt 0x33 functions 0, 1, 2, 3, 4, 7, 8, 0Bh and
// 13h (the mouse driver).
#pragma once

#include <cstdint>

namespace qm {

class Console;

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax & 0xFF); }
  void setah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void setal(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  static uint8_t hi(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
  static uint8_t lo(uint16_t r) { return static_cast<uint8_t>(r & 0xFF); }
  static uint16_t pair(uint8_t h, uint8_t l) { return static_cast<uint16_t>((h << 8) | l); }
};

// Issues interrupt `number` with the registers, which come back changed as
// the call answers. Calls the system does not make leave them as they are.
void software_interrupt(Console& console, int number, Registers& regs);

}  // namespace qm
