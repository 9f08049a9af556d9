// The terminfo capabilities the shell uses, declared once: each by its
// kind and its place among that kind, with the name the entry gives it.
// The terminal's are read into these places when its entry is loaded, and
// looked up by enumerator from then on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

enum class TerminalFlag : uint8_t { Am, Xenl, Bce, Msgr, Gn, Hc, Xon, Npc };

enum class TerminalNumber : uint8_t { Colors, Pairs, Ncv, Pb, Lines, Cols };

enum class TerminalString : uint8_t {
  // Attributes and colours.
  Sgr,
  Sgr0,
  Bold,
  Blink,
  Rev,
  Smul,
  Op,
  Setaf,
  Setab,
  Setf,
  Setb,
  // The line-drawing set.
  Smacs,
  Rmacs,
  Enacs,
  Acsc,
  // Clearing, margins, the cursor, the bell.
  Clear,
  El,
  Ed,
  Rmam,
  Smam,
  Civis,
  Cnorm,
  Cvvis,
  Bel,
  Flash,
  Ss,
  Se,
  // Moves, repeats, inserts and deletes.
  Cup,
  Cuf,
  Cub,
  Hpa,
  Ich,
  Dch,
  Cub1,
  Cr,
  Cud1,
  Rep,
  Sc,
  Rc,
  // Padding, the mouse and the modes the terminal says it has.
  Pad,
  Kmous,
  Smkx,
  Be,
};

inline constexpr std::size_t kTerminalFlags = 8, kTerminalNumbers = 6, kTerminalStrings = 43;

enum class CapabilityKind : uint8_t { Flag, Number, String };

struct DeclaredCapability {
  const char* name;  // as terminfo names it
  CapabilityKind kind;
  int index;  // the enumerator of its kind
};

inline constexpr DeclaredCapability flag(const char* name, TerminalFlag c) {
  return {name, CapabilityKind::Flag, static_cast<int>(c)};
}
inline constexpr DeclaredCapability number(const char* name, TerminalNumber c) {
  return {name, CapabilityKind::Number, static_cast<int>(c)};
}
inline constexpr DeclaredCapability text(const char* name, TerminalString c) {
  return {name, CapabilityKind::String, static_cast<int>(c)};
}

inline constexpr std::array<DeclaredCapability,
                            kTerminalFlags + kTerminalNumbers + kTerminalStrings>
    kShellCapabilities = {{
        flag("am", TerminalFlag::Am),
        flag("xenl", TerminalFlag::Xenl),
        flag("bce", TerminalFlag::Bce),
        flag("msgr", TerminalFlag::Msgr),
        flag("gn", TerminalFlag::Gn),
        flag("hc", TerminalFlag::Hc),
        flag("xon", TerminalFlag::Xon),
        flag("npc", TerminalFlag::Npc),
        number("colors", TerminalNumber::Colors),
        number("pairs", TerminalNumber::Pairs),
        number("ncv", TerminalNumber::Ncv),
        number("pb", TerminalNumber::Pb),
        number("lines", TerminalNumber::Lines),
        number("cols", TerminalNumber::Cols),
        text("sgr", TerminalString::Sgr),
        text("sgr0", TerminalString::Sgr0),
        text("bold", TerminalString::Bold),
        text("blink", TerminalString::Blink),
        text("rev", TerminalString::Rev),
        text("smul", TerminalString::Smul),
        text("op", TerminalString::Op),
        text("setaf", TerminalString::Setaf),
        text("setab", TerminalString::Setab),
        text("setf", TerminalString::Setf),
        text("setb", TerminalString::Setb),
        text("smacs", TerminalString::Smacs),
        text("rmacs", TerminalString::Rmacs),
        text("enacs", TerminalString::Enacs),
        text("acsc", TerminalString::Acsc),
        text("clear", TerminalString::Clear),
        text("el", TerminalString::El),
        text("ed", TerminalString::Ed),
        text("rmam", TerminalString::Rmam),
        text("smam", TerminalString::Smam),
        text("civis", TerminalString::Civis),
        text("cnorm", TerminalString::Cnorm),
        text("cvvis", TerminalString::Cvvis),
        text("bel", TerminalString::Bel),
        text("flash", TerminalString::Flash),
        text("Ss", TerminalString::Ss),
        text("Se", TerminalString::Se),
        text("cup", TerminalString::Cup),
        text("cuf", TerminalString::Cuf),
        text("cub", TerminalString::Cub),
        text("hpa", TerminalString::Hpa),
        text("ich", TerminalString::Ich),
        text("dch", TerminalString::Dch),
        text("cub1", TerminalString::Cub1),
        text("cr", TerminalString::Cr),
        text("cud1", TerminalString::Cud1),
        text("rep", TerminalString::Rep),
        text("sc", TerminalString::Sc),
        text("rc", TerminalString::Rc),
        text("pad", TerminalString::Pad),
        text("kmous", TerminalString::Kmous),
        text("smkx", TerminalString::Smkx),
        text("BE", TerminalString::Be),
    }};

// Each kind's places taken once each, in order, none left out.
constexpr bool declared_in_order() {
  int next[3] = {0, 0, 0};
  for (const DeclaredCapability& c : kShellCapabilities)
    if (c.index != next[static_cast<int>(c.kind)]++) return false;
  return next[0] == static_cast<int>(kTerminalFlags) &&
         next[1] == static_cast<int>(kTerminalNumbers) &&
         next[2] == static_cast<int>(kTerminalStrings);
}
static_assert(declared_in_order(), "a capability declared out of place");

}  // namespace qm
