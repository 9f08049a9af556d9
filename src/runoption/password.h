// The password prompt: a small box in the middle of the screen with a field
// in which every character typed shows as "*".
#pragma once

#include <string>
#include <string_view>

namespace qm {

class Console;

// An entry as typed, in two forms: in code page 437, and in UTF-8. A
// character the code page lacks is in its UTF-8 bytes in both.
struct PasswordEntry {
  std::string text;
  std::string utf8;
};

// Reads an entry of at most `maximum_length` characters, each folded to lower
// case (capitals with `uppercase`). Returns at Enter or when the entry is
// full; the screen is put back. With `tones` every accepted or erased
// character clicks.
void getpassword(Console& console, PasswordEntry& entry, bool uppercase, int maximum_length,
                 bool tones);
// The same, giving the entry's code page 437 form.
void getpassword(Console& console, std::string& entry, bool uppercase, int maximum_length,
                 bool tones);

// The prompt as every password of the menus asks it: at most ten
// characters, folded to lower case, each one clicking.
PasswordEntry ask_password(Console& console);

// The refusal after a wrong password: "Access Denied!" with the alarm until
// a key.
void accessdenied(Console& console);

// A password as the callers compare it: lower case, every blank and tab
// removed.
std::string fold_password(std::string_view text);

// The typed entry as it is written in the file its password comes from: in
// UTF-8 when that file was read as UTF-8, else in code page 437.
std::string entry_in_file(const PasswordEntry& entry, bool utf8_file);

}  // namespace qm
