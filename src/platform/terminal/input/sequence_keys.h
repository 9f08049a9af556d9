// The keys the terminals' sequences name, kept as tables: the VT220 tilde
// forms (ESC [ n ~ and rxvt's ^ @ $), the final letters of ESC [ and ESC O,
// the keypad in application mode, the Linux console's F1 to F5 and the
// control bytes that are keys of their own. The decoder parses a sequence;
// these say which key it is. Modifiers come as xterm's parameter:
// 1 + Shift 1, Alt 2, Ctrl 4.
#pragma once

#include <cstdint>

namespace qm {

// ESC [ n final, the final one of ~ ^ @ $; 0 when it names no key.
uint16_t numbered_key(int number, char final, int modifier_parameter);

// ESC [ ... final, where the final byte alone names the key; 0 for none.
uint16_t csi_key(char final, int modifier_parameter);

// ESC O digits final; 0 for none.
uint16_t ss3_key(char final, int modifier_parameter);

// ESC [ [ final: the Linux console's F1 to F5; 0 for none.
uint16_t linux_function_key(char final);

// A byte below 0x80 as a key: a control byte with a key of its own
// (Backspace, Enter, Ctrl-@), else the byte itself.
uint16_t byte_key(unsigned char byte);

}  // namespace qm
