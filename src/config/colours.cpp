#include "config/colours.h"

#include <cstddef>

#include "text/text.h"

namespace qm {

namespace {

struct Name {
  const char* name;
  const char* code;
};

constexpr Name kNames[] = {
    {"blue", "b"},          {"cyan", "bg"},        {"green", "g"},       {"brown", "gr"},
    {"yellow", "gr+"},      {"black", "n"},        {"magenta", "rb"},    {"red", "r"},
    {"white", "w+"},        {"light_grey", "lgy"}, {"dark_grey", "dgy"}, {"light_blue", "lbl"},
    {"light_green", "lgr"}, {"light_cyan", "lcy"}, {"light_red", "lr"},  {"light_magenta", "lm"},
};

// Colour numbers of a code as foreground and as background; -1 where the
// code has no meaning in that column.
struct Code {
  const char* code;
  int fore, back;
};

constexpr Code kCodes[] = {
    {"n", 0, 0},    {"b", 1, 1},    {"g", 2, 2},    {"bg", 3, 3},    {"r", 4, 4},
    {"rb", 5, 5},   {"gr", 6, 6},   {"gr+", 14, 6}, {"w", 15, 7},    {"w+", 15, 7},
    {"lgy", 7, -1}, {"dgy", 8, -1}, {"lbl", 9, -1}, {"lgr", 10, -1}, {"lcy", 11, -1},
    {"lr", 12, -1}, {"lm", 13, -1},
};

const Code* find_code(const std::string& code) {
  for (const Code& c : kCodes)
    if (code == c.code) return &c;
  return nullptr;
}

// A code that is no colour counts as black in either column. A light colour
// as a background becomes its dark form (the number without its bright bit),
// as yellow is brown and white light grey there.
int fore_number(const std::string& code) {
  const Code* c = find_code(code);
  return c ? c->fore : 0;
}

int back_number(const std::string& code) {
  const Code* c = find_code(code);
  if (!c) return 0;
  return c->back >= 0 ? c->back : (c->fore & 7);
}

}  // namespace

std::string colour_code(const std::string& name) {
  const std::string word = squeeze(name);
  for (const Name& n : kNames)
    if (word == n.name) return n.code;
  return "";
}

bool dark_code(const std::string& code) {
  return code == "b" || code == "g" || code == "gr" || code == "n" || code == "rb" || code == "r";
}

uint8_t colour_attribute(const std::string& setting) {
  std::string s = squeeze(setting);
  const std::size_t comma = s.find(',');
  if (comma != std::string::npos) s.resize(comma);
  const std::size_t slash = s.find('/');
  if (slash == std::string::npos) return 0x1E;
  const int fore = fore_number(s.substr(0, slash));
  const int back = back_number(s.substr(slash + 1));
  return static_cast<uint8_t>(back * 16 + fore);
}

}  // namespace qm
