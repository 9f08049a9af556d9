"""The screen a stream of bytes leaves on an xterm-like terminal of 256
colours: enough of a terminal to read the shell's and the floor's frames
(colours, `rep`, cursor addresses, erases, late wrapping at the right
margin) and to tell that two programs painted the same cells. It also
writes the floor program's screen file (bench/floor.c) from a frame."""
import re

CSI = re.compile(rb"\x1b\[([?>=]?)([0-9;:]*)([ -/]*)([@-~])")


class Cells:
    """rows x cols cells of (character, foreground, background); None for a
    colour left at the terminal's default."""

    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.grid = [[(" ", None, None)] * cols for _ in range(rows)]
        self.row = self.col = 0
        self.wrap = False  # the last column written: the next character wraps
        self.foreground = self.background = None
        self.last = " "
        self.saved = (0, 0)

    def put(self, ch):
        if self.wrap:
            self.row, self.col, self.wrap = min(self.row + 1, self.rows - 1), 0, False
        self.grid[self.row][self.col] = (ch, self.foreground, self.background)
        self.last = ch
        if self.col == self.cols - 1:
            self.wrap = True
        else:
            self.col += 1

    def sgr(self, parameters):
        fields = [int(f) if f else 0 for f in parameters.split(";")] if parameters else [0]
        i = 0
        while i < len(fields):
            f = fields[i]
            if f == 0:
                self.foreground = self.background = None
            elif f in (38, 48) and i + 2 < len(fields) and fields[i + 1] == 5:
                if f == 38:
                    self.foreground = fields[i + 2]
                else:
                    self.background = fields[i + 2]
                i += 2
            elif f == 39:
                self.foreground = None
            elif f == 49:
                self.background = None
            elif 30 <= f <= 37 or 90 <= f <= 97:
                self.foreground = f - 30 if f < 90 else f - 82
            elif 40 <= f <= 47 or 100 <= f <= 107:
                self.background = f - 40 if f < 100 else f - 92
            else:
                raise ValueError(f"attribute {f} is not read here")
            i += 1

    def csi(self, private, parameters, final):
        numbers = [int(f) if f else 0 for f in parameters.split(";")] if parameters else []
        first = numbers[0] if numbers else 0
        if private:
            return  # modes: nothing on the screen
        if final == "m":
            self.sgr(parameters)
        elif final in "Hf":
            row = numbers[0] if numbers and numbers[0] else 1
            col = numbers[1] if len(numbers) > 1 and numbers[1] else 1
            self.row, self.col, self.wrap = min(row, self.rows) - 1, min(col, self.cols) - 1, False
        elif final == "b":
            for _ in range(max(first, 1)):
                self.put(self.last)
        elif final == "J" and first == 2:
            blank = (" ", self.foreground, self.background)
            self.grid = [[blank] * self.cols for _ in range(self.rows)]
        elif final == "K":
            start = self.col if first == 0 else 0
            stop = self.cols if first != 1 else self.col + 1
            for c in range(start, stop):
                self.grid[self.row][c] = (" ", self.foreground, self.background)
        elif final == "C":
            self.col, self.wrap = min(self.col + max(first, 1), self.cols - 1), False
        elif final == "G":
            self.col, self.wrap = min(max(first, 1), self.cols) - 1, False
        elif final == "d":
            self.row, self.wrap = min(max(first, 1), self.rows) - 1, False
        elif final == "X":
            for c in range(self.col, min(self.col + max(first, 1), self.cols)):
                self.grid[self.row][c] = (" ", self.foreground, self.background)
        else:
            raise ValueError(f"CSI {parameters} {final} is not read here")

    def feed(self, data):
        """Applies bytes; raises on a sequence it does not read."""
        i = 0
        text = bytes(data)
        while i < len(text):
            b = text[i]
            if b == 0x1B:
                m = CSI.match(text, i)
                if m:
                    self.csi(m.group(1).decode(), m.group(2).decode(), m.group(4).decode())
                    i = m.end()
                    continue
                nxt = text[i + 1:i + 2]
                if nxt in (b"(", b")"):
                    i += 3
                elif nxt == b"7":
                    self.saved = (self.row, self.col)
                    i += 2
                elif nxt == b"8":
                    (self.row, self.col), self.wrap = self.saved, False
                    i += 2
                elif nxt in (b">", b"="):
                    i += 2
                else:
                    raise ValueError(f"ESC {nxt!r} is not read here")
            elif b == 0x0D:
                self.col, self.wrap = 0, False
                i += 1
            elif b == 0x0A:
                self.row, self.wrap = min(self.row + 1, self.rows - 1), False
                i += 1
            elif b == 0x08:
                self.col, self.wrap = max(self.col - 1, 0), False
                i += 1
            elif b < 0x20:
                i += 1
            else:
                size = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                self.put(text[i:i + size].decode("utf-8"))
                i += size
        return self


def screen_of(data, rows=25, cols=80):
    return Cells(rows, cols).feed(data)


def floor_screen(cells, tail_mode, tail):
    """The floor program's screen file for these cells, the cursor where it
    stands; tail_mode "menu" (tail: the batch file's name and bytes) or
    "error" (tail: the error's text)."""
    out = bytearray(f"floor {cells.rows} {cells.cols} {cells.row} {cells.col} {tail_mode}\n"
                    .encode())
    for line in cells.grid:
        for ch, foreground, background in line:
            if foreground is None or background is None:
                raise ValueError("the floor paints only cells of given colours")
            out += bytes((foreground, background)) + ch.encode("utf-8")
    if tail_mode == "menu":
        name, data = tail
        out += name.encode() + b"\n" + data
    else:
        out += tail
    return bytes(out)
