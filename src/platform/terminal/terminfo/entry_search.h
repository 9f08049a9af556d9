// Where a terminal's compiled terminfo entry is looked for, and reading it:
// $TERMINFO, ~/.terminfo, $TERMINFO_DIRS (an empty element standing for
// the system's first directory), then the system's directories, each
// directory once: the entry's first-letter subdirectory (x/xterm) in each,
// then its hexadecimal form (78/xterm) in each.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/terminal/terminfo/entry_file.h"

namespace qm {

// What the environment says; all null when it may not be trusted.
struct TerminfoEnvironment {
  const char* terminfo = nullptr;
  const char* home = nullptr;
  const char* terminfo_directories_list = nullptr;
};

// True when the process runs set-user-ID or set-group-ID (or with more
// rights than its user's in another way the system knows).
bool runs_set_id();

// The process's environment; none of it when `set_id`.
TerminfoEnvironment terminfo_environment(bool set_id);

// True when $TERMINFO holds an entry itself ("hex:" or "b64:" and its
// bytes, the library's dump form) instead of naming a directory: the shell
// does not read that form, and the value is no place to look.
bool encoded_terminfo(const TerminfoEnvironment& env);

std::vector<std::string> terminfo_directories(const TerminfoEnvironment& env);

// A name that can be looked up: not empty, no '/', not "." or "..", at
// most the library's limit long.
bool terminal_name(const char* name);

// Reads the first whole entry of `name` found into `buffer` (at least
// kTerminfoLimit bytes) and `entry`. False when there is none or the name
// cannot be looked up; a file cut short or of another kind is passed over.
// Of a longer file the first kTerminfoLimit bytes are read, as the library
// reads it.
bool load_terminfo(const char* name, const std::vector<std::string>& directories,
                   unsigned char* buffer, TerminfoEntry& entry);

}  // namespace qm
