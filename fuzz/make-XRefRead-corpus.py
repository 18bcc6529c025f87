#!/usr/bin/env python3
"""Writes the seed corpus of the XRefRead fuzz target into fuzz/corpus/XRefRead/.

Seeds are small PDF files with classic tables, cross-reference streams (Flate, PNG Up
predictor), a hybrid file, an incremental update, a Prev loop and damaged tables, and inputs of
the stream-entry mode (first byte 'W', see fuzz/XRefRead.cpp).
"""
import os
import struct
import zlib


def objects_part(objs, start):
    """Object bodies from offset start; returns the bytes and each object's offset."""
    out = b""
    offsets = {}
    for num, body in objs:
        offsets[num] = start + len(out)
        out += b"%d 0 obj\n%s\nendobj\n" % (num, body)
    return out, offsets


def classic(objs, prev=None, head=b"%PDF-1.4\n", base=b""):
    start = len(base) + len(head)
    body, offsets = objects_part(objs, start)
    xref_at = start + len(body)
    size = max(offsets) + 1
    table = b"xref\n0 1\n0000000000 65535 f \n"
    for num in sorted(offsets):
        table += b"%d 1\n%010d 00000 n \n" % (num, offsets[num])
    trailer = b"<< /Size %d /Root 1 0 R" % size
    if prev is not None:
        trailer += b" /Prev %d" % prev
    trailer += b" >>"
    return base + head + body + table + b"trailer\n" + trailer + b"\nstartxref\n%d\n%%%%EOF\n" % xref_at


def xref_stream(objs, extra_index=None, predictor=True):
    head = b"%PDF-1.5\n"
    body, offsets = objects_part(objs, len(head))
    stream_num = max(offsets) + 1
    xref_at = len(head) + len(body)
    offsets[stream_num] = xref_at
    rows = [b"\x00\x00\x00\x00"]
    for num in range(1, stream_num + 1):
        rows.append(b"\x01" + struct.pack(">H", offsets[num]) + b"\x00")
    if predictor:
        previous = b"\x00" * 4
        raw = b""
        for row in rows:
            raw += b"\x02" + bytes((a - b) & 0xFF for a, b in zip(row, previous))
            previous = row
        parms = b" /DecodeParms << /Predictor 12 /Columns 4 >>"
    else:
        raw = b"".join(rows)
        parms = b""
    data = zlib.compress(raw)
    index = b"" if extra_index is None else b" /Index [%s]" % extra_index
    dict_ = (b"<< /Type /XRef /Size %d /W [1 2 1]%s /Filter /FlateDecode%s /Length %d /Root 1 0 R >>"
             % (stream_num + 1, index, parms, len(data)))
    obj = b"%d 0 obj\n%s\nstream\n%s\nendstream\nendobj\n" % (stream_num, dict_, data)
    return head + body + obj + b"startxref\n%d\n%%%%EOF\n" % xref_at


def classic_one_subsection(objs, eol):
    """A classic table of one subsection, each entry's line ended by eol (two bytes or one)."""
    head = b"%PDF-1.4\n"
    body, offsets = objects_part(objs, len(head))
    xref_at = len(head) + len(body)
    size = max(offsets) + 1
    table = b"xref\n0 %d\n0000000000 65535 f%s" % (size, eol)
    for num in range(1, size):
        table += b"%010d 00000 n%s" % (offsets.get(num, 0), eol)
    trailer = b"<< /Size %d /Root 1 0 R >>" % size
    return head + body + table + b"trailer\n" + trailer + b"\nstartxref\n%d\n%%%%EOF\n" % xref_at


OBJS = [(1, b"<< /Type /Catalog /Pages 2 0 R >>"), (2, b"<< /Type /Pages /Kids [] /Count 0 >>")]
# Enough entries that the table runs over the tokenizer's chunks of 1024 bytes.
MANY = OBJS + [(num, b"null") for num in range(3, 130)]

first = classic(OBJS)
first_xref = int(first.rsplit(b"startxref\n", 1)[1].split(b"\n")[0])
update = classic([(2, b"<< /Type /Pages /Kids [] /Count 0 /Updated true >>")], prev=first_xref,
                 head=b"", base=first)
loop = first.replace(b"/Root 1 0 R >>", b"/Root 1 0 R /Prev %d >>" % first_xref)

SEEDS = {
    "classic": first,
    "classic-junk-before-header": b"junk line\n" + classic(OBJS)[0:],
    "incremental-update": update,
    "prev-loop": loop,
    "xref-stream-png": xref_stream(OBJS),
    "xref-stream-plain": xref_stream(OBJS, predictor=False),
    "bad-entry": first.replace(b" 00000 n", b" 00000 q", 1),
    "trailer-glued": first.replace(b"trailer\n<<", b"trailer<<"),
    "many-entries-crlf": classic_one_subsection(MANY, b"\r\n"),
    "many-entries-lone-lf": classic_one_subsection(MANY, b"\n"),
    "many-entries-some-loose": classic_one_subsection(MANY, b" \n").replace(
        b" 00000 n \n", b" 0 n\t\n", 7).replace(b"0000000", b"000000", 5),
    "stream-entries-index": b"W\x01\x02\x01\x01\x02\x00\x03\x0a\x02" + b"\x01\x00\x10\x00" * 5,
    "stream-entries-type2": b"W\x01\x02\x01\x00\x00" + b"\x02\x00\x05\x00\x00\x00\x00\x00",
    "stream-entries-bad-width": b"W\x09\x02\x01\x01\x00" + b"\x00" * 20,
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "XRefRead")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
