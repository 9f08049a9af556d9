#include "console/interrupts.h"

#include <algorithm>

#include "console/console.h"
#include "values/dates.h"

namespace qm {

namespace {

void dos_date(Console& c, Registers& r) {
  switch (r.ah()) {
    case 0x2A: {  // get date: CX year, DH month, DL day, AL weekday (0 Sunday)
      const LocalTime t = c.platform.now();
      r.cx = static_cast<uint16_t>(t.year);
      r.dx = Registers::pair(static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day));
      r.setal(static_cast<uint8_t>(weekday(pack_date(t.year, t.month, t.day)) - 1));
      break;
    }
    case 0x2B: {  // set date: AL 0 accepted, 0xFF refused
      const int year = r.cx, month = Registers::hi(r.dx), day = Registers::lo(r.dx);
      bool ok = year >= 1980 && year <= 2099 && build_date(month, day, year) != 0;
      if (ok) {
        c.clock_answer = c.platform.set_date(year, month, day);
        ok = c.clock_answer == ClockSet::Done;
      }
      r.setal(ok ? 0x00 : 0xFF);
      break;
    }
    case 0x2C: {  // get time: CH hours, CL minutes, DH seconds, DL hundredths
      const LocalTime t = c.platform.now();
      r.cx = Registers::pair(static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute));
      r.dx = Registers::pair(static_cast<uint8_t>(t.second), static_cast<uint8_t>(t.hundredths));
      break;
    }
    case 0x2D: {  // set time
      const int h = Registers::hi(r.cx), m = Registers::lo(r.cx);
      const int s = Registers::hi(r.dx), hs = Registers::lo(r.dx);
      bool ok = h <= 23 && m <= 59 && s <= 59 && hs <= 99;
      if (ok) {
        c.clock_answer = c.platform.set_time(h, m, s);
        ok = c.clock_answer == ClockSet::Done;
      }
      r.setal(ok ? 0x00 : 0xFF);
      break;
    }
    default: break;
  }
}

uint16_t units(int v) { return static_cast<uint16_t>(v); }
int signed_units(uint16_t v) { return static_cast<int16_t>(v); }

// Functions 5 and 6: the count for button BX (read and cleared) in BX, the
// cell of the last in CX and DX, the buttons held in AX.
void button_counts(MouseDriver& m, Registers& r, int* counts, const int* rows, const int* columns) {
  if (r.bx < MouseDriver::kButtons) {
    const int b = r.bx;
    r.bx = static_cast<uint16_t>(counts[b]);
    r.cx = units(columns[b] * 8);
    r.dx = units(rows[b] * 8);
    counts[b] = 0;
  } else {
    r.bx = 0;
  }
  r.ax = static_cast<uint16_t>(m.buttons);
}

void mouse(Console& c, Registers& r) {
  MouseDriver& m = c.mouse;
  switch (r.ax) {
    case 0x0000:  // reset: AX 0xFFFF and BX buttons when a driver is there
      c.platform.track_mouse(false);
      if (c.platform.mouse_present()) {
        m.reset();
        r.ax = 0xFFFF;
        r.bx = 3;
      } else {
        r.ax = 0;
      }
      break;
    case 0x0001:  // the pointer shown: its reports are wanted
      m.visible = true;
      c.platform.track_mouse(true);
      break;
    case 0x0002:  // hidden: reports stop, and with them what the buttons do
      m.visible = false;
      c.platform.track_mouse(false);
      m.reports_off();
      break;
    case 0x0003:  // position and buttons; BH the wheel's notches since the last
                  // call (signed, positive towards the user), which reading clears
      r.bx = Registers::pair(static_cast<uint8_t>(std::clamp(m.wheel, -128, 127)),
                             static_cast<uint8_t>(m.buttons));
      m.wheel = 0;
      r.cx = units(m.x);
      r.dx = units(m.y);
      break;
    case 0x0004:
      m.x = signed_units(r.cx);
      m.y = signed_units(r.dx);
      m.clamp();
      break;
    case 0x0005:  // presses of button BX (0 left, 1 right, 2 middle) since the
                  // last call, and where the last was
      button_counts(m, r, m.presses, m.press_row, m.press_column);
      break;
    case 0x0006:  // releases of button BX since the last call, and where the last was
      button_counts(m, r, m.releases, m.release_row, m.release_column);
      break;
    case 0x0007:
      m.minimum_x = std::min(signed_units(r.cx), signed_units(r.dx));
      m.maximum_x = std::max(signed_units(r.cx), signed_units(r.dx));
      m.clamp();
      break;
    case 0x0008:
      m.minimum_y = std::min(signed_units(r.cx), signed_units(r.dx));
      m.maximum_y = std::max(signed_units(r.cx), signed_units(r.dx));
      m.clamp();
      break;
    case 0x000B:  // motion counts since the last call; reading starts anew
      r.cx = 0;
      r.dx = units(m.motion);
      m.motion = 0;
      break;
    case 0x0013: m.threshold = r.dx; break;
    default: break;
  }
}

}  // namespace

void software_interrupt(Console& console, int number, Registers& regs) {
  if (number == 0x21) {
    dos_date(console, regs);
  } else if (number == 0x33) {
    // Let waiting pointer events reach the driver first.
    console.take_events();
    mouse(console, regs);
  }
}

}  // namespace qm
