#!/usr/bin/env python3
"""Writes the large seeds of the fuzz corpus: files of up to a few MB that take the `.flabin` and
SVGA readers up to their limits (frames, records, inflated bytes, decoded pixels), so the
fuzzers explore inputs near those limits under scripts/fuzz's memory limit. Run from the
repository root; the output is deterministic."""
import random
import struct
import zlib

CORPUS = "fuzz/corpus"


def u16(value):
    return struct.pack("<H", value)


def text(value):
    data = value.encode()
    return u16(len(data)) + data


def flabin(frame_rate, textures, anims):
    out = u16(frame_rate) + u16(len(textures)) + b"".join(text(t) for t in textures) + u16(len(anims))
    for name, frame_count, layers in anims:
        out += text(name) + u16(frame_count) + u16(len(layers))
        for key_frames in layers:
            out += u16(len(key_frames)) + b"".join(key_frames)
    return out


def empty_key(index):
    return b"\x01" + u16(index)


def key(index, duration, texture=0):
    floats = struct.pack("<6f", 1, 1, 0, 0, float(index % 300), float(index % 200))
    return b"\x00" + u16(index) + u16(duration) + b"\x00" + u16(texture) + text("") + bytes([255, 0, 0, 0, 0]) + floats


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def field(number, payload):
    return varint(number << 3 | 2) + varint(len(payload)) + payload


def fixed32(number, value):
    return varint(number << 3 | 5) + struct.pack("<f", value)


def int32(number, value):
    return varint(number << 3) + varint(value)


def png(width, height, rng):
    rows = b"".join(b"\x00" + bytes(rng.getrandbits(8) for _ in range(width * 4)) for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def movie(frames, sprites, frames_per_sprite, images):
    params = fixed32(1, 750) + fixed32(2, 1334) + int32(3, 20) + int32(4, frames)
    message = field(1, b"2.0.0") + field(2, params)
    for key_name, data in images.items():
        message += field(3, field(1, key_name.encode()) + field(2, data))
    frame = field(2, fixed32(1, 1.0))
    for _ in range(sprites):
        message += field(4, field(1, b"bg") + frame * frames_per_sprite)
    return zlib.compress(message, 9)


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    rng = random.Random(38)
    # A million key frames that show nothing, in an animation of no frames: past the budget.
    empties = [[empty_key(i) for i in range(65535)] for _ in range(16)]
    write(f"{CORPUS}/flabin/many_empty_key_frames.flabin", flabin(25, [], [("a", 0, empties)]))
    # 60,000 key frames of one frame each in a long animation: within the budget.
    keys = [key(i, 1) for i in range(60000)]
    write(f"{CORPUS}/flabin/long_animation.flabin", flabin(25, ["a.png"], [("long", 65535, [keys])]))
    # One 8 KiB name over 65,535 layers with no key frames: layers count in the budget too.
    write(f"{CORPUS}/flabin/empty_layers.flabin", flabin(25, [], [("n" * 8192, 0, [[] for _ in range(65535)])]))
    # Records just under the budget, and a picture of random pixels (a few MB on disk).
    write(f"{CORPUS}/svga_reader/many_frames.svga", movie(6000, 80, 6000, {"bg": png(4, 2, rng)}))
    write(f"{CORPUS}/svga_reader/large_picture.svga", movie(20, 1, 20, {"bg": png(800, 800, rng)}))


if __name__ == "__main__":
    main()
