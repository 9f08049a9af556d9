/*
 * Picks one locale name by precedence and scans its codeset in place, so the C library's own
 * locale setting is never touched.
 */
#include "platform/terminal/input/locale_charset.h"

#include <cstdlib>
#include <initializer_list>

namespace qm {

bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
  for (const char* v : {lc_all, lc_ctype, lang}) {
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  }
  if (name == nullptr) return false;  // the C locale: ASCII
  const char* p = name;
  while (*p != '\0' && *p != '.' && *p != '@') ++p;
  // A name without a codeset, such as "en_GB" or "C", counts as not UTF-8.
  if (*p != '.') return false;
  // "UTF-8", "utf8", "Utf-8" alike: letters and digits only, lower case.
  const char want[] = "utf8";
  int k = 0;
  for (++p; *p != '\0' && *p != '@'; ++p) {
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) continue;
    if (k >= 4 || want[k] != c) return false;
    ++k;
  }
  // A short codeset fails: "utf" leaves k at 3, while "UTF-8" skips its hyphen and reaches 4.
  return k == 4;
}

bool utf8_locale() {
  return utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace qm
