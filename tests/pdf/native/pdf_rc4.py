"""RC4 and the per-object key of the PDF standard security handler, written out so that test
fixtures can be enciphered without our own code."""

import hashlib


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 255
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) & 255
        j = (j + s[i]) & 255
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) & 255])
    return bytes(out)


def object_key(file_key, number, salt=b""):
    """The key of object `number` (generation 0); salt is b"sAlT" for AES-128."""
    digest = hashlib.md5(file_key + number.to_bytes(3, "little") + b"\0\0" + salt).digest()
    return digest[:min(len(file_key) + 5, 16)]
