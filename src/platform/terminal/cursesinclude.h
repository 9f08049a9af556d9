// ncurses with its wide-character functions and without its function-like
// macros (refresh, clear, scroll ... would clash with the system's names).
// Include it after every other header.
#pragma once

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
