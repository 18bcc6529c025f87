#!/usr/bin/env python3
"""Writes the seed corpus of the IccProfile fuzz target into fuzz/corpus/IccProfile/.

Each seed is the bytes of an ICC profile: small profiles written here field by field (every
device class, both description types, white and black points, a device link, the enciphered
mark, a stored profile ID) and the two smallest profiles of Debian's icc-profiles-free when it is
installed.
"""
import os
import shutil
import struct


def word(value):
    return struct.pack(">I", value)


def profile(device_class=b"mntr", space=b"RGB ", pcs=b"XYZ ", signature=b"acsp",
            version=(0x04, 0x20), tags=(), profile_id=bytes(16)):
    header = bytearray(128)
    header[8], header[9] = version
    header[12:16] = device_class
    header[16:20] = space
    header[20:24] = pcs
    header[36:40] = signature
    header[84:100] = profile_id
    table = word(len(tags))
    data = b""
    offset = 128 + 4 + 12 * len(tags)
    for name, body in tags:
        table += name + word(offset + len(data)) + word(len(body))
        data += body + b"\0" * (-len(body) % 4)
    whole = bytearray(bytes(header) + table + data)
    whole[0:4] = word(len(whole))
    return bytes(whole)


def text_description(text):
    body = b"desc" + word(0) + word(len(text) + 1) + text + b"\0"
    return body + word(0) + word(0) + b"\0\0\0" + bytes(67)


def multi_localized(records):
    body = b"mluc" + word(0) + word(len(records)) + word(12)
    offset = 16 + 12 * len(records)
    texts = b""
    for code, text in records:
        encoded = text.encode("utf-16-be")
        body += code + word(len(encoded)) + word(offset + len(texts))
        texts += encoded
    return body + texts


def xyz(x, y, z):
    return b"XYZ " + word(0) + b"".join(struct.pack(">i", round(v * 65536)) for v in (x, y, z))


SEEDS = {
    "display-mluc": profile(tags=[(b"desc", multi_localized([(b"deDE", "Gr\u00fcn"), (b"enUS", "Green")])),
                                  (b"wtpt", xyz(0.9642, 1.0, 0.8249)), (b"bkpt", xyz(0, 0, 0))]),
    "printer-desc": profile(b"prtr", b"CMYK", version=(0x02, 0x10),
                            tags=[(b"desc", text_description(b"Press")), (b"desc", text_description(b"Later"))]),
    "input-gray": profile(b"scnr", b"GRAY", tags=[(b"desc", text_description(b""))]),
    "abstract-lab": profile(b"abst", b"Lab ", b"Lab ", tags=[(b"wtpt", xyz(0.5, 0.5, 0.5)[:16])]),
    "space-xyz": profile(b"spac", b"XYZ ", profile_id=bytes(range(1, 17))),
    "named": profile(b"nmcl", b"HSV "),
    "link": profile(b"link", b"RGB ", b"CMYK", tags=[(b"desc", multi_localized([(b"enUS", "Link")]))]),
    "enciphered": profile(signature=b"eecp", tags=[(b"desc", text_description(b"Secret"))]),
    "unknown-class": profile(b"ouch"),
    "header-only": profile()[:128],
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "IccProfile")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    for name in ("Gray.icc", "Gray-CIE_L.icc"):
        source = os.path.join("/usr/share/color/icc", name)
        if os.path.exists(source):
            shutil.copyfile(source, os.path.join(folder, "icc-profiles-free-" + name))


if __name__ == "__main__":
    main()
