"""The screen updates of the web view's socket, read as the page reads them
(the encoding is described at the top of pc/web/frame_encoding.h)."""


class Screen:
    """The cells and cursor that a page holds, from the updates it is sent."""

    def __init__(self):
        self.cells = [0] * 2000
        self.cursor = None  # (row, col, first line, last line) while shown

    def take(self, message):
        """Apply one binary message; the setup message changes nothing."""
        if message[0] != 1:
            return
        at, places = 1, [0, 0]  # the attribute place and the character place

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
            if kind == 4:
                if op & 0x1F == 2:
                    self.cursor = tuple(message[at:at + 4])
                    at += 4
                else:
                    self.cursor = None
                continue
            n = count(op)
            if kind in (0, 2):
                places[kind // 2] += n
            elif kind == 1:
                attribute = message[at]
                at += 1
                for i in range(places[0], min(places[0] + n, 2000)):
                    self.cells[i] = attribute << 8 | (self.cells[i] & 0xFF)
                places[0] += n
            elif kind == 3:
                for i, character in enumerate(message[at:at + n]):
                    if places[1] + i < 2000:
                        self.cells[places[1] + i] = (self.cells[places[1] + i] & 0xFF00) | character
                places[1] += n
                at += n
            else:
                raise ValueError("unknown operation %d" % kind)
