/*
 * Compares a screen with a picture of it written in glyphs and attribute letters, and reports the
 * rows that differ. `build` turns the picture into a grid of wanted cells or an error, and
 * `matches` refuses a picture with an error before it compares a single cell. Glyphs become code
 * page 437 bytes on the way in through `decode`; for the failure message, bytes go back to UTF-8
 * through `utf8_line` and `encode`.
 */
#include "support/screen_picture.h"

#include <optional>

#include "platform/terminal/paint/code_page_glyphs.h"

namespace qmtest {
namespace {

constexpr char32_t kSeeThrough = 0x00A4;  // "¤": not a code page 437 glyph
constexpr char32_t kAnyGlyph = 0xFFFD;    // "�": neither

// The code points of a UTF-8 line.
std::vector<char32_t> decode(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the lead byte. "░" is E2 96 91: 0xE2 & 0x0F gives 2,
    // then 0x96 and 0x91 add six bits each, making 0x2591.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    out.push_back(cp);
  }
  return out;
}

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes are enough, since the glyphs of code page 437 all lie below 0x10000.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string hex(unsigned a) {
  static const char* digits = "0123456789ABCDEF";
  return {digits[(a >> 4) & 15], digits[a & 15]};
}

// What one cell must be: a byte or any, an attribute or any, and the
// letters that show it.
struct Want {
  // An empty optional means any value passes, so a default Want accepts every cell.
  std::optional<uint8_t> character, attribute;
  char letter = '.';
};

struct Built {
  // Entry i stands for screen row first + i and has kCols cells; after an error the rows may be
  // incomplete.
  std::vector<std::vector<Want>> rows;  // first..last
  int first = 0, last = -1;
  std::string error;
};

std::optional<Attribute> lookup(const Legend& legend, char letter) {
  // The first entry wins when a letter is in the legend twice.
  for (const auto& [l, a] : legend)
    if (l == letter) return a;
  return std::nullopt;
}

Built build(const Picture& p) {
  Built b;
  // Without text, the attribute lines alone give the picture its height and width.
  const bool text_less = p.text.empty();
  const int height = static_cast<int>(text_less ? p.attributes.size() : p.text.size());
  b.first = p.first >= 0 ? p.first : p.top;
  b.last = p.last >= 0 ? p.last : p.top + height - 1;
  auto fail = [&b](const std::string& why) {
    b.error = why;
    return b;
  };
  // A picture with neither text nor attributes has height 0, so by default its last row comes
  // before its first and it is refused here rather than passing with nothing compared.
  if (b.first < 0 || b.last >= qm::kRows || b.first > b.last) return fail("no rows to check");
  // A single attribute line is exempt because it is reused for every line of text.
  if (!text_less && p.attributes.size() > 1 && p.attributes.size() != p.text.size())
    return fail("the attribute picture has another number of lines");
  for (int row = b.first; row <= b.last; ++row) {
    // Each row starts as the screen under the picture, or as cells that accept anything; the
    // picture's own cells then replace theirs.
    std::vector<Want> cells(qm::kCols);
    for (int col = 0; col < qm::kCols; ++col) {
      if (p.under)
        cells[col] = {p.under->at(row, col).character, p.under->at(row, col).attribute, '~'};
    }
    const int line = row - p.top;
    if (line < 0 || line >= height) {
      if (!p.under) return fail("row " + std::to_string(row) + " is outside the picture");
      b.rows.push_back(cells);
      continue;
    }
    const std::string letters = p.attributes.empty() ? ""
                                : p.attributes.size() == 1
                                    ? p.attributes[0]
                                    : p.attributes[static_cast<std::size_t>(line)];
    // With no text, each letter stands for one cell whose character may be anything.
    const auto glyphs = text_less ? std::vector<char32_t>(letters.size(), kAnyGlyph)
                                  : decode(p.text[static_cast<std::size_t>(line)]);
    // Glyphs are counted, not bytes: "│ 1 │" is 5 glyphs in 9 bytes and needs 5 letters.
    if (!p.attributes.empty() && letters.size() != glyphs.size())
      return fail("line " + std::to_string(line) + " has " + std::to_string(glyphs.size()) +
                  " glyphs and " + std::to_string(letters.size()) + " attribute letters");
    if (p.left + static_cast<int>(glyphs.size()) > qm::kCols)
      return fail("line " + std::to_string(line) + " runs past column 79");
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const int col = p.left + static_cast<int>(i);
      // A fresh Want drops what came from `under`, so '.' inside the picture accepts any attribute
      // even when there is a screen under it.
      Want w;
      if (glyphs[i] == kAnyGlyph) {
        w.character = std::nullopt;
      } else if (glyphs[i] == kSeeThrough) {
        if (!p.under) return fail("\"\u00A4\" without a screen under the picture");
        w.character = p.under->at(row, col).character;
      } else {
        const int byte =
            glyphs[i] < 0x80 ? static_cast<int>(glyphs[i]) : qm::cp437_from_unicode(glyphs[i]);
        if (byte < 0) return fail("line " + std::to_string(line) + ": a glyph without a byte");
        w.character = static_cast<uint8_t>(byte);
      }
      if (letters.empty()) {
        w.letter = '.';
      } else if (letters[i] != '.') {
        const auto a = lookup(p.legend, letters[i]);
        if (!a) return fail(std::string("letter '") + letters[i] + "' is not in the legend");
        if (a->value < 0 && !p.under)
          return fail(std::string("letter '") + letters[i] + "' needs a screen under the picture");
        // With kShadowed over 0x69, the wanted attribute is 0x69 & 0x07 = 0x01.
        const int base = a->value >= 0 ? a->value : p.under->at(row, col).attribute;
        w.attribute = static_cast<uint8_t>(base & a->mask);
        w.letter = letters[i];
      }
      cells[static_cast<std::size_t>(col)] = w;
    }
    b.rows.push_back(cells);
  }
  return b;
}

