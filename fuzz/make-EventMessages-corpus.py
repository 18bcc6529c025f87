#!/usr/bin/env python3
"""Writes the seed corpus of the EventMessages fuzz target into fuzz/corpus/EventMessages/.

An input is a sequence of the broker's websocket messages, each as a 2-byte big-endian length and
that many bytes: a header byte (bits 0-1: 0 whole, 1 first, 2 middle, 3 last piece; bit 2: zlib
payload) and the payload, a dictionary in the packed form (tagged big-endian items: a dictionary
is index 69 with a 32-bit count, keys are strings, index 65, values anys, index 64).
"""
import os
import struct
import zlib


def pack_string(text):
    units = text.encode("utf-16-be")
    return struct.pack(">BBI", 65, 7, len(units) // 2) + struct.pack(">BI", 15, len(units)) + units


def pack_event(seq, text="ZIV"):
    return (struct.pack(">BBI", 69, 7, 2) + pack_string("Seq") + struct.pack(">BBBBi", 64, 5, 4, 3, seq)
            + pack_string("Type") + struct.pack(">BBB", 64, 5, 18) + pack_string(text))


def message(kind, compressed, payload, extra=0):
    return bytes([(kind & 3) | (4 if compressed else 0) | extra]) + payload


def sequence(*messages):
    return b"".join(struct.pack(">H", len(m)) + m for m in messages)


EVENT = pack_event(1)
ZIPPED = zlib.compress(pack_event(2))
SEEDS = {
    "whole": sequence(message(0, False, EVENT)),
    "whole-compressed": sequence(message(0, True, ZIPPED)),
    "three-pieces": sequence(message(1, False, EVENT[:10]), message(2, False, EVENT[10:20]),
                             message(3, False, EVENT[20:])),
    "compressed-pieces": sequence(message(1, False, ZIPPED[:8]), message(3, True, ZIPPED[8:])),
    "second-first-piece": sequence(message(1, False, EVENT[:5]), message(1, False, EVENT[:12]),
                                   message(3, False, EVENT[12:])),
    "whole-after-unfinished": sequence(message(1, False, EVENT[:5]), message(0, False, EVENT)),
    "orphan-pieces": sequence(message(2, False, EVENT[5:]), message(3, False, EVENT[5:]),
                              message(0, False, EVENT)),
    "high-bits": sequence(message(0, False, EVENT, 0xF8)),
    "empty-and-header-only": sequence(b"", b"\x00", b"\x04"),
    "not-zlib": sequence(message(0, True, b"\x01\x02\x03")),
    "zlib-of-zeros": sequence(message(0, True, zlib.compress(bytes(1 << 20)))),
    "huge-count": sequence(message(0, False, struct.pack(">BBI", 69, 7, 0x7FFFFFFF))),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "EventMessages")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
