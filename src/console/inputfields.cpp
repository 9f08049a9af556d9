#include "console/inputfields.h"

#include <vector>

#include "console/console.h"

namespace qm {

namespace {

// A field as edited: its text as shown, where the digits go, and whether
// the fixed characters of the picture belong to the value.
struct Edit {
  std::string shown;
  std::vector<int> slots;  // positions of the digits in `shown`
  bool keepfixed = true;
};

Edit makeedit(const InputField& f) {
  Edit e;
  std::string layout = f.picture;
  if (layout == "D") {
    layout = "99/99/99";
  } else if (layout.rfind("@R", 0) == 0) {
    layout.erase(0, 2);
    while (!layout.empty() && layout[0] == ' ') layout.erase(0, 1);
    e.keepfixed = false;
  }
  e.shown = layout;
  std::size_t next = 0;  // next character of the value
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] == '9') {
      e.slots.push_back(static_cast<int>(i));
      const std::size_t from = e.keepfixed ? i : next++;
      e.shown[i] = from < f.value.size() ? f.value[from] : ' ';
    }
  }
  return e;
}

std::string valueof(const Edit& e) {
  if (e.keepfixed) return e.shown;
  std::string v;
  for (int s : e.slots) v += e.shown[static_cast<std::size_t>(s)];
  return v;
}

void show(Console& c, const InputField& f, const Edit& e, uint8_t attr) {
  const uint8_t saved = c.screen.standard;
  c.screen.standard = attr;
  c.screen.writeat(f.row, f.col, e.shown);
  c.screen.standard = saved;
}

bool isvalid(const InputField& f, const std::string& value) { return !f.valid || f.valid(value); }

}  // namespace

void readfields(Console& console, std::vector<InputField>& fields, uint8_t inputAttr) {
  if (fields.empty()) return;
  const uint8_t standard = console.screen.standard;
  std::vector<Edit> edits;
  for (const InputField& f : fields) {
    edits.push_back(makeedit(f));
    show(console, f, edits.back(), inputAttr);
  }

  std::size_t cur = 0;      // the field being edited
  int slot = 0;             // the digit position within it
  std::string entered = fields[0].value;  // its value on entering

  for (;;) {
    InputField& f = fields[cur];
    Edit& e = edits[cur];
    const int last = static_cast<int>(e.slots.size()) - 1;
    const int at = e.slots.empty() ? 0 : e.slots[static_cast<std::size_t>(slot)];
    console.screen.position(f.row, f.col + at);
    const uint16_t k = console.waitkey();

    if (k >= '0' && k <= '9') {
      if (e.slots.empty()) continue;
      e.shown[static_cast<std::size_t>(at)] = static_cast<char>(k);
      show(console, f, e, inputAttr);
      if (slot < last) ++slot;
      continue;
    }
    if (k == key::kLeft || k == key::kBackspace) {
      if (slot > 0) --slot;
      continue;
    }
    if (k == key::kRight) {
      if (slot < last) ++slot;
      continue;
    }
    if (k == key::kHome || k == key::kEnd) {
      slot = k == key::kHome || last < 0 ? 0 : last;
      continue;
    }
    if (k == key::kEsc) {
      // Esc drops the edits of the field being edited.
      f.value = entered;
      e = makeedit(f);
      show(console, f, e, inputAttr);
      break;
    }

    std::size_t to = cur;
    bool end = false;
    if (k == key::kEnter || k == key::kDown || k == key::kTab) {
      if (cur + 1 < fields.size())
        to = cur + 1;
      else if (k == key::kEnter)
        end = true;
    } else if (k == key::kUp) {
      if (cur > 0) to = cur - 1;
    }
    if (to == cur && !end) continue;  // not a key that leaves the field

    f.value = valueof(e);
    if (!isvalid(f, f.value)) {
      f.value = entered;
      e = makeedit(f);
      show(console, f, e, inputAttr);
      slot = 0;
      continue;
    }
    if (end) break;
    cur = to;
    slot = 0;
    entered = fields[cur].value;
  }
  console.screen.standard = standard;
}

}  // namespace qm
