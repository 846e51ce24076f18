"""Screenshots of the real executable, read without image libraries."""
import struct
import zlib


class Picture:
    """An 8-bit RGB or RGBA PNG, decoded with zlib alone."""

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG file")
        position, compressed = 8, []
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            position += 12 + length
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace != 0:
                    raise ValueError(f"{path}: only 8-bit, non-interlaced RGB or RGBA is read")
                self.channels = 4 if colour == 6 else 3
            elif kind == b"IDAT":
                compressed.append(body)
        self.rows = self._unfilter(zlib.decompress(b"".join(compressed)))

    def _unfilter(self, raw):
        stride, bpp = self.width * self.channels, self.channels
        rows, previous, offset = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
            offset += 1 + stride
            if kind == 1:
                for i in range(bpp, stride):
                    line[i] = (line[i] + line[i - bpp]) & 255
            elif kind == 2:
                for i in range(stride):
                    line[i] = (line[i] + previous[i]) & 255
            elif kind == 3:
                for i in range(stride):
                    left = line[i - bpp] if i >= bpp else 0
                    line[i] = (line[i] + (left + previous[i]) // 2) & 255
            elif kind == 4:
                for i in range(stride):
                    a = line[i - bpp] if i >= bpp else 0
                    b = previous[i]
                    c = previous[i - bpp] if i >= bpp else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(line))
            previous = line
        return rows

    def at(self, x, y):
        start = x * self.channels
        return tuple(self.rows[y][start:start + 3])
