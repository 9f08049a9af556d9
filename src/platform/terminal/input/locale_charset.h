// Whether the user's locale uses UTF-8, decided from the environment as
// the C library names its character-type locale, without loading it.
#pragma once

namespace qm {

// The first non-empty of LC_ALL, LC_CTYPE and LANG names the locale
// (language[_territory][.codeset][@modifier]); UTF-8 when its codeset,
// compared without case and punctuation, is utf8. Null stands for unset.
bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// The same from this process's environment.
bool utf8_locale();

}  // namespace qm
