/* The floor of the whole-process benchmarks: the least a program must do to
 * show the shell's screen and do its job, against which the shell, dialog
 * and whiptail are timed.
 *
 * Usage: quillmoor_floor SCREEN
 *
 * SCREEN is a file the benchmarks make from the shell's own first frame (see
 * bench/screen_cells.py): a header line
 *   "floor ROWS COLS CURSOR_ROW CURSOR_COL menu|error\n"
 * then ROWS x COLS cells, each a foreground and a background colour byte (of
 * 256) and the cell's character in UTF-8, then the tail: for "menu" the batch
 * file's name, a line feed and its bytes; for "error" the error's text.
 *
 * "menu": the terminal in raw mode, the screen painted in one write, a key
 * read until Enter, the batch file written over the last one in place, the
 * terminal given back, exit 0. "error": the screen painted, the terminal
 * given back, the text written to the error output, exit 1.
 *
 * The painting is what a careful painter sends to xterm: home, every cell
 * once, a colour only where it changes, runs of one character as `rep`
 * carried across row ends (the terminal wraps late), the cursor put on the
 * bar. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

enum { kMaxCells = 300 * 100, kMaxFile = 1 << 20 };

struct Cell {
  unsigned char foreground, background, size;
  char text[4];
};

static char file[kMaxFile];
static struct Cell cells[kMaxCells];
static char out[kMaxCells * 8];

static int utf8_size(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

static int same(const struct Cell* a, const struct Cell* b) {
  return a->size == b->size && memcmp(a->text, b->text, a->size) == 0;
}

/* Paints n cells into out from the home position; returns the bytes. */
static size_t paint(int n, int cursor_row, int cursor_col) {
  size_t at = 0;
  int foreground = -1, background = -1;
  at += (size_t)sprintf(out + at, "\033[?25l\033[H");
  for (int i = 0; i < n;) {
    const struct Cell* c = &cells[i];
    if (c->foreground != foreground && c->background != background)
      at += (size_t)sprintf(out + at, "\033[38;5;%d;48;5;%dm", c->foreground, c->background);
    else if (c->foreground != foreground)
      at += (size_t)sprintf(out + at, "\033[38;5;%dm", c->foreground);
    else if (c->background != background)
      at += (size_t)sprintf(out + at, "\033[48;5;%dm", c->background);
    foreground = c->foreground;
    background = c->background;
    int run = 1;
    while (i + run < n && same(&cells[i + run], c) && cells[i + run].foreground == foreground &&
           cells[i + run].background == background)
      ++run;
    memcpy(out + at, c->text, c->size);
    at += c->size;
    /* rep, "ESC [ N b", where it is shorter than the characters written out. */
    const int repeats = run - 1;
    const int rep_size = repeats < 10 ? 4 : repeats < 100 ? 5 : repeats < 1000 ? 6 : 7;
    if (repeats * c->size > rep_size) {
      at += (size_t)sprintf(out + at, "\033[%db", repeats);
    } else {
      for (int r = 0; r < repeats; ++r) {
        memcpy(out + at, c->text, c->size);
        at += c->size;
      }
    }
    i += run;
  }
  at += (size_t)sprintf(out + at, "\033[%d;%dH", cursor_row + 1, cursor_col + 1);
  return at;
}

static void put(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) exit(3);
    bytes += n;
    size -= (size_t)n;
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: quillmoor_floor SCREEN\n", stderr);
    return 2;
  }
  const int screen = open(argv[1], O_RDONLY);
  if (screen < 0) return 2;
  const ssize_t size = read(screen, file, sizeof file - 1);
  close(screen);
  if (size <= 0) return 2;
  file[size] = 0;

  int rows, cols, cursor_row, cursor_col, header = 0;
  char mode[8];
  if (sscanf(file, "floor %d %d %d %d %7s\n%n", &rows, &cols, &cursor_row, &cursor_col, mode,
             &header) != 5 ||
      header == 0 || rows * cols > kMaxCells)
    return 2;
  const char* p = file + header;
  const char* end = file + size;
  const int n = rows * cols;
  for (int i = 0; i < n; ++i) {
    if (end - p < 3) return 2;
    cells[i].foreground = (unsigned char)p[0];
    cells[i].background = (unsigned char)p[1];
    const int length = utf8_size((unsigned char)p[2]);
    if (end - p < 2 + length) return 2;
    cells[i].size = (unsigned char)length;
    memcpy(cells[i].text, p + 2, (size_t)length);
    p += 2 + length;
  }
  const int menu = strcmp(mode, "menu") == 0;

  struct termios saved, raw;
  const int terminal = tcgetattr(0, &saved) == 0;
  if (terminal && menu) {
    raw = saved;
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~(tcflag_t)(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &raw);
  }
  put(1, out, paint(n, cursor_row, cursor_col));

  static const char kGiveBack[] = "\033[m\033[?25h\r\n";
  if (!menu) {
    put(1, kGiveBack, sizeof kGiveBack - 1);
    put(2, p, (size_t)(end - p));
    return 1;
  }
  char key;
  while (read(0, &key, 1) == 1 && key != '\r' && key != '\n') {
  }
  const char* name_end = memchr(p, '\n', (size_t)(end - p));
  if (!name_end) return 2;
  char name[256];
  const size_t name_size =
      (size_t)(name_end - p) < sizeof name - 1 ? (size_t)(name_end - p) : sizeof name - 1;
  memcpy(name, p, name_size);
  name[name_size] = 0;
  /* Over the last round's file in place, then cut to length: as the shell
   * writes it, never empty on the way. */
  const int batch = open(name, O_WRONLY | O_CREAT, 0600);
  if (batch < 0) return 2;
  const size_t batch_size = (size_t)(end - name_end - 1);
  put(batch, name_end + 1, batch_size);
  if (ftruncate(batch, (off_t)batch_size) != 0) return 2;
  close(batch);
  put(1, kGiveBack, sizeof kGiveBack - 1);
  if (terminal) tcsetattr(0, TCSANOW, &saved);
  return 0;
}
