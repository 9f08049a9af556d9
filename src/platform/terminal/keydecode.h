// Turns the bytes a terminal sends into the system's key codes and mouse
// events: plain characters, control keys, the escape sequences of the
// xterm, VT220, rxvt and Linux console families, ESC + letter as Alt-letter,
// and xterm mouse reports (normal and SGR form, as the terminal cell, 0-based,
// that the platform maps onto the screen). It knows nothing of time:
// the caller says when the escape delay has passed.
#pragma once

#include <cstddef>
#include <string>

#include "console/platform.h"

namespace qm {

class KeyDecoder {
 public:
  // `utf8`: characters above ASCII arrive as UTF-8 (else as Latin-1 bytes).
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(const char* bytes, std::size_t n) {
    buffer_.append(bytes, n);
    expired_ = false;
  }
  void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }

  // The next whole event; a None event when nothing complete is waiting.
  InputEvent next();

  // True when bytes wait that may still grow into a longer sequence.
  bool waiting() const { return !buffer_.empty(); }

  // No byte came within the escape delay: what waits is taken as typed
  // (a lone ESC is the Esc key) by the next calls of next().
  void expire() { expired_ = !buffer_.empty(); }

 private:
  enum class Step { Event, Skip, Incomplete };
  Step escape(InputEvent& e, std::size_t& used);
  Step csi(InputEvent& e, std::size_t& used);
  Step ss3(InputEvent& e, std::size_t& used) const;
  Step character(InputEvent& e, std::size_t& used) const;
  Step beyondascii(InputEvent& e, std::size_t& used) const;
  Step mouse(InputEvent& e, int code, int x, int y, bool release);

  std::string buffer_;
  bool utf8_;
  bool expired_ = false;
  unsigned buttons_ = 0;  // mouse buttons held, as last reported
};

}  // namespace qm
