"""Reads .qreplay files for the end-to-end tests, as replay/ReplayFormat.h
lays them out: the preamble, the header, and each frame with where its
events lie in the file, so that a test can look at a recording and change
single bytes of it."""
import struct

MAGIC = b"QREPLAY\x1a"
FRAME_COUNT_OFFSET = 10
KINDS = {1: "key", 2: "pointer", 3: "stick", 4: "pause", 5: "quit", 6: "screen", 7: "turn", 8: "outcome"}


class Reader:
    def __init__(self, data, position=0):
        self.data, self.position = data, position

    def take(self, count):
        chunk = self.data[self.position:self.position + count]
        if len(chunk) != count:
            raise ValueError("the file ends early")
        self.position += count
        return chunk

    def u8(self):
        return self.take(1)[0]

    def fixed(self, fmt):
        return struct.unpack("<" + fmt, self.take(struct.calcsize(fmt)))[0]

    def varint(self):
        value, shift = 0, 0
        while True:
            byte = self.u8()
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value

    def svarint(self):
        value = self.varint()
        return (value >> 1) ^ -(value & 1)

    def string(self):
        return self.take(self.varint()).decode()


def read(path):
    """(header, frames): frames are dicts of length, events (each with its
    kind, values and byte offset), check and popups."""
    with open(path, "rb") as file:
        data = file.read()
    reader = Reader(data)
    if reader.take(8) != MAGIC:
        raise ValueError("wrong magic")
    header = {"format": reader.fixed("H"), "frames": reader.fixed("Q"), "size": reader.fixed("I")}
    header["start"] = reader.position
    header["version"] = reader.string()
    reader.position = header["start"] + header["size"]
    frames = []
    for _ in range(header["frames"]):
        frame = {"offset": reader.position, "events": [], "check": None, "popups": None}
        flags = reader.u8()
        if flags & 3 == 1:
            frame["length"] = reader.varint() / 1e9
        elif flags & 3 == 2:
            frame["length"] = reader.fixed("d")
        if flags & 4:
            for _ in range(reader.varint()):
                event = {"offset": reader.position, "kind": KINDS[reader.u8()]}
                kind = event["kind"]
                if kind == "key":
                    event["key"], event["held"] = reader.u8(), reader.u8()
                elif kind == "pointer":
                    event["phase"], event["id"] = reader.u8(), reader.svarint()
                    event["x"], event["y"] = reader.fixed("f"), reader.fixed("f")
                elif kind == "stick":
                    event["x"], event["y"] = reader.fixed("f"), reader.fixed("f")
                elif kind == "pause":
                    event["paused"] = reader.u8()
                elif kind == "screen":
                    event["size"] = (reader.fixed("f"), reader.fixed("f"), reader.fixed("f"))
                elif kind == "outcome":
                    event["id"], event["refusals"] = reader.u8(), reader.varint()
                frame["events"].append(event)
        if flags & 8:
            frame["check"] = {"second": reader.varint(), "player": reader.u8(), "x": reader.fixed("f"),
                              "y": reader.fixed("f"), "hp": reader.fixed("f"), "live": reader.varint(),
                              "kills": reader.varint(), "level": reader.varint(), "random": reader.fixed("Q")}
        if flags & 16:
            frame["popups"] = [reader.string() for _ in range(reader.varint())]
        frames.append(frame)
    return header, frames


def write_frame_count(path, count):
    with open(path, "r+b") as file:
        file.seek(FRAME_COUNT_OFFSET)
        file.write(struct.pack("<Q", count))
