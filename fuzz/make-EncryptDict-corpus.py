#!/usr/bin/env python3
"""Writes the seed corpus of the EncryptDict fuzz target into fuzz/corpus/EncryptDict/ (layout in
the target's opening comment). The Encrypt dictionaries are those of the qpdf-encrypted test
fixtures in tests/pdf/native/EncryptionFixtures.inc, opened with the user, the owner and a wrong
password, plus a few damaged variants (among them revision 3 dictionaries without Length)."""
import ast
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "pdf", "native", "EncryptionFixtures.inc")
OUT = os.path.join(HERE, "corpus", "EncryptDict")

KEYS = {"Filter": 0, "V": 1, "R": 2, "Length": 3, "P": 4, "O": 5, "U": 6, "OE": 7, "UE": 8,
        "Perms": 9, "StmF": 10, "StrF": 11, "EncryptMetadata": 12, "CFM": 13, "CFLength": 14}
NAME, INT, STRING, BOOL = 0, 1, 2, 3


def entry(key, kind, value):
    return bytes([KEYS[key], kind, len(value)]) + value


def fixtures():
    text = open(FIXTURES, encoding="utf-8").read()
    for block in re.findall(r"\{(.*?)\},\n", text, re.S):
        # Adjacent C string literals ("a""b") are adjacent Python literals too; their \x escapes
        # are the UTF-8 bytes.
        fields = [ast.literal_eval(f.strip()).encode("latin-1") if f.strip().startswith('"')
                  else f.strip() for f in re.split(r",\n", block)]
        yield fields


def dictionary(f, with_length=True):
    (_, _, _, v, r, length, p, meta, stmf, strf, cfm, cflength, o, u, oe, ue, perms) = f[:17]
    v, r, length, p, cflength = (x.encode() for x in (v, r, length, p, cflength))
    out = entry("Filter", NAME, b"Standard") + entry("V", INT, v)
    out += entry("R", INT, r) + entry("P", INT, p)
    if length != b"0" and with_length:
        out += entry("Length", INT, length)
    for key, value in (("O", o), ("U", u), ("OE", oe), ("UE", ue), ("Perms", perms)):
        if value:
            out += entry(key, STRING, bytes.fromhex(value.decode()))
    if meta == "false":
        out += entry("EncryptMetadata", BOOL, b"")
    for key, value in (("StmF", stmf), ("StrF", strf), ("CFM", cfm)):
        if value:
            out += entry(key, NAME, value)
    if cflength != b"0":
        out += entry("CFLength", INT, cflength)
    return out


def seed(password, ident, body):
    password = password[:31]
    return bytes([len(password)]) + password + bytes([len(ident)]) + ident + body


def main():
    os.makedirs(OUT, exist_ok=True)
    count = 0
    for f in fixtures():
        name = re.sub(r"[^A-Za-z0-9]+", "-", f[0].decode()).strip("-").lower()
        ident = bytes.fromhex(f[17].decode())
        body = dictionary(f)
        seeds = {
            "user": seed(f[1], ident, body),
            "owner": seed(f[2], ident, body),
            "wrong": seed(b"wrong", ident, body),
            "short-o": seed(f[1], ident, body + entry("O", STRING, b"\x01" * 7)),
            "bad-cfm": seed(f[1], ident, body + entry("CFM", NAME, b"ROT13")),
        }
        if f[3] == "2" and f[4] == "3":
            # A revision 3 dictionary that lost its Length: opened with the 128-bit key.
            seeds["no-length"] = seed(f[1], ident, dictionary(f, False))
        for suffix, data in seeds.items():
            with open(os.path.join(OUT, "%s-%s" % (name, suffix)), "wb") as out:
                out.write(data)
            count += 1
    print("wrote", count, "seeds")


if __name__ == "__main__":
    main()
