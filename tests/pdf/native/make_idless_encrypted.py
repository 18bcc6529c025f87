#!/usr/bin/env python3
"""Writes a small encrypted PDF file whose trailer has no ID, so that its keys are computed with
an empty file identifier (as a few producers write them; qpdf and other readers accept them).
qpdf always writes an ID, so the file is encrypted here, following the standard security handler
of ISO 32000-2 (7.6.4).

Usage: make_idless_encrypted.py CASE OUTPUT [PAGE-ENTRIES]
with CASE one of r2, r3, r4-rc4, r4-aes, r6; PAGE-ENTRIES (such as "/Rotate 90") go into the page
dictionary. User password "user", owner password "owner". The page's content stream, the page's
Note and the Info Title are encrypted; their plain values are CONTENT, NOTE and TITLE below."""

import hashlib
import os
import struct
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from pdf_rc4 import object_key, rc4

CONTENT = b"BT /F1 12 Tf 72 712 Td (Hidden words) Tj ET\n"
NOTE = b"Secret note"
TITLE = b"Secret title"
USER = b"user"
OWNER = b"owner"
PERMISSIONS = -4

PAD = bytes.fromhex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a")

# revision, V, key bytes, crypt filter method (None: no crypt filters)
CASES = {
    "r2": (2, 1, 5, None),
    "r3": (3, 2, 16, None),
    "r4-rc4": (4, 4, 16, "V2"),
    "r4-aes": (4, 4, 16, "AESV2"),
    "r6": (6, 5, 32, "AESV3"),
}


def aes_cbc(key, iv, data):
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return encryptor.update(data) + encryptor.finalize()


def aes_ecb(key, data):
    encryptor = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return encryptor.update(data) + encryptor.finalize()


def padded(password):
    return (password + PAD)[:32]


def rc4_rounds(key, data, revision):
    data = rc4(key, data)
    if revision >= 3:
        for i in range(1, 20):
            data = rc4(bytes(b ^ i for b in key), data)
    return data


# Revisions 2 to 4: algorithms 2, 3, 4 and 5 with an empty file identifier.
def legacy_entries(revision, n):
    digest = hashlib.md5(padded(OWNER)).digest()
    if revision >= 3:
        for _ in range(50):
            digest = hashlib.md5(digest).digest()
    o = rc4_rounds(digest[:n], padded(USER), revision)
    file_id = b""
    digest = hashlib.md5(padded(USER) + o + struct.pack("<i", PERMISSIONS) + file_id).digest()
    if revision >= 3:
        for _ in range(50):
            digest = hashlib.md5(digest[:n]).digest()
    key = digest[:n]
    if revision == 2:
        u = rc4(key, PAD)
    else:
        u = rc4_rounds(key, hashlib.md5(PAD + file_id).digest(), revision) + bytes(16)
    return key, o, u


def hash_2b(password, salt, udata):
    k = hashlib.sha256(password + salt + udata).digest()
    rounds = 0
    while True:
        e = aes_cbc(k[:16], k[16:32], (password + k + udata) * 64)
        k = (hashlib.sha256, hashlib.sha384, hashlib.sha512)[sum(e[:16]) % 3](e).digest()
        rounds += 1
        if rounds >= 64 and e[-1] <= rounds - 32:
            return k[:32]


def r6_entries():
    key = os.urandom(32)
    salts = os.urandom(32)
    u = hash_2b(USER, salts[0:8], b"") + salts[0:16]
    ue = aes_cbc(hash_2b(USER, salts[8:16], b""), bytes(16), key)
    o = hash_2b(OWNER, salts[16:24], u) + salts[16:32]
    oe = aes_cbc(hash_2b(OWNER, salts[24:32], u), bytes(16), key)
    perms = aes_ecb(key, struct.pack("<i", PERMISSIONS) + b"\xff\xff\xff\xffTadb" + os.urandom(4))
    return key, o, u, oe, ue, perms


def object_cipher(key, method, number, data):
    if method == "AESV3":
        iv = os.urandom(16)
        return iv + aes_cbc(key, iv, pkcs7(data))
    salt = b"sAlT" if method == "AESV2" else b""
    key = object_key(key, number, salt)
    if method == "AESV2":
        iv = os.urandom(16)
        return iv + aes_cbc(key, iv, pkcs7(data))
    return rc4(key, data)


def pkcs7(data):
    n = 16 - len(data) % 16
    return data + bytes([n]) * n


def encrypt_dict(revision, v, n, method, o, u, extra):
    entries = b"/Filter /Standard /V %d /R %d /Length %d /P %d /O <%s> /U <%s>" % (
        v, revision, n * 8, PERMISSIONS, o.hex().encode(), u.hex().encode())
    if method:
        entries += b" /CF << /StdCF << /CFM /%s /AuthEvent /DocOpen /Length %d >> >>" % (
            method.encode(), n)
        entries += b" /StmF /StdCF /StrF /StdCF"
    return b"<< " + entries + extra + b" >>"


def main():
    revision, v, n, method = CASES[sys.argv[1]]
    extra = b""
    if revision == 6:
        key, o, u, oe, ue, perms = r6_entries()
        extra = b" /OE <%s> /UE <%s> /Perms <%s>" % (oe.hex().encode(), ue.hex().encode(),
                                                     perms.hex().encode())
    else:
        key, o, u = legacy_entries(revision, n)
    page_entries = sys.argv[3].encode() if len(sys.argv) > 3 else b""
    note = object_cipher(key, method, 3, NOTE)
    content = object_cipher(key, method, 4, CONTENT)
    title = object_cipher(key, method, 5, TITLE)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /PieceInfo "
        b"<< /Note <" + note.hex().encode() + b"> >> " + page_entries + b" >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Title <" + title.hex().encode() + b"> >>",
        encrypt_dict(revision, v, n, method, o, u, extra),
    ]
    out = bytearray(b"%PDF-1.7\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info 5 0 R /Encrypt 6 0 R >>\n" % (
        len(objects) + 1)
    out += b"startxref\n%d\n%%%%EOF\n" % xref
    with open(sys.argv[2], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
