#include "runoption/launcher_line.h"

#include <algorithm>

namespace qm {

namespace {

bool plainbyte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '/' || c == '+' || c == ',' || c == ':' || c == '@' || c == '=' ||
         c == '-';
}

std::string option(const char* shortform, const char* encodedform, const std::string& name) {
  if (plainname(name)) return std::string(" ") + shortform + " " + name;
  return std::string(" ") + encodedform + "=" + encodename(name);
}

}  // namespace

bool plainname(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), plainbyte);
}

std::string encodename(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    if (plainbyte(c)) {
      out += c;
    } else {
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string launcheroptions(const std::string& menu, const std::string& config, bool edit) {
  std::string out = option("-m", "--menu-encoded", menu) + option("-c", "--config-encoded", config);
  if (edit) out += " -e";
  return out;
}

}  // namespace qm
