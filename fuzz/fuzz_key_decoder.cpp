// Feeds arbitrary bytes to the terminal key decoder, whole and cut into
// pieces at points taken from the input. Both must give the same events,
// the decoder never holds more than one escape sequence's worth of bytes,
// every event is a key or a pointer cell on the screen, and after the
// escape delay nothing is left waiting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen.h"
#include "platform/terminal/input/key_decoder.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

using Events = std::vector<qm::InputEvent>;

void drain(qm::KeyDecoder& d, Events& out) {
  for (qm::InputEvent e = d.next(); e.kind != qm::InputEvent::None; e = d.next()) {
    if (e.kind == qm::InputEvent::Key) {
      check(e.key != 0, "a key without a code");
      check(e.character == 0 || e.character >= 0xA0, "a control character as a key");
    } else {
      // Terminal cells: the platform maps them onto the screen.
      check(e.row >= 0 && e.col >= 0, "a pointer before the terminal's first cell");
      check(e.buttons <= 7, "buttons beyond three");
    }
    out.push_back(e);
  }
  // What waits is an unfinished sequence or character, never more.
  check(d.held() < qm::KeyDecoder::kMaxSequence, "bytes held beyond the cap");
}

// The delay passing at the end: everything is taken, nothing waits.
void finish(qm::KeyDecoder& d, Events& out) {
  d.expire();
  drain(d, out);
  check(!d.waiting(), "bytes left after the escape delay");
}

bool same(const Events& a, const Events& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].key != b[i].key || a[i].character != b[i].character ||
        a[i].row != b[i].row || a[i].col != b[i].col || a[i].buttons != b[i].buttons)
      return false;
  return true;
}

}  // namespace

// Input: one byte of options (bit 0: UTF-8), one byte per piece length
// (the cut points), then the bytes the terminal sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const std::size_t cut_count = data[1] % 16;
  if (size < 2 + cut_count) return 0;
  const uint8_t* cuts = data + 2;
  const std::string bytes(reinterpret_cast<const char*>(data + 2 + cut_count),
                          size - 2 - cut_count);

  qm::KeyDecoder whole(utf8);
  Events one;
  whole.feed(bytes);
  drain(whole, one);

  qm::KeyDecoder pieces(utf8);
  Events many;
  std::size_t at = 0;
  for (std::size_t k = 0; k <= cut_count && at < bytes.size(); ++k) {
    const std::size_t len =
        k < cut_count ? static_cast<std::size_t>(cuts[k]) + 1 : bytes.size() - at;
    const std::size_t n = len < bytes.size() - at ? len : bytes.size() - at;
    pieces.feed(bytes.data() + at, n);
    at += n;
    drain(pieces, many);
  }
  if (at < bytes.size()) {
    pieces.feed(bytes.data() + at, bytes.size() - at);
    drain(pieces, many);
  }
  check(same(one, many), "pieces decode differently from the whole");

  finish(whole, one);
  finish(pieces, many);
  check(same(one, many), "pieces decode differently after the delay");
  return 0;
}
