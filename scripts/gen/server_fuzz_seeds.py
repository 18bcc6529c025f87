#!/usr/bin/python3
"""Writes the seed corpus of the ServerBlocks fuzz target (fuzz/corpus/ServerBlocks/): client
bytes as a server connection receives them, blocks packed by hand from the block table (a 4-byte
big-endian length, then the packed request dict) and the packed-form tables."""

import os
import struct
import sys

TAG_UINT8, TAG_UINT32, TAG_INT32, TAG_BOOL, TAG_BLOCK = 5, 7, 3, 9, 15
INDEX_ANY, INDEX_STRING, INDEX_DICT = 64, 65, 69


def string(text):
    units = text.encode("utf-16-be")
    return (bytes([INDEX_STRING, TAG_UINT32]) + struct.pack(">I", len(units) // 2) +
            bytes([TAG_BLOCK]) + struct.pack(">I", len(units)) + units)


def any_string(text):
    return bytes([INDEX_ANY, TAG_UINT8, 18]) + string(text)


def any_bool(value):
    return bytes([INDEX_ANY, TAG_UINT8, 10, TAG_BOOL, 1 if value else 0])


def any_int32(value):
    return bytes([INDEX_ANY, TAG_UINT8, 4, TAG_INT32]) + struct.pack(">i", value)


def request(method, *parameters, zipped=False):
    entries = [("M", any_string(method))]
    entries += [("P%d" % i, p) for i, p in enumerate(parameters, 1)]
    if zipped:
        entries.append(("PZIPPED", any_bool(True)))
    out = bytes([INDEX_DICT, TAG_UINT32]) + struct.pack(">I", len(entries))
    for key, value in entries:
        out += string(key) + value
    return out


def block(body):
    return struct.pack(">I", len(body)) + body


SEEDS = {
    "version": block(request("GetServerVersion")),
    "echo_zipped": block(request("Echo", any_string("hello " * 50), zipped=True)),
    "identify_then_clients": block(request("SetClientIdentification", any_string("fuzz-1"))) +
    block(request("GetClients", any_bool(False))),
    "identify_without_name": block(request("SetClientIdentification")),
    "later_async": block(request("Later", any_int32(7))) + block(request("GetNumberConnections")),
    "later_without_parameter": block(request("Later", zipped=True)),
    # A pointer value arrives without its pointee and cannot be echoed back: found by the target.
    "later_pointer_parameter": block(request("Later", bytes([INDEX_ANY, TAG_UINT8, 17]),
                                             any_int32(7))) +
    block(request("GetNumberConnections")),
    "unknown_method": block(request("NoSuchMethod", zipped=True)),
    "debug_info": block(request("GetZQMDebugInfo")),
    "length_zero": struct.pack(">I", 0),
    "length_too_big": struct.pack(">I", 20971521),
    "body_not_a_dict": block(string("not a request")),
    "body_cut_short": block(request("Echo", any_string("x")))[:-3],
    "method_not_text": block(bytes([INDEX_DICT, TAG_UINT32]) + struct.pack(">I", 1) + string("M") +
                             any_int32(3)),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "fuzz", "corpus", "ServerBlocks")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
