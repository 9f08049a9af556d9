#include "config/colours.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigColours, NamesGiveCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"blue", "b"},
      {"cyan", "bg"},
      {"green", "g"},
      {"brown", "gr"},
      {"yellow", "gr+"},
      {"black", "n"},
      {"magenta", "rb"},
      {"red", "r"},
      {"white", "w+"},
      {"light_grey", "lgy"},
      {"dark_grey", "dgy"},
      {"light_blue", "lbl"},
      {"light_green", "lgr"},
      {"light_cyan", "lcy"},
      {"light_red", "lr"},
      {"light_magenta", "lm"},
      // Case, blanks and tabs do not matter.
      {"LIGHT_GREY", "lgy"},
      {" Blue\t", "b"},
      {"light _ red", "lr"},
      // Codes, near misses and nothing are not names.
      {"w+", ""},
      {"lgy", ""},
      {"b", ""},
      {"light grey", ""},
      {"lightgrey", ""},
      {"purple", ""},
      {"", ""},
      {"blue,red", ""},
      {"blue\xB0", ""},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(qm::colour_code(name), code) << name;
}

TEST(ConfigColours, DarkCodesForTheBarRule) {
  for (const char* c : {"b", "g", "gr", "n", "rb", "r"}) EXPECT_TRUE(qm::dark_code(c)) << c;
  for (const char* c :
       {"bg", "gr+", "w", "w+", "lgy", "dgy", "lbl", "lgr", "lcy", "lr", "lm", "", "B", "x"})
    EXPECT_FALSE(qm::dark_code(c)) << c;
}

TEST(ConfigColours, ColourSettingsGiveAttributes) {
  const std::pair<const char*, unsigned> cases[] = {
      {"lgy/b", 0x17},
      {"LGY / B", 0x17},
      {" l G y\t/\tb ", 0x17},
      {"lgy/b,w/n", 0x17},
      {"gr+/bg", 0x3E},
      {"lm/bg", 0x3D},
      {"lbl/w", 0x79},
      {"n/bg", 0x30},
      {"w/n", 0x0F},
      {"w+/n", 0x0F},
      {"n/w", 0x70},
      {"n/w+", 0x70},
      {"gr+/gr+", 0x6E},
      {"dgy/r", 0x48},
      {"lcy/rb", 0x5B},
      {"lr/g", 0x2C},
      {"lgr/n", 0x0A},
      // No "/" (also when the comma cuts it away) is yellow on blue.
      {"w", 0x1E},
      {"", 0x1E},
      {"w,n/b", 0x1E},
      // Codes without a number in their column count as black; a light
      // background is its dark form.
      {"/b", 0x10},
      {"purple/b", 0x10},
      {"lgy/", 0x07},
      {"lgy/b/x", 0x07},
      {"n/lgy", 0x70},
      {"w/dgy", 0x0F},
      {"lr/lbl", 0x1C},
      {"w/lm", 0x5F},
  };
  for (const auto& [setting, attribute] : cases)
    EXPECT_EQ(qm::colour_attribute(setting), attribute) << setting;
}

}  // namespace
