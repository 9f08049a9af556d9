// Colour names to short codes, and colour settings (fore/back) to
// screen attributes.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// "blue" -> "b", "light_grey" -> "lgy", ...; any other value gives "".
std::string colour_code(const std::string& name);
// A code is dark for the bar rule: "b", "g", "gr", "n", "rb", "r".
bool dark_code(const std::string& code);
// lgy/b -> 0x17; no "/" -> 0x1E.
uint8_t colour_attribute(const std::string& setting);

}  // namespace qm
