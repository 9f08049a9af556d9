#include "console/input_fields.h"

#include <vector>

#include "console/console.h"

namespace qm {

namespace {

// A field as edited: its text as shown, where the digits go, and whether
// the fixed characters of the picture belong to the value.
struct Edit {
  std::string shown;
  std::vector<int> slots;  // positions of the digits in `shown`
  bool keep_fixed = true;
};

Edit make_edit(const InputField& f) {
  Edit e;
  std::string layout = f.picture;
  if (layout == "D") {
    layout = "99/99/99";
  } else if (layout.rfind("@R", 0) == 0) {
    layout.erase(0, 2);
    while (!layout.empty() && layout[0] == ' ') layout.erase(0, 1);
    e.keep_fixed = false;
  }
  e.shown = layout;
  std::size_t next = 0;  // next character of the value
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] == '9') {
      e.slots.push_back(static_cast<int>(i));
      const std::size_t from = e.keep_fixed ? i : next++;
      e.shown[i] = from < f.value.size() ? f.value[from] : ' ';
    }
  }
  return e;
}

std::string value_of(const Edit& e) {
  if (e.keep_fixed) return e.shown;
  std::string v;
  for (int s : e.slots) v += e.shown[static_cast<std::size_t>(s)];
  return v;
}

void show(Console& c, const InputField& f, const Edit& e, uint8_t attribute) {
  const uint8_t saved = c.screen.standard;
  c.screen.standard = attribute;
  c.screen.write_at(f.row, f.col, e.shown);
  c.screen.standard = saved;
}

bool is_valid(const InputField& f, const std::string& value) { return !f.valid || f.valid(value); }

}  // namespace

namespace {

// One read of a set of fields: the field being edited, the digit position
// within it, and its value on entering.
struct FieldReader {
  Console& console;
  std::vector<InputField>& fields;
  uint8_t input_attribute;
  std::vector<Edit> edits;
  std::size_t current = 0;
  int slot = 0;
  std::string entered;

  FieldReader(Console& c, std::vector<InputField>& f, uint8_t attribute)
      : console(c), fields(f), input_attribute(attribute), entered(f[0].value) {
    for (const InputField& field : fields) {
      edits.push_back(make_edit(field));
      show(console, field, edits.back(), input_attribute);
    }
  }

  int last_slot() const { return static_cast<int>(edits[current].slots.size()) - 1; }

  // The cursor on the digit position being edited.
  void place_cursor() {
    const Edit& e = edits[current];
    const int at = e.slots.empty() ? 0 : e.slots[static_cast<std::size_t>(slot)];
    console.screen.position(fields[current].row, fields[current].col + at);
  }

  // A digit or a key that moves within the field; false for any other key.
  bool edit_key(uint16_t k) {
    Edit& e = edits[current];
    const int last = last_slot();
    if (k >= '0' && k <= '9') {
      if (e.slots.empty()) return true;
      const int at = e.slots[static_cast<std::size_t>(slot)];
      e.shown[static_cast<std::size_t>(at)] = static_cast<char>(k);
      show(console, fields[current], e, input_attribute);
      if (slot < last) ++slot;
    } else if (k == key::kLeft || k == key::kBackspace) {
      if (slot > 0) --slot;
    } else if (k == key::kRight) {
      if (slot < last) ++slot;
    } else if (k == key::kHome || k == key::kEnd) {
      slot = k == key::kHome || last < 0 ? 0 : last;
    } else {
      return false;
    }
    return true;
  }

  // The field gets back the value it held on entering.
  void restore() {
    InputField& f = fields[current];
    f.value = entered;
    edits[current] = make_edit(f);
    show(console, f, edits[current], input_attribute);
  }

  // The field a key moves to: the next for Enter, Down and Tab, the one
  // before for Up; `end` for Enter in the last field. Stays put for others.
  std::size_t target(uint16_t k, bool& end) const {
    if (k == key::kEnter || k == key::kDown || k == key::kTab) {
      if (current + 1 < fields.size()) return current + 1;
      end = k == key::kEnter;
    } else if (k == key::kUp) {
      if (current > 0) return current - 1;
    }
    return current;
  }

  // Leaves the field for `to` if its value passes its condition; otherwise
  // the field gets its old value back and the input stays in it.
  bool leave(std::size_t to) {
    InputField& f = fields[current];
    f.value = value_of(edits[current]);
    slot = 0;
    if (!is_valid(f, f.value)) {
      restore();
      return false;
    }
    current = to;
    entered = fields[current].value;
    return true;
  }

  void run() {
    for (;;) {
      place_cursor();
      const uint16_t k = console.wait_key();
      if (edit_key(k)) continue;
      if (k == key::kEsc) {
        // Esc drops the edits of the field being edited.
        restore();
        return;
      }
      bool end = false;
      const std::size_t to = target(k, end);
      if (to == current && !end) continue;  // not a key that leaves the field
      if (leave(to) && end) return;
    }
  }
};

}  // namespace

void read_fields(Console& console, std::vector<InputField>& fields, uint8_t input_attribute) {
  if (fields.empty()) return;
  // The input colour is the enhanced one while the fields are read, so
  // that a platform knows the field must look different from its box.
  const uint8_t standard = console.screen.standard, enhanced = console.screen.enhanced;
  console.screen.enhanced = input_attribute;
  const FieldInput typing(console);
  FieldReader reader(console, fields, input_attribute);
  reader.run();
  console.screen.standard = standard;
  console.screen.enhanced = enhanced;
}

}  // namespace qm