// The letters of a row's attributes: the wanted letter where they agree,
// else a letter of the legend that gives them, else '?' and the hex.
std::string letters_of(const qm::Screen& s, int row, const std::vector<Want>& want,
                       const Picture& p) {
  std::string out;
  for (int col = 0; col < qm::kCols; ++col) {
    const uint8_t a = s.at(row, col).attribute;
    const Want& w = want[static_cast<std::size_t>(col)];
    // A cell whose attribute is right keeps its wanted letter, so only real differences stand out
    // between the two letter lines.
    if (!w.attribute || *w.attribute == a) {
      out += w.letter;
      continue;
    }
    char found = 0;
    for (const auto& [l, v] : p.legend)
      if (v.value == a ||
          (v.value < 0 && p.under && (p.under->at(row, col).attribute & v.mask) == a)) {
        found = l;
        break;
      }
    // "?4E" takes three places for one cell, so the letters after it stand two places further
    // right than their columns.
    out += found ? std::string(1, found) : "?" + hex(a);
  }
  return out;
}

}  // namespace

std::vector<std::string> lines(std::initializer_list<Line> runs) {
  std::vector<std::string> out;
  for (const Line& l : runs) out.insert(out.end(), static_cast<std::size_t>(l.times), l.text);
  return out;
}

std::string utf8_line(const std::string& bytes) {
  std::string out;
  // Bytes below 0x20 and 0x7F have glyphs in code page 437 too, so they go through the table: 0x01
  // prints as "☺" instead of a raw control character.
  for (unsigned char c : bytes) encode(c >= 0x20 && c < 0x7F ? c : qm::cp437_unicode(c), out);
  return out;
}

testing::AssertionResult matches(const qm::Screen& screen, const Picture& picture) {
  const Built b = build(picture);
  const std::string name = picture.name.empty() ? "" : "\"" + picture.name + "\": ";
  if (!b.error.empty()) return testing::AssertionFailure() << name << "bad picture: " << b.error;
  std::string report;
  int differ = 0;
  for (int row = b.first; row <= b.last; ++row) {
    const auto& want = b.rows[static_cast<std::size_t>(row - b.first)];
    std::string expected, marks, expected_letters;
    bool bad = false;
    for (int col = 0; col < qm::kCols; ++col) {
      const Want& w = want[static_cast<std::size_t>(col)];
      const qm::Cell& c = screen.at(row, col);
      const bool off = (w.character && *w.character != c.character) ||
                       (w.attribute && *w.attribute != c.attribute);
      bad = bad || off;
      // Where any character passes, the actual one is printed, so the expected line shows no
      // difference there.
      expected += utf8_line(std::string(1, static_cast<char>(w.character.value_or(c.character))));
      marks += off ? '^' : ' ';
      expected_letters += w.letter;
    }
    if (!bad) continue;
    ++differ;
    // A screen under the picture also fixes attributes, so the letters are shown even when the
    // picture has none of its own.
    const bool with_attributes = !picture.attributes.empty() || picture.under;
    report += "\nrow " + std::to_string(row) + "\n  expected |" + expected + "|\n  actual   |" +
              utf8_line(screen.row_text(row)) + "|\n";
    if (with_attributes)
      report += "  expected |" + expected_letters + "|\n  actual   |" +
                letters_of(screen, row, want, picture) + "|\n";
    // Twelve blanks, the width of "  expected |", put each '^' under the column that differs.
    report += "            " + marks;
  }
  if (differ == 0) return testing::AssertionSuccess();
  std::string legend;
  // An attribute taken from the screen below is listed by its mask, as in s=under&07.
  for (const auto& [l, a] : picture.legend)
    legend += std::string(" ") + l + "=" +
              (a.value >= 0 ? hex(static_cast<unsigned>(a.value)) : "under&" + hex(a.mask));
  return testing::AssertionFailure()
         << name << differ << " of rows " << b.first << ".." << b.last << " differ"
         << " (~ as under the picture, . any;" << legend << ")" << report;
}

}  // namespace qmtest
