#!/usr/bin/python3
"""Fixtures of the PDF/X TrueType font and JPEG 2000 rules, written by pikepdf into the folder
given as the first argument.

tt-*.pdf    one page showing "Hello" in one font F1 (DejaVuSans subsets made by fontTools):
  tt-winansi          nonsymbolic, /Encoding /WinAnsiEncoding
  tt-diff             nonsymbolic, << /BaseEncoding /WinAnsiEncoding /Differences [72 /H] >>
  tt-diff-mac         nonsymbolic, << /BaseEncoding /MacRomanEncoding /Differences [72 /H] >>
  tt-diff-badname     as tt-diff-mac with a name without Unicode value (/zzqqx) in /Differences
  tt-diff-nounicode   as tt-diff-mac over a program without a (3,1) cmap subtable
  tt-noenc            nonsymbolic without /Encoding
  tt-sym-two          symbolic without /Encoding, cmap subtables (1,0) and (3,0)
  tt-sym-two-31       symbolic without /Encoding, cmap subtables (3,1) and (1,0)
  tt-sym-one          symbolic without /Encoding, one cmap subtable (3,0)
  tt-sym-enc          symbolic with /Encoding /WinAnsiEncoding, one subtable (3,0)
  tt-sym-unembedded   symbolic without /Encoding, not embedded
  tt-type1            Helvetica, not embedded
  tt-twice            tt-diff's font shown by two texts and one clipping text
jpx-*.pdf   one image XObject /Filter /JPXDecode from opj_compress, its colr boxes replaced:
  jpx-rgb             3 components of 8 bits, one colr (METH 1, sRGB, APPROX 0)
  jpx-two-components  2 components of 8 bits, one colr (METH 1, sRGB)
  jpx-12bit           1 component of 12 bits, one colr (METH 1, greyscale)
  jpx-two-colr        3 components, colr (METH 1 sRGB APPROX 1) and (METH 1 sRGB APPROX 0)
  jpx-no-approx       3 components, colr (METH 4 APPROX 0) and (METH 1 sRGB APPROX 2)
  jpx-ciejab          3 components, two colr (METH 1, CIEJab (19), APPROX 1)
  jpx-meth4           3 components, one colr (METH 4, APPROX 1)
  The following are not decodable (too large to decode, or of varying depths); each image's
  JPEG 2000 data is also written beside the PDF as <name>.jp2 or <name>.j2k for opj_dump:
  jpx-huge-two-components  jpx-two-components, ihdr and SIZ saying 60000 x 60000 in one tile
  jpx-huge-12bit           jpx-12bit made as large
  jpx-huge-meth4           jpx-meth4 made as large
  jpx-mixed-depths         jpx-rgb with ihdr depth 255, a bpcc box (8, 8, 16 bits) and the SIZ
                           depth of the third component 16 bits
  j2k-huge                 jpx-rgb's bare codestream made as large (no JP2 boxes)
"""
import os
import struct
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


def font_document(name, font_of, content=None):
    pdf = pikepdf.new()
    font = font_of(pdf)
    programs.new_page(pdf, content or programs.show_text("F1", HELLO), {"/F1": font})
    save(pdf, name)


def dict_encoding(base, differences):
    return pikepdf.Dictionary(BaseEncoding=Name(base), Differences=differences)


UNICODE = programs.truetype_program(((3, 1),))
NO_UNICODE = programs.truetype_program(((1, 0),))
SYM_ONE = programs.truetype_program(((3, 0),))
SYM_TWO = programs.truetype_program(((1, 0), (3, 0)))
SYM_TWO_31 = programs.truetype_program(((3, 1), (1, 0)))
SYMBOLIC_CODES = bytes([0x48, 0x65, 0x6C, 0x6C, 0x6F])

