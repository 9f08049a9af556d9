// The calculator's help page and its decimals prompt.
#include <array>
#include <string>
#include <vector>

#include "accessories/calculator_screen.h"
#include "console/console.h"
#include "console/input_fields.h"

namespace qm {

namespace {

// Rows 2 to 23 at column 10: the memory keys, then how to calculate.
// Built the first time help is asked for.
const std::array<std::string, 22>& help_page() {
  static const std::array<std::string, 22> rows = [] {
    const std::string rule(41, '\xCD');
    auto framed = [](const std::string& text) { return "\xBA" + text + "\xBA"; };
    return std::array<std::string, 22>{
        "\xC9" + rule + "\xBB",
        framed("    F1 - F4 Refer To Memories            "),
        framed(std::string(41, ' ')),
        framed("    After Pressing F1 - F4, Press One Of "),
        framed("    The Following Keys. Results Will Be  "),
        framed("    Placed Into Memory                   "),
        framed(std::string(41, ' ')),
        framed("    + Add To Memory        | These All   "),
        framed("    - Subract From Memory  | Work With   "),
        framed("    / Divide Into Memory   | The Current "),
        framed("    * Multiply By Memory   | Total       "),
        framed("   L = Clear All Memories                "),
        framed("   C = Clear Memory                      "),
        framed("   I = Insert Entry Into Memory          "),
        framed("   R = Recall Memory To Entry            "),
        "\xCC" + rule + "\xB9",
        framed("  When  Making  Ordinary  Calculations,  "),
        framed("  It Is Not Necessary To Use The '=' Key "),
        framed(std::string(41, ' ')),
        framed("  Simply Enter The Number, Followed By   "),
        framed("  The Appropriate Key ( + - * / )        "),
        "\xC8" + rule + "\xBC",
    };
  }();
  return rows;
}

constexpr uint8_t kPromptAttribute = 0x71;  // blue on light grey
constexpr uint8_t kInputAttribute = 0x74;   // red on light grey
constexpr int kPromptRow = 19;

}  // namespace

void calchelp(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  const uint8_t standard = s.standard;
  s.standard = w.console.colour_display() ? 0x5F : 0x70;
  s.push_region(kWholeScreen);
  const std::array<std::string, 22>& rows = help_page();
  for (std::size_t i = 0; i < rows.size(); ++i) s.write_at(2 + static_cast<int>(i), 10, rows[i]);
  // The cursor on the first words ("F1 - F4 ..."), for a screen reader.
  s.position(3, 10 + static_cast<int>(rows[1].find('F')));
  w.console.wait_key_for(20);
  s.pop_region();
  s.standard = standard;
}

int askdecimals(CalculatorWindow& w) {
  Screen& s = w.console.screen;
  s.standard = kPromptAttribute;
  s.write_at(kPromptRow, w.left + 2, "Decimals  ");
  // The prompt starts at 0, whatever the decimals are now.
  std::vector<InputField> fields{{kPromptRow, s.cursor_column, "9", "0", [](const std::string& v) {
                                    return !v.empty() && v[0] >= '0' && v[0] <= '6';
                                  }}};
  read_fields(w.console, fields, kInputAttribute);
  s.standard = w.colours.base;
  s.write_at(kPromptRow, w.left + 2, std::string(11, ' '));
  const std::string& v = fields[0].value;
  return !v.empty() && v[0] >= '0' && v[0] <= '6' ? v[0] - '0' : 0;
}

}  // namespace qm
