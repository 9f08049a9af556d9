// The location part of an "MB" line: its checks and its reading into the
// four location slots.
#include <algorithm>
#include <cstddef>

#include "errors/internal_error.h"
#include "menufile/menu_table.h"

namespace qm {

namespace {

bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// An optional sign and decimal digits after any leading blanks; anything
// else ends the number, and no digits at all read as 0. The value is held
// to the 16-bit range, so a long run of digits cannot overflow.
int read_number(const std::string& text) {
  constexpr int kMaxValue = 32767;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(kMaxValue, value * 10 + (text[i] - '0'));
  return negative ? -value : value;
}

}  // namespace

std::string check_menu_location(const std::string& line) {
  const std::string text = trim(line);
  if (text.size() < 6) fatal("bad menu location specified");
  if (lowercase_letter(text[0]) != 'm' || lowercase_letter(text[1]) != 'b' || text[2] != ' ')
    fatal("internal error in quilmoor - call for help");
  std::string location = text.substr(3);
  if (std::any_of(location.begin(), location.end(), is_letter))
    fatal("alpha characters specified as menu location");
  return location;
}

void parse_menu_location(MenuTable& table, const std::string& line) {
  auto& loc = table.menuloc;
  loc[0] = loc[1] = loc[2] = 0;
  // The fields, with a closing blank so that the last one ends like the rest.
  std::string fields = check_menu_location(line) + " ";

  // Fields past the last slot are read over and left out.
  std::size_t slot = 0;
  auto put = [&](const std::string& field) {
    if (slot < loc.size()) loc[slot] = read_number(field);
    ++slot;
  };
  std::size_t from = 0;
  for (std::size_t blank = fields.find(' '); blank != std::string::npos;
       blank = fields.find(' ', from)) {
    put(fields.substr(from, blank - from));
    from = blank + 1;
  }
  put(fields.substr(from));

  int& row = loc[0];
  int& col = loc[1];
  int& third = loc[2];
  row = std::clamp(row, 2, 20);
  col = std::clamp(col, 1, 70);
  if (row + third > 21) third = 21 - row;
}

}  // namespace qm
