#include "platform/terminal/input/locale_charset.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* lc_all;
  const char* lc_ctype;
  const char* lang;
  bool utf8;
};

TEST(LocaleCharset, FirstNonEmptyOfLcAllLcCtypeLangDecides) {
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},  // nothing set: the C locale
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_GB.UTF-8", true},
      {nullptr, nullptr, "de_DE.utf8", true},
      {nullptr, nullptr, "nl_NL.Utf-8", true},
      {nullptr, nullptr, "sr_RS.UTF-8@latin", true},  // a modifier after the codeset
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, "en_US", false},  // no codeset: the locale's own, not UTF-8
      {nullptr, nullptr, "de_DE.ISO-8859-1", false},
      {nullptr, nullptr, "de_DE@euro", false},
      {nullptr, nullptr, "en_US.UTF-16", false},
      {nullptr, nullptr, "en_US.utf", false},
      {nullptr, nullptr, "xx@mod.utf8", false},  // the dot inside the modifier
      {nullptr, "C.UTF-8", "C", true},           // LC_CTYPE before LANG
      {nullptr, "C", "C.UTF-8", false},
      {"C", "C.UTF-8", "C.UTF-8", false},  // LC_ALL before both
      {"en_US.UTF-8", "C", "C", true},
      {"", "", "C.UTF-8", true},  // empty counts as unset
      {"", "POSIX", "C.UTF-8", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qm::utf8_locale(c.lc_all, c.lc_ctype, c.lang), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

}  // namespace
