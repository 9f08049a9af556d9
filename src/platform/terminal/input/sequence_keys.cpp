#include "platform/terminal/input/sequence_keys.h"

#include "console/console.h"

namespace qm {

namespace {

constexpr uint16_t scan(int code) { return static_cast<uint16_t>(0x8000 | code); }

// Keys without a character: their scan codes plain, with Ctrl, with Alt.
struct NavigationKey {
  uint8_t plain, ctrl, alt;
};
constexpr NavigationKey kUp{0x48, 0x8D, 0x98}, kDown{0x50, 0x91, 0xA0}, kRight{0x4D, 0x74, 0x9D},
    kLeft{0x4B, 0x73, 0x9B}, kHome{0x47, 0x77, 0x97}, kEnd{0x4F, 0x75, 0x9F},
    kPgUp{0x49, 0x84, 0x99}, kPgDn{0x51, 0x76, 0xA1}, kIns{0x52, 0x92, 0xA2},
    kDel{0x53, 0x93, 0xA3};

// What a sequence names: a key without a character, a function key
// (F1 to F12), or a key code that no modifier changes.
struct Named {
  const NavigationKey* navigation = nullptr;
  int function = 0;
  uint16_t code = 0;
};
constexpr Named navigation(const NavigationKey& k) { return {&k, 0, 0}; }
constexpr Named function(int n) { return {nullptr, n, 0}; }
constexpr Named fixed(uint16_t code) { return {nullptr, 0, code}; }

// A final byte and its key; `modifiers` is the modifier parameter the form
// itself implies, 0 where the sequence's own parameter carries it.
struct Final {
  char final;
  Named key;
  int modifiers = 0;
};

// ESC [ n ~ (VT220, xterm) by its number.
struct Numbered {
  int number;
  Named key;
};
constexpr Numbered kNumbered[] = {
    {1, navigation(kHome)}, {2, navigation(kIns)},  {3, navigation(kDel)},  {4, navigation(kEnd)},
    {5, navigation(kPgUp)}, {6, navigation(kPgDn)}, {7, navigation(kHome)}, {8, navigation(kEnd)},
    {11, function(1)},      {12, function(2)},      {13, function(3)},      {14, function(4)},
    {15, function(5)},      {17, function(6)},      {18, function(7)},      {19, function(8)},
    {20, function(9)},      {21, function(10)},     {23, function(11)},     {24, function(12)},
};

// The finals of the numbered forms: rxvt's ^ is Ctrl, @ Ctrl-Shift, $ Shift.
constexpr Final kNumberedFinals[] = {{'~', {}, 0}, {'^', {}, 5}, {'@', {}, 6}, {'$', {}, 2}};

// Final letters that mean the same after ESC [ and ESC O.
constexpr Final kLetters[] = {
    {'A', navigation(kUp)},   {'B', navigation(kDown)}, {'C', navigation(kRight)},
    {'D', navigation(kLeft)}, {'H', navigation(kHome)}, {'F', navigation(kEnd)},
    {'P', function(1)},       {'Q', function(2)},       {'R', function(3)},
    {'S', function(4)},
};

// After ESC [ only: Shift-Tab, rxvt's Shift-arrows.
constexpr Final kCsiOnly[] = {
    {'Z', fixed(scan(0x0F))},     {'a', navigation(kUp), 2},   {'b', navigation(kDown), 2},
    {'c', navigation(kRight), 2}, {'d', navigation(kLeft), 2},
};

// After ESC O only: rxvt's Ctrl-arrows, the keypad in application mode.
constexpr Final kSs3Only[] = {
    {'a', navigation(kUp), 5},   {'b', navigation(kDown), 5}, {'c', navigation(kRight), 5},
    {'d', navigation(kLeft), 5}, {'M', fixed(key::kEnter)},   {'X', fixed('=')},
    {'j', fixed('*')},           {'k', fixed('+')},           {'l', fixed(',')},
    {'m', fixed('-')},           {'n', fixed('.')},           {'o', fixed('/')},
    {'p', fixed('0')},           {'q', fixed('1')},           {'r', fixed('2')},
    {'s', fixed('3')},           {'t', fixed('4')},           {'u', fixed('5')},
    {'v', fixed('6')},           {'w', fixed('7')},           {'x', fixed('8')},
    {'y', fixed('9')},
};

// ESC [ [ A to E: the Linux console's F1 to F5.
constexpr Final kLinuxFunctions[] = {
    {'A', function(1)}, {'B', function(2)}, {'C', function(3)},
    {'D', function(4)}, {'E', function(5)},
};

// Control bytes with a key of their own. Line feed (Ctrl-J) is Enter: keys
// typed ahead while the terminal was in cooked mode have their Enter
// turned into it.
struct ByteKey {
  unsigned char byte;
  uint16_t code;
};
constexpr ByteKey kControlBytes[] = {
    {0x7F, key::kBackspace},
    {0x08, key::kBackspace},
    {0x0A, key::kEnter},
    {0x00, scan(0x03)},  // Ctrl-@
};

template <class Table>
const Final* find_final(const Table& table, char final) {
  for (const Final& f : table)
    if (f.final == final) return &f;
  return nullptr;
}

// F1 to F12; Shift alone gives the Shift-F codes.
uint16_t function_key(int n, int modifier_parameter) {
  const int m = modifier_parameter > 1 ? modifier_parameter - 1 : 0;
  const bool low = n <= 10;
  const int base = (m & 4)   ? (low ? 0x5D : 0x89 - 11)
                   : (m & 2) ? (low ? 0x67 : 0x8B - 11)
                   : (m & 1) ? (low ? 0x53 : 0x87 - 11)
                             : (low ? 0x3A : 0x85 - 11);
  return scan(base + n);
}

// The code of a named key with its modifiers; Shift alone leaves a key
// without a character as it is.
uint16_t code_of(const Named& k, int modifier_parameter) {
  if (k.function != 0) return function_key(k.function, modifier_parameter);
  if (k.navigation == nullptr) return k.code;
  const int m = modifier_parameter > 1 ? modifier_parameter - 1 : 0;
  const NavigationKey& n = *k.navigation;
  return scan((m & 4) ? n.ctrl : (m & 2) ? n.alt : n.plain);
}

uint16_t final_key(const Final* f, int modifier_parameter) {
  if (f == nullptr) return 0;
  return code_of(f->key, f->modifiers != 0 ? f->modifiers : modifier_parameter);
}

}  // namespace

uint16_t numbered_key(int number, char final, int modifier_parameter) {
  const Final* form = find_final(kNumberedFinals, final);
  if (form == nullptr) return 0;
  for (const Numbered& n : kNumbered)
    if (n.number == number)
      return code_of(n.key, form->modifiers != 0 ? form->modifiers : modifier_parameter);
  return 0;
}

uint16_t csi_key(char final, int modifier_parameter) {
  const Final* f = find_final(kLetters, final);
  return final_key(f != nullptr ? f : find_final(kCsiOnly, final), modifier_parameter);
}

uint16_t ss3_key(char final, int modifier_parameter) {
  const Final* f = find_final(kLetters, final);
  return final_key(f != nullptr ? f : find_final(kSs3Only, final), modifier_parameter);
}

uint16_t linux_function_key(char final) { return final_key(find_final(kLinuxFunctions, final), 1); }

uint16_t byte_key(unsigned char byte) {
  for (const ByteKey& k : kControlBytes)
    if (k.byte == byte) return k.code;
  return byte;
}

}  // namespace qm
