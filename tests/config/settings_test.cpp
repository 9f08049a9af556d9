/*
 * Checks the settings record as the defaults leave it and the colour pairs built from it. Two
 * tests read a configuration file that does not exist, once for each kind of display, and share
 * the checks of values that do not depend on colour. The other two call set_defaults directly.
 * Order matters there: set_defaults resets the colours, and derive_colours then joins them into
 * foreground/background pairs.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "console/console.h"
#include "platform/headless/headless_platform.h"

namespace {

// The record after reading a configuration file that does not exist.
qm::Settings without_file(bool colour, int& linesread) {
  qm::HeadlessPlatform p;  // its in-memory files hold none
  p.colour = colour;
  qm::Console c(p);
  qm::Settings st;
  // Both leftovers must go: expect_common wants no mouse and an empty top bar text, so a read that
  // kept old values would fail there.
  st.usemouse = true;  // left over from an earlier cycle
  st.topbartext = "old";
  qm::read_config_file(c, st, linesread, "config.mnu");
  return st;
}

void expect_common(const qm::Settings& st) {
  EXPECT_EQ(st.savescreentime, 300);
  EXPECT_FALSE(st.usedosvideo);
  EXPECT_FALSE(st.exitclear);
  EXPECT_FALSE(st.forcedate);
  EXPECT_FALSE(st.usemouse);
  EXPECT_EQ(st.mousespeed2, 1);
  EXPECT_EQ(st.mousespeed, 64);
  EXPECT_EQ(st.screentextchar, "\xB0");
  EXPECT_EQ(st.editpassword, "");
  EXPECT_EQ(st.exitpassword, "");
  EXPECT_EQ(st.topbartext, "");
  EXPECT_EQ(st.autotempbat, "mnutemp.bat");
  EXPECT_EQ(st.autobatname, "qmoor.bat");
  EXPECT_EQ(st.editor, "edlin.com");
  EXPECT_TRUE(st.autoreturn);
  EXPECT_EQ(st.frametype, "single");
}

TEST(ConfigDefaults, ColourDisplayWithoutFile) {
  // The 7 is only a marker: still finding it after the read shows that a missing file leaves the
  // caller's count alone.
  int linesread = 7;
  const qm::Settings st = without_file(true, linesread);
  EXPECT_EQ(linesread, 7);
  expect_common(st);
  EXPECT_EQ(st.menubarforecolor, "lbl");
  EXPECT_EQ(st.menubarbackcolor, "w");
  EXPECT_EQ(st.screenforecolor, "lgy");
  EXPECT_EQ(st.screenbackcolor, "b");
  EXPECT_EQ(st.menuforecolor, "gr+");
  EXPECT_EQ(st.menubackcolor, "bg");
  EXPECT_EQ(st.boxframecolor, "lm");
  EXPECT_EQ(st.boxbackcolor, "bg");
  EXPECT_EQ(st.bordercolor, "bg");
  EXPECT_EQ(st.menubarcolor, "lbl/w");
  EXPECT_EQ(st.screencolor, "lgy/b");
  EXPECT_EQ(st.menucolor, "gr+/bg");
  EXPECT_EQ(st.boxcolor, "lm/bg");
  EXPECT_EQ(st.topbarcolor, "n/bg");
  EXPECT_EQ(st.bottombarcolor, "n/bg");
}

TEST(ConfigDefaults, MonochromeDisplayWithoutFile) {
  int linesread = 0;
  const qm::Settings st = without_file(false, linesread);
  expect_common(st);
  EXPECT_EQ(st.menubarforecolor, "n");
  EXPECT_EQ(st.menubarbackcolor, "w");
  EXPECT_EQ(st.screenforecolor, "w");
  EXPECT_EQ(st.screenbackcolor, "n");
  EXPECT_EQ(st.menuforecolor, "w");
  EXPECT_EQ(st.menubackcolor, "n");
  EXPECT_EQ(st.boxframecolor, "w");
  EXPECT_EQ(st.boxbackcolor, "n");
  EXPECT_EQ(st.bordercolor, "w");
  EXPECT_EQ(st.menubarcolor, "n/w");
  EXPECT_EQ(st.screencolor, "w/n");
  EXPECT_EQ(st.menucolor, "w/n");
  EXPECT_EQ(st.boxcolor, "w/n");
  EXPECT_EQ(st.topbarcolor, "n/w");
  EXPECT_EQ(st.bottombarcolor, "n/w");
}

TEST(ConfigDefaults, SetDefaultsMakesOnlyTheMenuBarColour) {
  qm::Settings st;
  // A stale pair, to show that set_defaults empties this field itself and does not leave it for
  // derive_colours to overwrite.
  st.screencolor = "x/x";
  qm::set_defaults(st, true);
  EXPECT_EQ(st.menubarcolor, "lbl/w");
  EXPECT_EQ(st.topbarcolor, "bg") << "a plain code until the colours are derived";
  EXPECT_EQ(st.screencolor, "");
}

TEST(ConfigDefaults, BarRule) {
  // The code becomes the background, and the whole code picks the foreground: "gr" gets "w+" but
  // "gr+" gets "n". An empty code still gets its foreground and slash, "n/".
  const std::pair<const char*, const char*> cases[] = {
      {"b", "w+/b"},    {"g", "w+/g"},  {"gr", "w+/gr"}, {"n", "w+/n"},
      {"rb", "w+/rb"},  {"r", "w+/r"},  {"bg", "n/bg"},  {"w+", "n/w+"},
      {"gr+", "n/gr+"}, {"lr", "n/lr"}, {"", "n/"},
  };
  for (const auto& [code, setting] : cases) {
    // Each case needs a fresh record, since derive_colours replaces the codes with pairs. The code
    // goes in after set_defaults, which would overwrite it.
    qm::Settings st;
    qm::set_defaults(st, true);
    st.topbarcolor = code;
    st.bottombarcolor = code;
    st.bordercolor = code;
    qm::derive_colours(st);
    EXPECT_EQ(st.topbarcolor, setting) << code;
    EXPECT_EQ(st.bottombarcolor, setting) << code;
    EXPECT_EQ(st.bordercolor, code) << "the border stays a plain code";
  }
}

}  // namespace