TRUETYPE_CASES = {
    "tt-winansi.pdf": lambda p: programs.truetype_font(p, UNICODE, 32, Name.WinAnsiEncoding),
    "tt-diff.pdf": lambda p: programs.truetype_font(
        p, UNICODE, 32, dict_encoding("/WinAnsiEncoding", [72, Name.H])),
    "tt-diff-mac.pdf": lambda p: programs.truetype_font(
        p, UNICODE, 32, dict_encoding("/MacRomanEncoding", [72, Name.H])),
    "tt-diff-badname.pdf": lambda p: programs.truetype_font(
        p, UNICODE, 32, dict_encoding("/MacRomanEncoding", [72, Name.H, 101, Name("/zzqqx")])),
    "tt-diff-nounicode.pdf": lambda p: programs.truetype_font(
        p, NO_UNICODE, 32, dict_encoding("/MacRomanEncoding", [72, Name.H])),
    "tt-noenc.pdf": lambda p: programs.truetype_font(p, UNICODE, 32),
    "tt-sym-two.pdf": lambda p: programs.truetype_font(p, SYM_TWO, 4),
    "tt-sym-two-31.pdf": lambda p: programs.truetype_font(p, SYM_TWO_31, 4),
    "tt-sym-one.pdf": lambda p: programs.truetype_font(p, SYM_ONE, 4),
    "tt-sym-enc.pdf": lambda p: programs.truetype_font(p, SYM_ONE, 4, Name.WinAnsiEncoding),
    "tt-sym-unembedded.pdf": lambda p: programs.truetype_font(p, None, 4),
    "tt-type1.pdf": lambda p: p.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)),
}
for file_name, make in TRUETYPE_CASES.items():
    font_document(file_name, make)

# Two texts and a clipping text in one font.
font_document("tt-twice.pdf", TRUETYPE_CASES["tt-diff.pdf"],
              programs.show_text("F1", HELLO) + programs.show_text("F1", b"He", y=70) +
              b"BT /F1 24 Tf 7 Tr 150 40 Td <48656C6C6F> Tj ET 0 0 300 100 re f\n")


# JPEG 2000 images.
def jp2_boxes(data):
    boxes = []
    at = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        header = 8
        if length == 1:
            length = struct.unpack(">Q", data[at + 8:at + 16])[0]
            header = 16
        elif length == 0:
            length = len(data) - at
        boxes.append((kind, data[at + header:at + length]))
        at += length
    return boxes


def box(kind, payload):
    return struct.pack(">I4s", len(payload) + 8, kind) + payload


def colr(method, approx, enum_cs=None, precedence=0):
    payload = bytes([method, precedence, approx])
    if method == 1:
        payload += struct.pack(">I", enum_cs)
    else:
        payload += b"\x00" * 8
    return box(b"colr", payload)


def with_colr_boxes(jp2, colr_boxes):
    """The file with the colr boxes of its jp2h header replaced by the given ones."""
    out = b""
    for kind, payload in jp2_boxes(jp2):
        if kind == b"jp2h":
            inner = b"".join(box(k, p) for k, p in jp2_boxes(payload) if k != b"colr")
            payload = inner + b"".join(colr_boxes)
        out += box(kind, payload)
    return out


