// The standard capability names of compiled terminfo entries, in the order
// the entries store them (term(5)): booleans, numbers, strings.
#include "platform/terminal/terminfo/capability_names.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qm {

namespace {

// Only for building the tables below, when compiling.
constexpr std::array<const char*, 44> boolean_names() {
  // The position in this list is the index into an entry's boolean bytes: "bw" is 0, "am" 1 and
  // "OTxr" 43. Inserting or reordering a name would make each later lookup read another
  // capability. A list too short leaves a null pointer at its end, which stops the compile when
  // the tables below read through it.
  return {
      "bw",   "am",   "xsb",   "xhp",  "xenl",  "eo",    "gn",   "hc",   "km",   "hs",   "in",
      "da",   "db",   "mir",   "msgr", "os",    "eslok", "xt",   "hz",   "ul",   "xon",  "nxon",
      "mc5i", "chts", "nrrmc", "npc",  "ndscr", "ccc",   "bce",  "hls",  "xhpa", "crxm", "daisy",
      "xvpa", "sam",  "cpix",  "lpix", "OTbs",  "OTns",  "OTnc", "OTMT", "OTNL", "OTpt", "OTxr",
  };
}

// Only for building the tables below, when compiling.
constexpr std::array<const char*, 39> number_names() {
  // Positions count stored numbers, not bytes. "colors" is at 13, so the entry reader finds it at
  // byte 26 of the numbers when they are two bytes wide and at byte 52 when they are four.
  return {
      "cols",  "it",     "lines",  "lm",     "xmc",   "pb",   "vt",    "wsl",   "nlab",  "lh",
      "lw",    "ma",     "wnum",   "colors", "pairs", "ncv",  "bufsz", "spinv", "spinh", "maddr",
      "mjump", "mcs",    "mls",    "npins",  "orc",   "orl",  "orhi",  "orvi",  "cps",   "widcs",
      "btns",  "bitwin", "bitype", "OTug",   "OTdC",  "OTdN", "OTdB",  "OTdT",  "OTkn",
  };
}

// Only for building the tables below, when compiling.
constexpr std::array<const char*, 414> string_names() {
  // The order is that of the file format and must not be tidied: "kf10" stands at 67, between
  // "kf1" at 66 and "kf2" at 68. Each position selects a two-byte offset, so "cup" at 10 has its
  // offset at byte 20 of the string offsets.
  return {
      "cbt",   "bel",    "cr",    "csr",   "tbc",     "clear", "el",      "ed",       "hpa",
      "cmdch", "cup",    "cud1",  "home",  "civis",   "cub1",  "mrcup",   "cnorm",    "cuf1",
      "ll",    "cuu1",   "cvvis", "dch1",  "dl1",     "dsl",   "hd",      "smacs",    "blink",
      "bold",  "smcup",  "smdc",  "dim",   "smir",    "invis", "prot",    "rev",      "smso",
      "smul",  "ech",    "rmacs", "sgr0",  "rmcup",   "rmdc",  "rmir",    "rmso",     "rmul",
      "flash", "ff",     "fsl",   "is1",   "is2",     "is3",   "if",      "ich1",     "il1",
      "ip",    "kbs",    "ktbc",  "kclr",  "kctab",   "kdch1", "kdl1",    "kcud1",    "krmir",
      "kel",   "ked",    "kf0",   "kf1",   "kf10",    "kf2",   "kf3",     "kf4",      "kf5",
      "kf6",   "kf7",    "kf8",   "kf9",   "khome",   "kich1", "kil1",    "kcub1",    "kll",
      "knp",   "kpp",    "kcuf1", "kind",  "kri",     "khts",  "kcuu1",   "rmkx",     "smkx",
      "lf0",   "lf1",    "lf10",  "lf2",   "lf3",     "lf4",   "lf5",     "lf6",      "lf7",
      "lf8",   "lf9",    "rmm",   "smm",   "nel",     "pad",   "dch",     "dl",       "cud",
      "ich",   "indn",   "il",    "cub",   "cuf",     "rin",   "cuu",     "pfkey",    "pfloc",
      "pfx",   "mc0",    "mc4",   "mc5",   "rep",     "rs1",   "rs2",     "rs3",      "rf",
      "rc",    "vpa",    "sc",    "ind",   "ri",      "sgr",   "hts",     "wind",     "ht",
      "tsl",   "uc",     "hu",    "iprog", "ka1",     "ka3",   "kb2",     "kc1",      "kc3",
      "mc5p",  "rmp",    "acsc",  "pln",   "kcbt",    "smxon", "rmxon",   "smam",     "rmam",
      "xonc",  "xoffc",  "enacs", "smln",  "rmln",    "kbeg",  "kcan",    "kclo",     "kcmd",
      "kcpy",  "kcrt",   "kend",  "kent",  "kext",    "kfnd",  "khlp",    "kmrk",     "kmsg",
      "kmov",  "knxt",   "kopn",  "kopt",  "kprv",    "kprt",  "krdo",    "kref",     "krfr",
      "krpl",  "krst",   "kres",  "ksav",  "kspd",    "kund",  "kBEG",    "kCAN",     "kCMD",
      "kCPY",  "kCRT",   "kDC",   "kDL",   "kslt",    "kEND",  "kEOL",    "kEXT",     "kFND",
      "kHLP",  "kHOM",   "kIC",   "kLFT",  "kMSG",    "kMOV",  "kNXT",    "kOPT",     "kPRV",
      "kPRT",  "kRDO",   "kRPL",  "kRIT",  "kRES",    "kSAV",  "kSPD",    "kUND",     "rfi",
      "kf11",  "kf12",   "kf13",  "kf14",  "kf15",    "kf16",  "kf17",    "kf18",     "kf19",
      "kf20",  "kf21",   "kf22",  "kf23",  "kf24",    "kf25",  "kf26",    "kf27",     "kf28",
      "kf29",  "kf30",   "kf31",  "kf32",  "kf33",    "kf34",  "kf35",    "kf36",     "kf37",
      "kf38",  "kf39",   "kf40",  "kf41",  "kf42",    "kf43",  "kf44",    "kf45",     "kf46",
      "kf47",  "kf48",   "kf49",  "kf50",  "kf51",    "kf52",  "kf53",    "kf54",     "kf55",
      "kf56",  "kf57",   "kf58",  "kf59",  "kf60",    "kf61",  "kf62",    "kf63",     "el1",
      "mgc",   "smgl",   "smgr",  "fln",   "sclk",    "dclk",  "rmclk",   "cwin",     "wingo",
      "hup",   "dial",   "qdial", "tone",  "pulse",   "hook",  "pause",   "wait",     "u0",
      "u1",    "u2",     "u3",    "u4",    "u5",      "u6",    "u7",      "u8",       "u9",
      "op",    "oc",     "initc", "initp", "scp",     "setf",  "setb",    "cpi",      "lpi",
      "chr",   "cvr",    "defc",  "swidm", "sdrfq",   "sitm",  "slm",     "smicm",    "snlq",
      "snrmq", "sshm",   "ssubm", "ssupm", "sum",     "rwidm", "ritm",    "rlm",      "rmicm",
      "rshm",  "rsubm",  "rsupm", "rum",   "mhpa",    "mcud1", "mcub1",   "mcuf1",    "mvpa",
      "mcuu1", "porder", "mcud",  "mcub",  "mcuf",    "mcuu",  "scs",     "smgb",     "smgbp",
      "smglp", "smgrp",  "smgt",  "smgtp", "sbim",    "scsd",  "rbim",    "rcsd",     "subcs",
      "supcs", "docr",   "zerom", "csnm",  "kmous",   "minfo", "reqmp",   "getm",     "setaf",
      "setab", "pfxl",   "devt",  "csin",  "s0ds",    "s1ds",  "s2ds",    "s3ds",     "smglr",
      "smgtb", "birep",  "binel", "bicr",  "colornm", "defbi", "endbi",   "setcolor", "slines",
      "dispc", "smpch",  "rmpch", "smsc",  "rmsc",    "pctrm", "scesc",   "scesa",    "ehhlm",
      "elhlm", "elohlm", "erhlm", "ethlm", "evhlm",   "sgr1",  "slength", "OTi2",     "OTrs",
      "OTnl",  "OTbc",   "OTko",  "OTma",  "OTG2",    "OTG3",  "OTG1",    "OTG4",     "OTGR",
      "OTGL",  "OTGU",   "OTGD",  "OTGH",  "OTGV",    "OTGC",  "meml",    "memu",     "box1",
  };
}

// Used both when compiling, to place the names, and at run time, to look them up. The two must
// agree, so a change here has to serve both.
constexpr std::uint32_t hashed_name(const char* name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // The cast keeps a byte above 127 from being sign-extended where char is signed. The product
  // wraps modulo 2 to the 32nd, which is well defined for an unsigned type.
  for (; *name != '\0'; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 16777619u;
  return h;
}

// An open-addressed table of a kind's names, built when compiling: each
// slot holds a position plus one, 0 when empty.
template <std::size_t Slots, std::size_t N>
constexpr std::array<std::uint16_t, Slots> name_table(const std::array<const char*, N>& names) {
  // At least half the slots stay empty, so a search for an unknown name always reaches an empty
  // slot and ends. A power of two lets a mask stand in for the remainder.
  static_assert(Slots >= 2 * N && (Slots & (Slots - 1)) == 0);
  std::array<std::uint16_t, Slots> slots{};
  for (std::size_t k = 0; k < N; ++k) {
    // A name whose slot is taken moves to the next free one, going from the last slot round to 0.
    // find() must step in the same way or it would miss names that were moved.
    std::size_t at = hashed_name(names[k]) & (Slots - 1);
    while (slots[at] != 0) at = (at + 1) & (Slots - 1);
    // The added one keeps position 0 apart from an empty slot: "bw" is stored as 1. The largest
    // value, 414, fits easily in 16 bits.
    slots[at] = static_cast<std::uint16_t>(k + 1);
  }
  return slots;
}

// The names as the program keeps them: in fixed places of nine bytes, so
// that the tables hold no pointers for the loader to relocate at start.
using Name = std::array<char, 9>;

template <std::size_t N>
constexpr std::array<Name, N> packed(const std::array<const char*, N>& names) {
  // Starts as zeros, so the bytes after a copied name already end it and no terminator is written.
  std::array<Name, N> out{};
  for (std::size_t k = 0; k < N; ++k)
    for (std::size_t i = 0; names[k][i] != '\0'; ++i) {
      // Reaching a throw while compiling is an error, so a name too long breaks the build instead
      // of being cut. "setcolor" fills places 0 to 7 and leaves place 8 for the terminator; a
      // ninth letter would have i at 8 and fail the test.
      if (i + 1 >= out[k].size()) throw "a capability name longer than eight letters";
      out[k][i] = names[k][i];
    }
  return out;
}

// The packed names keep the positions of the lists, since find() uses a slot's value to index
// them. Each must be paired with the slots built from the same list.
constexpr auto kBooleanNames = packed(boolean_names());
constexpr auto kNumberNames = packed(number_names());
constexpr auto kStringNames = packed(string_names());

// 128 is the smallest power of two that holds twice the 44 names, 88.
constexpr auto kBooleanSlots = name_table<128>(boolean_names());
constexpr auto kNumberSlots = name_table<128>(number_names());
// Twice 414 is 828, so 1024 is the smallest size the assertion accepts. A longer list can need a
// larger table.
constexpr auto kStringSlots = name_table<1024>(string_names());

// Takes plain pointers so that one function serves tables of different lengths. The size must be
// the slot count the table was built with, because the mask decides where a search starts and
// wraps.
int find(const Name* names, const std::uint16_t* slots, std::size_t size, const char* name) {
  const std::size_t mask = size - 1;
  // Different names can share a starting slot, so the text is compared before a match is accepted.
  // For "clear" the matching slot holds 6, and the result is 5. An empty slot ends the search, as
  // the name would have been placed there at the latest.
  for (std::size_t at = hashed_name(name) & mask; slots[at] != 0; at = (at + 1) & mask)
    if (std::strcmp(names[slots[at] - 1u].data(), name) == 0) return slots[at] - 1;
  return -1;
}

}  // namespace

// The position says where the standard puts the name, not that an entry stores it. An entry may
// hold fewer booleans, so the caller compares the result with the entry's own count. On -1 the
// entry reader goes on to the extended names.
int boolean_index(const char* name) {
  return find(kBooleanNames.data(), kBooleanSlots.data(), kBooleanSlots.size(), name);
}
// Positions are counted separately for each kind: 0 is "cols" here, but "bw" among the booleans
// and "cbt" among the strings. A result is valid only for the part of its own kind.
int number_index(const char* name) {
  return find(kNumberNames.data(), kNumberSlots.data(), kNumberSlots.size(), name);
}
// The result indexes the string offsets, not the text itself. The entry may still mark that string
// as absent, which the reader finds from the offset.
int string_index(const char* name) {
  return find(kStringNames.data(), kStringSlots.data(), kStringSlots.size(), name);
}

}  // namespace qm
