#include "platform/terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "console/console.h"

namespace {

using qm::InputEvent;
using qm::KeyDecoder;

// Every key the bytes decode to, the escape delay passing at the end.
std::vector<uint16_t> keys_of(const std::string& bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  d.feed(bytes);
  std::vector<uint16_t> keys;
  for (int round = 0; round < 2; ++round) {
    for (InputEvent e = d.next(); e.kind != InputEvent::None; e = d.next())
      if (e.kind == InputEvent::Key) keys.push_back(e.key);
    d.expire();
  }
  EXPECT_FALSE(d.waiting()) << "bytes left over";
  return keys;
}

struct Case {
  const char* bytes;
  std::vector<uint16_t> keys;
};

TEST(TerminalKeyDecode, SequencesOfTheTerminalFamilies) {
  namespace k = qm::key;
  const Case cases[] = {
      // Function keys: xterm SS3, VT220 tilde, Linux console, with modifiers.
      {"\033OP\033OQ\033OR\033OS", {k::kF1, k::kF2, k::kF3, k::kF4}},
      {"\033[11~\033[12~\033[13~\033[14~", {k::kF1, k::kF2, k::kF3, k::kF4}},
      {"\033[[A\033[[D", {k::kF1, k::kF4}},
      {"\033[15~\033[21~\033[24~", {0x803F, 0x8044, 0x8086}},
      {"\033[1;2P\033[1;5Q\033[1;3R", {0x8054, 0x805F, 0x806A}},
      // Arrows in normal and application mode.
      {"\033[A\033[B\033[C\033[D", {k::kUp, k::kDown, k::kRight, k::kLeft}},
      {"\033OA\033OB\033OC\033OD", {k::kUp, k::kDown, k::kRight, k::kLeft}},
      // Ctrl-arrows: xterm, SS3 with modifier, rxvt.
      {"\033[1;5D\033[1;5C", {k::kCtrlLeft, k::kCtrlRight}},
      {"\033O5D\033Oc", {k::kCtrlLeft, k::kCtrlRight}},
      {"\033[1;2D", {k::kLeft}},  // Shift alone: the plain key
      // Home and End in their many forms.
      {"\033[H\033OH\033[1~\033[7~", {k::kHome, k::kHome, k::kHome, k::kHome}},
      {"\033[F\033OF\033[4~\033[8~", {k::kEnd, k::kEnd, k::kEnd, k::kEnd}},
      // Page keys, with Ctrl in xterm and rxvt form.
      {"\033[5~\033[6~", {k::kPgUp, k::kPgDn}},
      {"\033[5;5~\033[6;5~", {k::kCtrlPgUp, k::kCtrlPgDn}},
      {"\033[5^\033[6^", {k::kCtrlPgUp, k::kCtrlPgDn}},
      {"\033[2~\033[3~\033[Z", {0x8052, 0x8053, 0x800F}},
      // Alt-letters, either case.
      {"\033b\033B\033q\033e", {k::kAltB, k::kAltB, k::kAltQ, k::kAltE}},
      // Plain keys.
      {"aZ 9~", {'a', 'Z', ' ', '9', '~'}},
      {"\r\t\x7f\x08\x03\x1c", {k::kEnter, k::kTab, k::kBackspace, k::kBackspace, 3, 0x1C}},
      // Line feed is Enter: Down and Enter typed ahead in cooked mode.
      {"\n\033[B\n", {k::kEnter, k::kDown, k::kEnter}},
      // Keypad in application mode.
      {"\033OM\033Op\033Ok", {k::kEnter, '0', '+'}},
      // Esc then something that is no sequence: both keys.
      {"\033\033[A", {k::kEsc, k::kUp}},
      {"\0331", {k::kEsc, '1'}},
      // Unknown and private sequences vanish; the keys around them stay.
      {"x\033[99~\033[?1;2cy", {'x', 'y'}},
      {"\033[I\033[O", {}},  // focus reports
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << "bytes: " << c.bytes + 1;
}

TEST(TerminalKeyDecode, LoneEscapeWaitsForTheDelay) {
  KeyDecoder d;
  d.feed("\033");
  EXPECT_EQ(d.next().kind, InputEvent::None);  // may still become a sequence
  EXPECT_TRUE(d.waiting());
  d.feed("[");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.feed("A");  // the rest came in time
  EXPECT_EQ(d.next().key, qm::key::kUp);

  d.feed("\033");
  d.expire();
  const InputEvent e = d.next();
  EXPECT_EQ(e.kind, InputEvent::Key);
  EXPECT_EQ(e.key, qm::key::kEsc);
  EXPECT_FALSE(d.waiting());
}

TEST(TerminalKeyDecode, SequencesCutOffByTheDelay) {
  // ESC O alone is Alt-O; ESC [ alone is Esc and '['; a longer fragment
  // is dropped rather than typed as characters.
  EXPECT_EQ(keys_of("\033O"), (std::vector<uint16_t>{qm::key::alt_letter('o')}));
  EXPECT_EQ(keys_of("\033["), (std::vector<uint16_t>{qm::key::kEsc, '['}));
  EXPECT_EQ(keys_of("\033[1;5"), (std::vector<uint16_t>{}));
  // Bytes arriving after the delay start afresh.
  KeyDecoder d;
  d.feed("\033[1;5");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.feed("D");
  EXPECT_EQ(d.next().key, qm::key::kCtrlLeft);
}

TEST(TerminalKeyDecode, CharactersBeyondAscii) {
  // UTF-8 and Latin-1 input become the code page's bytes; characters the
  // code page lacks become kUnicode; C1 controls and broken UTF-8 are dropped.
  const uint16_t u = qm::key::kUnicode;
  EXPECT_EQ(keys_of("\xC3\xA9\xC2\xA3\xE2\x82\xAC\xC3\xB1"),
            (std::vector<uint16_t>{0x82, 0x9C, u, 0xA4}));
  EXPECT_EQ(keys_of("\xE9\xA3\x85", false), (std::vector<uint16_t>{0x82, 0x9C}));
  EXPECT_EQ(keys_of("\xC2\x85x\xC3"), (std::vector<uint16_t>{'x'}));
  const std::pair<const char*, std::vector<uint16_t>> utf8[] = {
      {"gr\xC3\xBCne \xC3\x9C", {'g', 'r', 0x81, 'n', 'e', ' ', 0x9A}},        // ü Ü
      {"\xC3\x9F\xE2\x94\x80\xE2\x96\x92\xCE\xB1", {0xE1, 0xC4, 0xB1, 0xE0}},  // ß ─ ▒ α
      {"a\xF0\x9F\x98\x80"
       "b\xCE\xB2",
       {'a', u, 'b', u}},                    // characters the code page lacks
      {"\xE2\x86\x92\xE2\x98\xBA", {u, u}},  // ones it has only below 0x20
      {"\xC0\xAF\xE0\x80\xAF\xED\xA0\x80"
       "a",
       {'a'}},  // overlong, surrogate
      {"\xC3"
       "a\x80"
       "b",
       {'a', 'b'}},  // broken character, lone continuation
  };
  for (const auto& [bytes, keys] : utf8) EXPECT_EQ(keys_of(bytes), keys) << bytes;
  // A UTF-8 character split across reads waits for its rest.
  KeyDecoder d;
  d.feed("\xC3");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.feed("\xBC");
  EXPECT_EQ(d.next().key, 0x81);
}

// Keys with the characters they carry, the delay passing at the end; the
// same for the bytes cut in two at every point.
struct Typed {
  uint16_t key;
  char32_t character;
  bool operator==(const Typed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Typed& t) {
  return os << std::hex << t.key << "/" << static_cast<uint32_t>(t.character);
}

std::vector<Typed> typed_of(const std::string& bytes, bool utf8, std::size_t cut) {
  KeyDecoder d(utf8);
  std::vector<Typed> out;
  auto drain = [&] {
    for (InputEvent e = d.next(); e.kind != InputEvent::None; e = d.next())
      if (e.kind == InputEvent::Key) out.push_back({e.key, e.character});
  };
  d.feed(bytes.substr(0, cut));
  drain();
  d.feed(bytes.substr(cut));
  drain();
  d.expire();
  drain();
  EXPECT_FALSE(d.waiting()) << "bytes left over";
  return out;
}

TEST(TerminalKeyDecode, RepliesAreDroppedAndEightBitMetaLettersKept) {
  namespace k = qm::key;
  struct Reply {
    const char* name;
    std::string bytes;
    bool utf8;
    std::vector<Typed> keys;  // between 'x' and 'y'
  };
  const Reply cases[] = {
      // Late answers to programs run from the menus: never typed.
      {"DECRQSS answer", "\033P1+r6b75=1b5b41\033\\", true, {}},
      {"DECRPM, private", "\033[?2004;2$y", true, {}},
      {"DECRPM, ANSI", "\033[4;2$y", true, {}},
      {"OSC colour, ST", "\033]11;rgb:0000/0000/0000\033\\", true, {}},
      {"OSC colour, BEL", "\033]10;rgb:ffff/ffff/ffff\a", true, {}},
      {"OSC title in UTF-8", "\033]2;\xE2\x82\xAC\xC2\x9C\033\\", true, {}},
      {"APC", "\033_Gi=31;OK\033\\", true, {}},
      {"PM", "\033^privacy\033\\", true, {}},
      {"SOS", "\033Xstart of string\033\\", true, {}},
      {"device attributes", "\033[?64;1;2;6;22c\033[>41;390;0c\033[=0c", true, {}},
      {"DCS with 8-bit ST", "\033P1$r0m\x9c", false, {}},
      {"8-bit DCS",
       "\x90"
       "1+r6b75\x9c",
       false,
       {}},
      {"8-bit OSC, BEL",
       "\x9d"
       "11;rgb:0000/0000/0000\a",
       false,
       {}},
      {"8-bit APC, PM, SOS",
       "\x9f"
       "a\x9c\x9e"
       "b\x9c\x98"
       "c\x9c",
       false,
       {}},
      {"8-bit CSI report", "\x9b?2004;2$y\x9b>0;1c", false, {}},
      {"8-bit CSI key",
       "\x9b"
       "A",
       false,
       {{k::kUp, 0}}},
      {"a string cut short by a key", "\033]11;rgb\033[A", true, {{k::kUp, 0}}},
      {"stray ST", "\033\\", true, {}},
      // Keys that look like the start of one.
      {"rxvt Shift keys",
       "\033[2$\033[3$\033[5$\033[23$",
       true,
       {{0x8052, 0}, {0x8053, 0}, {k::kPgUp, 0}, {0x8087, 0}}},
      {"Alt-P then a key; ESC X begins a string, ended by the next ESC",
       "\033P\033[B\033X\033[B",
       true,
       {{k::alt_letter('p'), 0}, {k::kDown, 0}, {k::kDown, 0}}},
      // A UTF-8 xterm's eight-bit controls: C1 characters, and the raw
      // bytes 0x90 and 0x9B where no character begins.
      {"UTF-8 DCS, UTF-8 ST",
       "\xC2\x90"
       "1+r7171\xC2\x9C",
       true,
       {}},
      {"UTF-8 CSI report", "\xC2\x9B?2004;2$y", true, {}},
      {"UTF-8 CSI key",
       "\xC2\x9B"
       "A",
       true,
       {{k::kUp, 0}}},
      {"UTF-8 OSC, PM, APC, SOS",
       "\xC2\x9D"
       "11;rgb:0/0/0\a\xC2\x9E"
       "b\xC2\x9C\xC2\x9F"
       "c\xC2\x9C\xC2\x98"
       "d\xC2\x9C",
       true,
       {}},
      {"raw DCS and CSI in UTF-8",
       "\x90"
       "1+r7171\x9C\x9B?2004;2$y",
       true,
       {}},
      {"a character ending in 0x9C inside a string is no ST",
       "\033]2;\xC3\x9C"
       "ber\033\\",
       true,
       {}},
      {"a C1 control that begins nothing", "\xC2\x85\xC2\x9C", true, {}},
      // Eight-bit meta: Alt and a letter as the letter with its high bit set.
      {"Alt-C in UTF-8", "\xC3\xA3", true, {{k::kUnicode, 0xE3}}},
      {"Alt-A, Alt-Q in UTF-8", "\xC3\xA1\xC3\xB1", true, {{0xA0, 0xE1}, {0xA4, 0xF1}}},
      {"Alt-Shift-C in UTF-8", "\xC3\x83", true, {{k::kUnicode, 0xC3}}},
      {"Alt-C, Alt-B as bytes", "\xE3\xE2", false, {{k::kUnicode, 0xE3}, {0x83, 0xE2}}},
  };
  for (const Reply& c : cases) {
    const std::string bytes = "x" + c.bytes + "y";
    std::vector<Typed> want{{'x', 0}};
    want.insert(want.end(), c.keys.begin(), c.keys.end());
    want.push_back({'y', 0});
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
      EXPECT_EQ(typed_of(bytes, c.utf8, cut), want) << c.name << ", cut at " << cut;
  }
}

// A reply split by a pause after its introducer: the escape delay passes
// on the introducer (the platform waits a quiet second, kStringQuiet,
// before it expires a string), then the rest comes. OSC, APC, PM, SOS and
// every C1 form begin a string whatever the timing; ESC P alone is Alt-P,
// so a device control string split there is typed.
TEST(TerminalKeyDecode, RepliesSplitByAPauseAfterTheIntroducer) {
  namespace k = qm::key;
  struct Split {
    const char* name;
    std::string introducer, rest;
    bool utf8;
    std::vector<uint16_t> keys;  // between 'x' and 'y'
  };
  const std::string dcs_rest = "1+r6b75\033\\";
  const Split cases[] = {
      {"OSC", "\033]", "11;rgb:0000/0000/0000\033\\", true, {}},
      {"OSC ended by BEL", "\033]", "10;rgb:ffff/ffff/ffff\a", true, {}},
      {"APC", "\033_", "Gi=31;OK\033\\", true, {}},
      {"PM", "\033^", "privacy\033\\", true, {}},
      {"SOS", "\033X", "start of string\033\\", true, {}},
      {"UTF-8 OSC", "\xC2\x9D", "11;rgb:0/0/0\xC2\x9C", true, {}},
      {"UTF-8 DCS", "\xC2\x90", "1+r7171\xC2\x9C", true, {}},
      {"UTF-8 CSI", "\xC2\x9B", "?2004;2$y", true, {}},
      {"UTF-8 PM", "\xC2\x9E", "privacy\xC2\x9C", true, {}},
      {"UTF-8 APC", "\xC2\x9F", "Gi=31;OK\xC2\x9C", true, {}},
      {"raw DCS in UTF-8", "\x90", "1+r7171\x9C", true, {}},
      {"raw CSI in UTF-8", "\x9B", "?2004;2$y", true, {}},
      {"8-bit OSC", "\x9D", "11;rgb:0/0/0\x9C", false, {}},
      {"8-bit DCS", "\x90", "1$r0m\x9C", false, {}},
      {"DCS: Alt-P, then the rest typed",
       "\033P",
       dcs_rest,
       true,
       {k::alt_letter('p'), '1', '+', 'r', '6', 'b', '7', '5'}},
  };
  for (const Split& c : cases) {
    KeyDecoder d(c.utf8);
    std::vector<uint16_t> keys;
    auto drain = [&] {
      for (InputEvent e = d.next(); e.kind != InputEvent::None; e = d.next())
        if (e.kind == InputEvent::Key) keys.push_back(e.key);
    };
    d.feed("x" + c.introducer);
    drain();
    if (!d.waits_long()) d.expire();  // the escape delay, not the string's quiet spell
    drain();
    d.feed(c.rest + "y");
    drain();
    std::vector<uint16_t> want{'x'};
    want.insert(want.end(), c.keys.begin(), c.keys.end());
    want.push_back('y');
    EXPECT_EQ(keys, want) << c.name;
  }
}

// Alone, the introducers that begin a string whatever the timing type
// nothing: the string ends after its quiet spell, and the next key is a key.
TEST(TerminalKeyDecode, IntroducersAlone) {
  EXPECT_EQ(keys_of("\033P"), (std::vector<uint16_t>{qm::key::alt_letter('p')}));
  for (const char* intro : {"\033X", "\033]", "\033_", "\033^", "\xC2\x9D"}) {
    KeyDecoder d;
    d.feed(intro);
    EXPECT_EQ(d.next().kind, InputEvent::None) << intro + 1;
    EXPECT_TRUE(d.waits_long()) << intro + 1;
    d.expire();
    EXPECT_EQ(d.next().kind, InputEvent::None) << intro + 1;
    EXPECT_FALSE(d.waiting()) << intro + 1;
    d.feed("q");
    EXPECT_EQ(d.next().key, 'q') << intro + 1;
  }
}

TEST(TerminalKeyDecode, StringsCutAcrossReadsAndTheDelay) {
  // The rest of a string coming in time is skipped; an ESC ending a read
  // inside one may be the start of ST and is no Esc key, neither while it
  // waits nor when the delay passes.
  KeyDecoder d;
  d.feed("\033P1+r");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  EXPECT_TRUE(d.waiting());
  d.feed("6b75=1b5b41\033");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.feed("\\y");
  EXPECT_EQ(d.next().key, 'y');

  d.feed("\033]11;rgb:0000/0000/0000\033");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.expire();
  EXPECT_EQ(d.next().kind, InputEvent::None);
  EXPECT_FALSE(d.waiting());
  d.feed("\033[A");
  EXPECT_EQ(d.next().key, qm::key::kUp);

  // A quiet spell of the delay inside a string ends it: a terminator that
  // never comes does not eat the keys typed afterwards.
  d.feed("\033]11;rgb:00");
  EXPECT_EQ(d.next().kind, InputEvent::None);
  d.expire();
  EXPECT_EQ(d.next().kind, InputEvent::None);
  EXPECT_FALSE(d.waiting());
  d.feed("q");
  EXPECT_EQ(d.next().key, 'q');
}

TEST(TerminalKeyDecode, StringsOfAnyLengthHoldNothing) {
  for (const char* intro : {"\033P", "\033]", "\033_"}) {
    KeyDecoder d;
    d.feed(intro);
    const std::string chunk(256, 'z');
    std::size_t most = 0;
    for (int i = 0; i < 6400; ++i) {  // 1.6 MB
      d.feed(chunk);
      EXPECT_EQ(d.next().kind, InputEvent::None);
      most = std::max(most, d.held());
    }
    d.feed("\033\\x");
    EXPECT_EQ(d.next().key, 'x') << intro + 1;
    EXPECT_EQ(most, 0u) << intro + 1;
  }
}

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(TerminalKeyDecode, OverLongSequencesAreOneUnknownKey) {
  namespace k = qm::key;
  const std::string d16 = "0000000000000005", d17 = "0" + d16;
  struct Bound {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> keys;
  };
  const Bound cases[] = {
      {"ss3 16 digits", "\033O" + repeat("0", 15) + "1Ax", {k::kUp, 'x'}},
      // A modifier of garbage bits, but no overflow.
      {"ss3 10 digits", "\033O9999999999Ax", {0x808D, 'x'}},
      {"ss3 17 digits", "\033O" + repeat("9", 17) + "Ax", {'x'}},
      {"ss3 past 256 bytes", "\033O" + repeat("7", 300) + "Ax", {'x'}},
      {"ss3 digits broken off", "\033O12\033[Ax", {k::kUp, 'x'}},
      {"csi 16 digits", "\033[" + d16 + "~x", {k::kPgUp, 'x'}},
      {"csi 17 digits", "\033[" + d17 + "~x", {'x'}},
      {"csi 32 parameters", "\033[5" + repeat(";1", 31) + "~x", {k::kPgUp, 'x'}},
      {"csi 33 parameters", "\033[5" + repeat(";1", 32) + "~x", {'x'}},
      {"csi past 256 bytes", "\033[" + repeat("1;", 200) + "5~x", {'x'}},
      {"csi intermediates past 256", "\033[1" + repeat(" ", 300) + "Ax", {'x'}},
      {"long csi within the caps", "\033[5;1" + repeat(";" + d16, 10) + "~x", {k::kPgUp, 'x'}},
  };
  for (const Bound& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << c.name;
}

TEST(TerminalKeyDecode, MillionsOfDigitsStayBounded) {
  // Fed as a terminal read delivers them: the decoder holds at most one
  // sequence's worth of bytes and drops the whole run as one key.
  for (const char* intro : {"\033O", "\033["}) {
    KeyDecoder d;
    d.feed(intro);
    const std::string chunk(256, '4');
    std::size_t most = 0;
    for (int i = 0; i < 6400; ++i) {  // 1.6 MB
      d.feed(chunk);
      EXPECT_EQ(d.next().kind, InputEvent::None);
      most = std::max(most, d.held());
    }
    d.feed("Ax");
    EXPECT_EQ(d.next().key, 'x') << intro + 1;
    EXPECT_LE(most, KeyDecoder::kMaxSequence) << intro + 1;
  }
}

TEST(TerminalKeyDecode, SequencesSplitAcrossReadsStayWhole) {
  // Every split point of a stream gives the keys of the stream read whole.
  const std::string stream = "a\033[" + repeat("0000000000000001;", 10) + "5~\033[<0;10;5M" +
                             "\033[1;5D\033OP\xC3\xA9\033[[Bz";
  const std::vector<uint16_t> whole = keys_of(stream);
  ASSERT_EQ(whole.size(), 7u);
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    KeyDecoder d;
    std::vector<uint16_t> keys;
    auto drain = [&] {
      for (InputEvent e = d.next(); e.kind != InputEvent::None; e = d.next())
        if (e.kind == InputEvent::Key) keys.push_back(e.key);
    };
    d.feed(stream.substr(0, cut));
    drain();
    d.feed(stream.substr(cut));
    drain();
    EXPECT_EQ(keys, whole) << "cut at " << cut;
  }
}

TEST(TerminalKeyDecode, MouseReports) {
  KeyDecoder d;
  struct Step {
    const char* bytes;
    int row, col;
    unsigned buttons;
  };
  const Step steps[] = {
      {"\033[<35;10;5M", 4, 9, 0},            // motion, no button
      {"\033[<0;10;5M", 4, 9, 1},             // left press
      {"\033[<32;12;6M", 5, 11, 1},           // drag with left
      {"\033[<2;12;6M", 5, 11, 3},            // right press too
      {"\033[<0;12;6m", 5, 11, 2},            // left released
      {"\033[<1;1;1M", 0, 0, 6},              // middle press
      {"\033[<2;1;1m\033[<1;1;1m", 0, 0, 4},  // two releases: the first event
      {"", 0, 0, 0},                          // then the second
      {"\033[<0;200;90M", 89, 199, 1},        // the terminal cell, not yet mapped onto the screen
      {"\033[M #%", 4, 2, 1},                 // normal form: left press at 3,5
      {"\033[M##%", 4, 2, 0},                 // normal form: release
  };
  for (const Step& s : steps) {
    d.feed(s.bytes);
    const InputEvent e = d.next();
    ASSERT_EQ(e.kind, InputEvent::Mouse) << s.bytes + 1;
    EXPECT_EQ(e.row, s.row) << s.bytes + 1;
    EXPECT_EQ(e.col, s.col) << s.bytes + 1;
    EXPECT_EQ(e.buttons, s.buttons) << s.bytes + 1;
  }
  // A wheel notch away from the user, one towards, in both forms; the
  // sideways wheel is no event; keys after them come through.
  d.feed("\033[<64;3;3M\033[<65;3;4M\033[M`##\033[Ma##\033[<66;3;3M\033[<67;3;3Mq");
  for (const int notch : {-1, 1, -1, 1}) {
    const InputEvent e = d.next();
    ASSERT_EQ(e.kind, InputEvent::Mouse);
    EXPECT_EQ(e.wheel, notch);
    EXPECT_EQ(e.pressed, 0u);
  }
  EXPECT_EQ(d.next().key, 'q');
}

// Which buttons a report presses: a press report its button, in the same
// read as its release too; a drag or a release none.
TEST(TerminalKeyDecode, MouseReportsSayWhatTheyPress) {
  KeyDecoder d;
  d.feed("\033[<0;5;5M\033[<0;5;5m\033[M!%%\033[M#%%\033[<32;6;5M\033[<2;6;5M\033[<34;7;5M");
  const unsigned want[][2] = {{1, 1}, {0, 0}, {4, 4}, {0, 0}, {1, 0}, {3, 2}, {3, 0}};
  for (const auto& w : want) {
    const InputEvent e = d.next();
    ASSERT_EQ(e.kind, InputEvent::Mouse);
    EXPECT_EQ(e.buttons, w[0]);
    EXPECT_EQ(e.pressed, w[1]);
  }
  EXPECT_EQ(d.next().kind, InputEvent::None);
}

}  // namespace
