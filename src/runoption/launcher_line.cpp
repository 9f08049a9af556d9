/*
 * Turns two file names into launcher switches, choosing the plain or the percent-encoded form for
 * each name separately.
 */
#include "runoption/launcher_line.h"

#include <algorithm>

namespace qm {

namespace {

// The percent sign is left out, so encode_name escapes it too and its output stays unambiguous.
bool plain_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '/' || c == '+' || c == ',' || c == ':' || c == '@' || c == '=' ||
         c == '-';
}

std::string option(const char* short_form, const char* encoded_form, const std::string& name) {
  if (plain_name(name)) return std::string(" ") + short_form + " " + name;
  return std::string(" ") + encoded_form + "=" + encode_name(name);
}

}  // namespace

bool plain_name(const std::string& name) {
  // all_of holds for an empty range; without the first test an empty name would leave its switch
  // without a value.
  return !name.empty() && std::all_of(name.begin(), name.end(), plain_byte);
}

std::string encode_name(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    if (plain_byte(c)) {
      out += c;
    } else {
      // Unsigned, since a negative char would index before kHex; byte 0xE9 gives %E9.
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string launcher_options(const std::string& menu, const std::string& config, bool edit) {
  std::string out = option("-m", "--menu-encoded", menu) + option("-c", "--config-encoded", config);
  if (edit) out += " -e";
  return out;
}

}  // namespace qm