def opj_compress(width, height, components, bits):
    """A JP2 file of a gradient written by opj_compress from raw samples."""
    with tempfile.TemporaryDirectory() as scratch:
        raw = os.path.join(scratch, "in.raw")
        samples = bytearray()
        wide = bits > 8
        for component in range(components):
            for y in range(height):
                for x in range(width):
                    value = ((x * 7 + y * 3 + component * 50) * (1 << bits) // 256) % (1 << bits)
                    samples += struct.pack(">H", value) if wide else bytes([value])
        with open(raw, "wb") as f:
            f.write(bytes(samples))
        out = os.path.join(scratch, "out.jp2")
        subprocess.run(["opj_compress", "-i", raw, "-o", out, "-n", "2", "-F",
                        "%d,%d,%d,%d,u" % (width, height, components, bits)],
                       check=True, stdout=subprocess.DEVNULL)
        with open(out, "rb") as f:
            return f.read()


def jpx_document(name, jp2):
    pdf = pikepdf.new()
    image = pdf.make_stream(jp2, Type=Name.XObject, Subtype=Name.Image, Width=16, Height=16,
                            Filter=Name.JPXDecode)
    programs.new_page(pdf, b"q 80 0 0 80 10 10 cm /Im1 Do Q\n", {}, {"/Im1": image})
    save(pdf, name)


SRGB, GREY, CIEJAB = 16, 17, 19
RGB = opj_compress(16, 16, 3, 8)
JPX_CASES = {
    "jpx-rgb.pdf": with_colr_boxes(RGB, [colr(1, 0, SRGB)]),
    "jpx-two-components.pdf": with_colr_boxes(opj_compress(16, 16, 2, 8), [colr(1, 0, SRGB)]),
    "jpx-12bit.pdf": with_colr_boxes(opj_compress(16, 16, 1, 12), [colr(1, 0, GREY)]),
    "jpx-two-colr.pdf": with_colr_boxes(RGB, [colr(1, 1, SRGB), colr(1, 0, SRGB)]),
    "jpx-no-approx.pdf": with_colr_boxes(RGB, [colr(4, 0), colr(1, 2, SRGB)]),
    "jpx-ciejab.pdf": with_colr_boxes(RGB, [colr(1, 1, CIEJAB), colr(1, 1, CIEJAB)]),
    "jpx-meth4.pdf": with_colr_boxes(RGB, [colr(4, 1)]),
}
for file_name, data in JPX_CASES.items():
    jpx_document(file_name, data)


# Undecodable shapes: their headers must be judged all the same.
HUGE = 60000


def patch_siz(codestream, size=None, depths=None):
    """The codestream with its SIZ image and tile size or its component depths replaced."""
    assert codestream[:4] == b"\xff\x4f\xff\x51"
    data = bytearray(codestream)
    if size is not None:
        for at in (8, 12, 24, 28):
            data[at:at + 4] = struct.pack(">I", size)
    if depths is not None:
        for i, bits in enumerate(depths):
            data[42 + 3 * i] = bits - 1
    return bytes(data)


def patch_jp2(jp2, size=None, depths=None, bpc=None, bpcc=None):
    """The JP2 file with its ihdr and SIZ patched, and a bpcc box after ihdr when given."""
    out = b""
    for kind, payload in jp2_boxes(jp2):
        if kind == b"jp2h":
            inner = b""
            for k, p in jp2_boxes(payload):
                if k == b"ihdr":
                    p = bytearray(p)
                    if size is not None:
                        p[0:8] = struct.pack(">II", size, size)
                    if bpc is not None:
                        p[10] = bpc
                    p = bytes(p)
                inner += box(k, p)
                if k == b"ihdr" and bpcc is not None:
                    inner += box(b"bpcc", bytes(b - 1 for b in bpcc))
            payload = inner
        elif kind == b"jp2c":
            payload = patch_siz(payload, size, depths)
        out += box(kind, payload)
    return out


def codestream_of(jp2):
    return [p for k, p in jp2_boxes(jp2) if k == b"jp2c"][0]


UNDECODABLE = {
    "jpx-huge-two-components.jp2": patch_jp2(JPX_CASES["jpx-two-components.pdf"], size=HUGE),
    "jpx-huge-12bit.jp2": patch_jp2(JPX_CASES["jpx-12bit.pdf"], size=HUGE),
    "jpx-huge-meth4.jp2": patch_jp2(JPX_CASES["jpx-meth4.pdf"], size=HUGE),
    "jpx-mixed-depths.jp2": patch_jp2(JPX_CASES["jpx-rgb.pdf"], depths=(8, 8, 16), bpc=255,
                                      bpcc=(8, 8, 16)),
    "j2k-huge.j2k": patch_siz(codestream_of(JPX_CASES["jpx-rgb.pdf"]), size=HUGE),
}
for file_name, data in UNDECODABLE.items():
    with open(os.path.join(folder, file_name), "wb") as f:
        f.write(data)
    jpx_document(os.path.splitext(file_name)[0] + ".pdf", data)
