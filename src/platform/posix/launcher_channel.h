// The channel through which the shell tells its launcher what to run. The
// launcher names, in QUILLMOOR_LAUNCHER_FD, the write end of a pipe it
// reads; at an exit of 0 the shell writes there the bytes of the batch file
// it has just written, so that the launcher runs exactly those, whatever
// the file is named and whoever writes a file of the same name meanwhile.
#pragma once

#include <string>

namespace qm {

class LauncherChannel {
 public:
  // Takes the descriptor the environment names when it is one to trust: a
  // decimal number above 2, open for writing on a pipe of this user's. It
  // is closed on exec and the variable removed, so that no program the
  // shell runs (the editor) holds the channel or sees its name.
  LauncherChannel();
  ~LauncherChannel();
  LauncherChannel(const LauncherChannel&) = delete;
  LauncherChannel& operator=(const LauncherChannel&) = delete;

  // Writes `bytes` whole and closes the channel; nothing without one.
  void tell(const std::string& bytes);

 private:
  int descriptor_ = -1;
};

// The descriptor named by `text`, or -1 when it is no plain decimal number
// above 2 (no sign, blank or leading zero).
int channel_number(const char* text);

}  // namespace qm
