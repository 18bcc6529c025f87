#!/usr/bin/env python3
"""Writes the seed corpus of the DocumentStructureWalks fuzz target into
fuzz/corpus/DocumentStructureWalks/.

Each seed is a small whole PDF file with what the document-structure walks meet: filter chains
of every kind (LZW among them, with decode parameters), metadata streams, object and
cross-reference streams, graphics states in resources and patterns, content arrays, a catalog
version, and graphs that are deep or cyclic.
"""
import base64
import zlib

from pdfseed import classic, plain_stream, stream, write_seeds, xref_stream_file


def lzw(data):
    """LZW with 9-bit codes only (short inputs)."""
    table = {bytes([i]): i for i in range(256)}
    next_code, codes, word = 258, [256], b""
    for value in data:
        extended = word + bytes([value])
        if extended in table:
            word = extended
            continue
        codes.append(table[word])
        table[extended] = next_code
        next_code += 1
        word = bytes([value])
    if word:
        codes.append(table[word])
    codes.append(257)
    bits = "".join(format(code, "09b") for code in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def raw(data, filters, parms=b""):
    return b"<< /Length %d /Filter %s %s>>\nstream\n" % (len(data), filters, parms) + data + \
        b"\nendstream"


TEXT = b"BT /F1 12 Tf 10 10 Td (walk) Tj ET\n"
PAGES = [b"<< /Type /Catalog /Pages 2 0 R /Metadata 5 0 R /Extra 6 0 R >>",
         b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
         b"/Resources << /ExtGState << /G 7 0 R >> >> >>"]

rows = b"".join(b"\x00" + bytes([(r * 5 + c) % 256 for c in range(5)]) for r in range(4))

SEEDS = {
    "chains": classic(PAGES + [
        raw(lzw(TEXT), b"/LZWDecode"),
        raw(lzw(b"<x:xmpmeta/>"), b"/LZWDecode"),
        b"[ " + b" ".join(b"%d 0 R" % n for n in range(8, 14)) + b" ]",
        b"<< /Type /ExtGState /LW 2 >>",
        raw(base64.a85encode(zlib.compress(TEXT)) + b"~>", b"[/ASCII85Decode /FlateDecode]"),
        raw(TEXT.hex().encode() + b">", b"/ASCIIHexDecode"),
        raw(zlib.compress(zlib.compress(TEXT)), b"[/FlateDecode /FlateDecode]"),
        raw(lzw(rows), b"/LZWDecode", b"/DecodeParms << /Predictor 12 /Columns 5 "
            b"/EarlyChange 0 >> "),
        raw(b"\x03abcd\x80", b"/RunLengthDecode"),
        raw(b"junk", b"[/QuuxDecode /LZWDecode]"),
    ], b"/Info << /Title (t) >> "),
    "dct-and-images": classic(PAGES[:2] + [
        PAGES[2].replace(b"/Contents 4 0 R", b"/Contents [4 0 R 8 0 R]"),
        plain_stream(TEXT + b"\x80"),
        plain_stream(b"<x:xmpmeta/>"),
        raw(zlib.compress(b"\xff\xd8\xff\xd9"), b"[/FlateDecode /DCTDecode]",
            b"/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "),
        b"<< /PatternType 2 /Shading << /ShadingType 2 >> /ExtGState << /LW 1 >> >>",
        raw(lzw(TEXT), b"[/ASCIIHexDecode /LZWDecode]".replace(b"ASCIIHex", b"RunLength")),
    ]),
    "object-streams": xref_stream_file([
        b"<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 4 0 R /Version /2.0 >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
        b"<< /Type /StructTreeRoot /K [5 0 R] >>",
        b"<< /S /P /P 4 0 R >>",
        b"<< /Type /ObjStm /N 2 /First 8 /Length 30 >>\nstream\n4 0 5 17 "
        b"<< /Type /X >> << /S /P >>\nendstream",
    ], (6, [4, 5])),
    "cycles": classic([
        b"<< /Type /Catalog /Pages 2 0 R /Self 1 0 R /Loop 4 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 5 0 R "
        b"/Contents 6 0 R >>",
        b"[ 4 0 R << /Back 4 0 R /Res 5 0 R >> 1 0 R ]",
        b"<< /XObject << /Fm 7 0 R >> /ExtGState << /G << /Type /ExtGState >> >> >>",
        raw(lzw(b"/Fm Do\n"), b"/LZWDecode"),
        raw(lzw(b"/Fm Do\n"), b"/LZWDecode",
            b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources 5 0 R "),
    ], b"/Info 4 0 R "),
    # Graphics states with transfer entries in resources, a shading pattern and a trap-network
    # appearance, states behind JT, P and Parent, and a state whose own resources hold it.
    "transfer-states": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 4 0 R "
        b"/Annots [<< /Subtype /TrapNet /AP << /N 6 0 R >> >> << /Subtype /Widget >> 7] >>",
        b"<< /ExtGState << /A << /TR /Identity /TR2 /Default >> /B << /TR2 null >> "
        b"/C 5 0 R >> /Pattern << /P << /PatternType 2 /Shading << /ShadingType 2 >> "
        b"/ExtGState << /TR [/Identity /Identity /Identity /Identity] >> >> >> "
        b"/Properties << /M << /JT << /Type /ExtGState /TR /Identity >> >> >> >>",
        b"<< /Type /ExtGState /TR2 << /FunctionType 2 /Domain [0 1] /N 1 >> "
        b"/Resources 4 0 R /Self 5 0 R >>",
        plain_stream(b"0 0 1 1 re f\n", b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] "
                     b"/Resources 4 0 R /P << /Type /ExtGState /TR /Identity >> /Parent 5 0 R "),
    ]),
    # Halftone phases in used and listed states, in a soft mask's group, behind Parent, and a
    # state reached twice (once as itself, once through its own resources).
    "halftone-phase-states": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 4 0 R "
        b"/Contents 6 0 R >>",
        b"<< /ExtGState << /A << /HTP [1 2] /HTO [3 4] >> /B 5 0 R /C << /HTP (x) >> "
        b"/S << /SMask << /S /Luminosity /G 7 0 R >> >> >> >>",
        b"<< /Type /ExtGState /HTP [0 0] /Resources << /ExtGState << /Again 5 0 R >> >> "
        b"/Parent 2 0 R >>",
        plain_stream(b"/A gs /S gs 0 0 1 1 re f\n"),
        plain_stream(b"/M gs 0 0 1 1 re f\n", b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] "
                     b"/Group << /S /Transparency >> "
                     b"/Resources << /ExtGState << /M << /HTP [5 5] >> >> >> "),
    ]),
    "deep": classic([
        b"<< /Type /Catalog /Pages 2 0 R /Deep " + b"[" * 3000 + b"]" * 3000 +
        b" /DeepDict " + b"<< /A " * 2000 + b"1" + b" >>" * 2000 + b" >>",
        b"<< /Type /Pages /Kids [] /Count 0 >>",
    ]),
}


if __name__ == "__main__":
    write_seeds("DocumentStructureWalks", SEEDS)
