#!/usr/bin/python3
"""Prints packed page signatures of random tokens, one per line, computed here from the stored
form's rule alone: "<packed bytes in hex> <code>:<operand> ..." (no tokens after the hex for an
empty signature).

Each token is a code byte, then for the codes 0, 2, 4, 6, 7, 13, 17, 21 and 34 its operand as a
signed 32-bit little-endian integer. Four bytes close the packed form: h starts at the number of
bytes before it, and for each byte h = (h << 4) XOR (h >> 28) XOR byte in 32 bits, stored
little-endian.
"""
import random
import struct

WITH_OPERAND = {0, 2, 4, 6, 7, 13, 17, 21, 34}


def check_value(data):
    h = len(data) & 0xFFFFFFFF
    for byte in data:
        h = ((h << 4) & 0xFFFFFFFF) ^ (h >> 28) ^ byte
    return h


def pack(tokens):
    data = bytearray()
    for code, operand in tokens:
        data.append(code)
        if code in WITH_OPERAND:
            data += struct.pack("<i", operand)
    return bytes(data) + struct.pack("<I", check_value(data))


rng = random.Random(141)
lengths = [0, 1, 2, 7, 8, 9, 31, 32, 33, 100, 1000]
for length in lengths:
    tokens = []
    for _ in range(length):
        code = rng.randrange(256)
        operand = -1
        if code in WITH_OPERAND:
            operand = rng.choice([0, -1, 1, 5, 2**31 - 1, -2**31, rng.randrange(-2**31, 2**31)])
        tokens.append((code, operand))
    print(pack(tokens).hex(), " ".join("%d:%d" % t for t in tokens))
