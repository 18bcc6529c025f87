#!/usr/bin/env python3
"""Writes the seed corpus of the OpenDocument fuzz target into fuzz/corpus/OpenDocument/.

Each seed is a small whole PDF file: the shapes the open road takes (classic table, cross-reference
stream, object stream, incremental update) and the damage it must survive (wrong offsets, no
table, no Root, truncation, object streams that list themselves or each other, a bomb).
Files named found-* beside them are inputs that fuzzing found slow or failing, kept as they are.
"""
import hashlib
import os
import struct
import sys
import zlib

from pdfseed import classic, stream, write_seeds, xref_stream_file

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pdf",
                                "native"))
from pdf_rc4 import object_key, rc4  # noqa: E402


def object_stream(pairs, first_shift=0, n_override=None):
    head = b" ".join(b"%d %d" % (num, off) for num, off in pairs_offsets(pairs))
    body = b"".join(text + b" " for _, text in pairs)
    data = head + b" " + body
    n = len(pairs) if n_override is None else n_override
    return stream(data, b"/Type /ObjStm /N %d /First %d " % (n, len(head) + 1 + first_shift))


def pairs_offsets(pairs):
    offset = 0
    for num, text in pairs:
        yield num, offset
        offset += len(text) + 1


CATALOG = b"<< /Type /Catalog /Pages 2 0 R >>"
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
PAGE = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>"
CONTENT = stream(b"BT /F1 12 Tf 72 712 Td (Hello) Tj ET")

PAD = bytes.fromhex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a")


def revision3_without_length(length_entry):
    """Objects 1..5 (the fifth the Info dictionary) enciphered with 128-bit RC4 of revision 3,
    empty user password and owner password "owner", and an Encrypt dictionary whose Length
    entry is length_entry (a misspelt or missing Length)."""
    ident = bytes(range(16))
    p = -4
    h = hashlib.md5(b"owner" + PAD[:27]).digest()
    for _ in range(50):
        h = hashlib.md5(h).digest()
    o = rc4(h, PAD)
    for i in range(1, 20):
        o = rc4(bytes(b ^ i for b in h), o)
    key = hashlib.md5(PAD + o + struct.pack("<i", p) + ident).digest()
    for _ in range(50):
        key = hashlib.md5(key).digest()
    u = rc4(key, hashlib.md5(PAD + ident).digest())
    for i in range(1, 20):
        u = rc4(bytes(b ^ i for b in key), u)
    u += PAD[:16]
    content = zlib.compress(b"BT /F1 12 Tf 72 712 Td (Hello) Tj ET")
    content = rc4(object_key(key, 4), content)
    title = rc4(object_key(key, 5), b"secret title")
    return classic([CATALOG, PAGES, PAGE,
                    b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(content) + content +
                    b"\nendstream",
                    b"<< /Title <" + title.hex().encode() + b"> >>",
                    b"<< /Filter /Standard /V 2 /R 3 " + length_entry + b"/P -4 /O <" +
                    o.hex().encode() + b"> /U <" + u.hex().encode() + b"> >>"],
                   b"/Info 5 0 R /Encrypt 6 0 R /ID [<" + ident.hex().encode() + b"> <" +
                   ident.hex().encode() + b">] ")


def predictor_row_cut(kept):
    """A one-column 16-bit RGB image with PNG predictors whose data ends kept bytes into its
    last row."""
    rows = b""
    for row in range(5):
        rows += bytes([1 + row % 2]) + bytes((row * 40 + i * 7) & 255 for i in range(6))
    data = zlib.compress(rows[:4 * 7 + 1 + kept])
    return classic([CATALOG, PAGES, PAGE, CONTENT,
                    b"<< /Type /XObject /Subtype /Image /Width 1 /Height 5 /ColorSpace /DeviceRGB "
                    b"/BitsPerComponent 16 /Filter /FlateDecode /DecodeParms << /Predictor 12 "
                    b"/Colors 3 /BitsPerComponent 16 /Columns 1 >> /Length %d >>\nstream\n"
                    % len(data) + data + b"\nendstream"])


