// The password prompt: a small box in the middle of the screen with a field
// in which every character typed shows as "*".
#pragma once

#include <string>
#include <string_view>

namespace qm {

class Console;

// Reads an entry of at most `maxlength` characters, each folded to small
// letters (capitals with `uppercase`). Returns at Enter or when the entry is
// full; the screen is put back. With `tones` every accepted or erased
// character clicks.
void getpassword(Console& console, std::string& entry, bool uppercase, int maxlength, bool tones);

// The prompt as every password of the menus asks it: at most ten
// characters, folded to small letters, each one clicking.
std::string askpassword(Console& console);

// The refusal after a wrong password: "Access Denied!" with the alarm until
// a key.
void accessdenied(Console& console);

// A password as the callers compare it: small letters, every blank and tab
// removed.
std::string foldpassword(std::string_view text);

// The typed entry (code page 437) as it is written in the file its password
// comes from: in UTF-8 when that file was read as UTF-8.
std::string entryinfile(std::string_view entry, bool utf8file);

}  // namespace qm
