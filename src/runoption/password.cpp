#include "runoption/password.h"

#include <vector>

#include "console/console.h"
#include "text/text.h"
#include "text/utf8.h"
#include "widgets/dialogs.h"

namespace qm {

namespace {

constexpr int kTitleRow = 9;
constexpr int kFieldRow = 11;
constexpr uint8_t kFieldAttribute = 0x70;

// The field of `length` blanks at `col` of the field row.
void blank_field(Screen& s, int col, int length) {
  s.standard = kFieldAttribute;
  s.write_at(kFieldRow, col, std::string(static_cast<std::size_t>(length), ' '));
}

char fold_key(uint16_t code, bool uppercase) {
  const char c = static_cast<char>(code & 0xFF);
  if (uppercase) return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return lowercase_letter(c);
}

// One character taken into the entry, in both forms.
struct Typed {
  std::string text, utf8;
};

}  // namespace

void getpassword(Console& console, PasswordEntry& entry, bool uppercase, int maximum_length,
                 bool tones) {
  const FieldInput typing(console);
  Screen& s = console.screen;
  const int whole = s.save_region(kWholeScreen);
  const int row = s.cursor_row, column = s.cursor_column;

  // The box stands in the middle, a little to the left of centre.
  int x = 40 - maximum_length / 2;
  if (x > 3) x -= 2;
  const bool colour = console.colour_display();
  s.box(Rectangle{kTitleRow, x, 14, x + 4 + maximum_length}, kDoubleFrame, " ",
        colour ? 0x30 : 0x0F, colour ? 0x30 : 0x00, kShadowRight | kShadowBottom);
  s.standard = colour ? 0x4F : 0x70;
  s.write_at(kTitleRow, x + 2, "Password:");
  const int first = x + 2;
  blank_field(s, first, maximum_length);

  std::vector<Typed> typed;
  int count = 0;
  int col = first;
  while (count < maximum_length) {
    s.position(kFieldRow, col);  // the cursor where the next character goes
    const uint16_t code = console.wait_key();
    if (code == key::kEnter) break;
    s.standard = kFieldAttribute;
    const bool printable = (code >= 32 && code <= 126) || (code >= 0x80 && code <= 0xFF);
    if (code == key::kBackspace && count >= 1) {
      typed.pop_back();
      --count;
      --col;
      s.write_at(kFieldRow, col, " ");
      if (tones) console.tone(4000, 5);
    } else if (printable || (code == key::kUnicode && console.last_character() != 0)) {
      // Printable ASCII and the code page's characters above it (typed
      // UTF-8 arrives as those), so passwords beyond ASCII can be given;
      // a character the code page lacks is kept in its UTF-8 bytes.
      if (printable) {
        const std::string c(1, fold_key(code, uppercase));
        typed.push_back({c, cp437_to_utf8(c)});
      } else {
        std::string c;
        append_utf8(c, console.last_character());
        typed.push_back({c, c});
      }
      ++count;
      s.write_at(kFieldRow, col, "*");
      ++col;
      if (tones) console.tone(4000, 5);
    } else {
      if (code == key::kEsc) {
        typed.clear();
        count = 0;
        col = first;
        blank_field(s, first, maximum_length);
        console.tone(2000, 25);
      }
      console.tone(500, 25);
    }
  }

  entry = PasswordEntry{};
  for (const Typed& t : typed) {
    entry.text += t.text;
    entry.utf8 += t.utf8;
  }
  s.restore_region(whole);
  s.position(row, column);
  s.standard = kFieldAttribute;
  s.enhanced = kFieldAttribute;
}

void getpassword(Console& console, std::string& entry, bool uppercase, int maximum_length,
                 bool tones) {
  PasswordEntry typed;
  getpassword(console, typed, uppercase, maximum_length, tones);
  entry = typed.text;
}

std::string fold_password(std::string_view text) { return squeeze(text); }

PasswordEntry ask_password(Console& console) {
  PasswordEntry entry;
  getpassword(console, entry, false, 10, true);
  return entry;
}

void accessdenied(Console& console) { messagebox(console, "Access Denied!", kWarnWithAlarm); }

std::string entry_in_file(const PasswordEntry& entry, bool utf8_file) {
  return utf8_file ? entry.utf8 : entry.text;
}

}  // namespace qm
