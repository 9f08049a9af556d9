// Input fields read together: each placed at a row and column with a
// picture and a value, optionally with a condition checked when the user
// leaves the field. Enter in the last field or Esc ends the read; the
// console's last key tells which.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm {

class Console;

struct InputField {
  int row = 0, col = 0;
  // "9": one digit per 9; "D": a date of 8 characters MM/DD/YY;
  // "@R 99:99:99": six digits shown with colons (the value holds the digits).
  std::string picture;
  std::string value;
  std::function<bool(const std::string&)> valid;  // empty: always valid
};

// Reads the fields; `input_attribute` colours them while they are edited.
// Returns the fields' values as left by the user.
void read_fields(Console& console, std::vector<InputField>& fields, uint8_t input_attribute);

}  // namespace qm
