// Turns the bytes a terminal sends into the system's key codes and mouse
// events: plain characters, control keys, the escape sequences of the
// xterm, VT220, rxvt and Linux console families, ESC + letter as Alt-letter,
// and xterm mouse reports (normal and SGR form, as the terminal cell, 0-based,
// that the platform maps onto the screen). Control strings and reports a
// terminal sends (in 7-bit and 8-bit form) are read whole and dropped. It
// knows nothing of time: the caller says when the delay has passed. Which
// key a sequence names is in sequence_keys.h.
//
// Escape sequences are bounded: a sequence with a parameter of more than
// kMaxDigits digits, more than kMaxParams parameters or more than
// kMaxSequence bytes is dropped as one unknown key, its bytes up to its
// final byte skipped as they come, so hostile input costs linear time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/platform.h"

namespace qm {

class KeyDecoder {
 public:
  static constexpr std::size_t kMaxDigits = 16;
  static constexpr std::size_t kMaxParams = 32;
  static constexpr std::size_t kMaxSequence = 256;

  // `utf8`: characters above ASCII arrive as UTF-8 (else as Latin-1 bytes).
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(const char* bytes, std::size_t n);
  void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }

  // The next whole event; a None event when nothing complete is waiting.
  InputEvent next();

  // True when bytes wait that may still grow into a longer sequence, or
  // the rest of an over-long sequence is still being skipped.
  bool waiting() const { return position_ < buffer_.size() || skipping_ != Skipping::None; }

  // Inside a control string (OSC, DCS, APC, PM, SOS) or an 8-bit CSI,
  // which no key begins: their end is waited for longer than a key's
  // (kStringQuiet).
  bool waits_long() const { return skipping_ == Skipping::String || eight_bit_csi_; }

  // No byte came within the escape delay (kStringQuiet when waits_long):
  // what waits is taken as typed (a lone ESC is the Esc key), or dropped
  // with the string, by the next calls of next().
  void expire() { expired_ = waiting(); }

  // Bytes held now (for tests of the bounds).
  std::size_t held() const { return buffer_.size() - position_; }

 private:
  enum class Step { Event, Skip, Incomplete };
  // What is left of an over-long sequence: CSI parameter and intermediate
  // bytes, or SS3 digits, up to and with the final byte; or the body of a
  // control string, up to and with its terminator.
  enum class Skipping { None, Csi, Ss3, String };
  struct Parameters;

  std::size_t size() const { return buffer_.size() - position_; }
  char at(std::size_t i) const { return buffer_[position_ + i]; }

  Step timed_out(InputEvent& e, std::size_t& used) const;
  bool skip_over_long();
  bool skip_string();
  Step device_control(InputEvent& e, std::size_t& used);
  unsigned c1_control(std::size_t& used) const;
  Step escape(InputEvent& e, std::size_t& used);
  Step csi(InputEvent& e, std::size_t& used);
  Step csi_fixed(InputEvent& e, std::size_t& used);
  Step csi_end(std::size_t& final, std::size_t& used);
  bool read_parameters(std::size_t from, std::size_t to, Parameters& p) const;
  Step ss3(InputEvent& e, std::size_t& used);
  Step character(InputEvent& e, std::size_t& used) const;
  Step beyond_ascii(InputEvent& e, std::size_t& used) const;
  Step mouse(InputEvent& e, int code, int x, int y, bool release);

  std::string buffer_;
  std::size_t position_ = 0;  // bytes before it have been decoded
  bool utf8_;
  bool expired_ = false;
  bool eight_bit_csi_ = false;  // the sequence at the head began with an 8-bit CSI
  Skipping skipping_ = Skipping::None;
  unsigned buttons_ = 0;  // mouse buttons held, as last reported
};

}  // namespace qm
