"""The screen updates of the web view's socket, read as the page reads them
(the encoding is described at the top of pc/web/frame_encoding.h)."""
import zlib


class Screen:
    """The cells and cursor that a page holds, from the updates it is sent."""

    def __init__(self):
        self.cells = [0] * 2000
        self.cursor = None  # (row, col, first line, last line) while shown
        self.stream = zlib.decompressobj(-15)

    def inflate(self, message):
        """A binary message as the program wrote it, before it compressed it."""
        return self.stream.decompress(message + b"\x00\x00\xff\xff")

    def take(self, message):
        """Apply one binary message; the setup message changes nothing."""
        message = self.inflate(message)
        if message[0] != 1:
            return
        at, place = 1, 0

        def count(op):
            nonlocal at
            value, shift = op & 0x1F, 0
            if value:
                return value
            while True:
                byte = message[at]
                at += 1
                value |= (byte & 0x7F) << shift
                shift += 7
                if not byte & 0x80:
                    return value

        while at < len(message):
            op = message[at]
            at += 1
            kind = op >> 5
            if kind == 3:
                if op & 0x1F == 2:
                    self.cursor = tuple(message[at:at + 4])
                    at += 4
                else:
                    self.cursor = None
                continue
            n = count(op)
            if kind == 0:
                place += n
            elif kind == 1:
                attribute = message[at]
                at += 1
                for i in range(place, min(place + n, 2000)):
                    self.cells[i] = attribute << 8 | (self.cells[i] & 0xFF)
                place += n
            elif kind == 2:
                for i in range(min(n, 2000 - place)):
                    self.cells[place + i] = message[at + n + i] << 8 | message[at + i]
                place += n
                at += 2 * n
            else:
                raise ValueError("unknown operation %d" % kind)