SEEDS = {
    "classic": classic([CATALOG, PAGES, PAGE, CONTENT]),
    "classic-info-id": classic(
        [CATALOG, PAGES, PAGE, CONTENT, b"<< /Title (T\\351st) /Producer <FEFF0041> >>"],
        b"/Info 5 0 R /ID [<0011> <2233>] "),
    "wrong-offsets": classic([CATALOG, PAGES, PAGE, CONTENT], offset_shift=7),
    "no-header": classic([CATALOG, PAGES, PAGE, CONTENT], header=b""),
    "junk-before-header": classic([CATALOG, PAGES, PAGE, CONTENT], header=b"junk\n%PDF-1.7\n"),
    "no-xref": classic([CATALOG, PAGES, PAGE, CONTENT]).split(b"xref\n")[0],
    "truncated": classic([CATALOG, PAGES, PAGE, CONTENT])[:150],
    "xref-stream": xref_stream_file([CATALOG, PAGES, PAGE, CONTENT]),
    "object-stream": xref_stream_file(
        [CATALOG, b"null", b"null", CONTENT,
         object_stream([(2, PAGES), (3, PAGE)])],
        in_stream=(5, [2, 3])),
    "object-stream-lists-itself": xref_stream_file(
        [CATALOG, PAGES, PAGE, CONTENT, object_stream([(5, b"<< /A 1 >>")])],
        in_stream=(5, [5])),
    "object-streams-cycle": xref_stream_file(
        [CATALOG, PAGES, PAGE, CONTENT, object_stream([(6, b"42")]),
         object_stream([(5, b"43")])],
        in_stream=(6, [5])),
    "object-stream-bad-n": xref_stream_file(
        [CATALOG, b"null", PAGE, CONTENT, object_stream([(2, PAGES)], n_override=100000)],
        in_stream=(5, [2])),
    "object-stream-bad-first": xref_stream_file(
        [CATALOG, b"null", PAGE, CONTENT, object_stream([(2, PAGES)], first_shift=-1000)],
        in_stream=(5, [2])),
    "deep-nesting": classic([CATALOG, PAGES, PAGE, CONTENT, b"[" * 300 + b"]" * 300]),
    "reference-cycle": classic([CATALOG, PAGES, PAGE, CONTENT, b"<< /Next 6 0 R >>",
                                b"<< /Next 5 0 R >>"], b"/Info 5 0 R "),
    "length-indirect": classic([CATALOG, PAGES, PAGE,
                                b"<< /Length 5 0 R >>\nstream\nBT ET\nendstream", b"6"]),
    "flate-bomb": classic([CATALOG, PAGES, PAGE, stream(b"\0" * 4000000)]),
    "encrypted": classic([CATALOG, PAGES, PAGE, CONTENT,
                          b"<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>"],
                         b"/Encrypt 5 0 R /ID [<00> <00>] "),
    # Found by fuzzing: 64 KiB of NUL bytes (white space) inside the catalog took the object
    # scanner quadratic time.
    "nul-run-in-catalog": classic([b"<< /Type /Catalog" + b"\0" * 65536 + b"/Pages 2 0 R >>",
                                   PAGES, PAGE, CONTENT]),
    # Objects that break the grammar and are read as far as it allows.
    "damaged-objects": classic([CATALOG, PAGES,
                                b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R "
                                b">> >> /Annots [5 0 R 0 R] /Contents 4 0 R >>",
                                b"<< /Length 35 >> stream BT /F1 12 Tf 72 712 Td (Hello) Tj ET"
                                b"\nendstream",
                                b"<< /Type /Font /Subtype /TrueType /BaseFont /A+Arial,Unicode MS "
                                b"/FirstChar 32 >>"]),
    "no-root": classic([CATALOG, PAGES, PAGE, CONTENT]).replace(b"/Root 1 0 R ", b""),
    "incremental": classic([CATALOG, PAGES, PAGE, CONTENT]) +
    b"4 0 obj\n" + stream(b"BT ET") + b"\nendobj\nxref\n4 1\n0000000000 00000 n \n"
    b"trailer\n<< /Size 5 /Root 1 0 R /Prev 9999 >>\nstartxref\n0\n%%EOF\n",
    # A Prev that is no offset must not end the chain quietly: the catalog is in the first
    # revision only.
    "prev-not-integer": classic([CATALOG, PAGES, PAGE, CONTENT]) +
    b"5 0 obj\n<< /Title (t) >>\nendobj\nxref\n0 1\n0000000000 65535 f \n"
    b"trailer\n<< /Size 6 /Root 1 0 R /Info 5 0 R /Prev /Foo >>\n%%EOF\n",
    # Stream Lengths that disagree with endstream: the data ends at the keyword.
    "length-missing": classic([CATALOG, PAGES, PAGE, b"<< >>\nstream\nBT ET\nendstream"]),
    "length-short": classic([CATALOG, PAGES, PAGE, b"<< /Length 2 >>\nstream\nBT ET\nendstream"]),
    "length-long": classic([CATALOG, PAGES, PAGE,
                            b"<< /Length 400 >>\nstream\nBT ET\nendstream"]),
    "length-indirect-missing": classic([CATALOG, PAGES, PAGE,
                                        b"<< /Length 9 0 R >>\nstream\nBT ET\nendstream"]),
    # The trailer's Encrypt names an object that reads as no value at all: read as unencrypted.
    "encrypt-not-a-dictionary": classic([CATALOG, PAGES, PAGE, CONTENT, b")"],
                                        b"/Encrypt 5 0 R /ID [<00> <00>] "),
    # Revision 3 that lost its Length: the 40-bit default fails, the 128-bit key opens it.
    "encrypt-r3-length-misspelt": revision3_without_length(b"/Wength 128 "),
    "encrypt-r3-length-missing": revision3_without_length(b""),
    # PNG predictor data that ends inside the last row.
    "predictor-row-cut": predictor_row_cut(1),
    "object-stream-out-of-order": xref_stream_file(
        [CATALOG, b"null", b"null", CONTENT,
         stream(b"3 0 2 72 " + PAGE + b" " + PAGES, b"/Type /ObjStm /N 2 /First 9 ")],
        in_stream=(5, [2, 3])),
}

write_seeds("OpenDocument", SEEDS)
