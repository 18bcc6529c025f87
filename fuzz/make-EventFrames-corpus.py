#!/usr/bin/env python3
"""Writes the seed corpus of the EventFrames fuzz target into fuzz/corpus/EventFrames/.

An input is what a server sends after the websocket upgrade: RFC 6455 frames, unmasked (FIN and
opcode byte, the length in 7 bits or 16 or 64 more, the payload). The payloads are the broker's
messages: a header byte and an event dictionary in the packed form.
"""
import os
import struct
import zlib


def pack_string(text):
    units = text.encode("utf-16-be")
    return struct.pack(">BBI", 65, 7, len(units) // 2) + struct.pack(">BI", 15, len(units)) + units


def pack_event(seq):
    return struct.pack(">BBI", 69, 7, 1) + pack_string("Seq") + struct.pack(">BBBBi", 64, 5, 4, 3, seq)


def frame(opcode, payload, fin=True):
    first = (0x80 if fin else 0) | opcode
    if len(payload) < 126:
        head = struct.pack(">BB", first, len(payload))
    elif len(payload) < 65536:
        head = struct.pack(">BBH", first, 126, len(payload))
    else:
        head = struct.pack(">BBQ", first, 127, len(payload))
    return head + payload


EVENT = b"\x00" + pack_event(1)
ZIPPED = b"\x04" + zlib.compress(pack_event(2))
SEEDS = {
    "binary": frame(2, EVENT),
    "compressed": frame(2, ZIPPED),
    "fragmented": frame(2, EVENT[:7], fin=False) + frame(0, EVENT[7:]),
    "pieces": frame(2, b"\x01" + pack_event(3)[:9]) + frame(2, b"\x03" + pack_event(3)[9:]),
    "ping-then-binary": frame(9, b"hello") + frame(2, EVENT),
    "text": frame(1, b"\x00not an event"),
    "close-1000": frame(8, struct.pack(">H", 1000)),
    "long-length": frame(2, b"\x00" + bytes(300)),
    "announced-huge": struct.pack(">BBQ", 0x82, 127, 1 << 40) + EVENT,
    "masked-from-server": struct.pack(">BB", 0x82, 0x80 | len(EVENT)) + b"\x01\x02\x03\x04" + EVENT,
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "EventFrames")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
