#!/usr/bin/env python3
"""Writes the seed corpus of the LinearizedSave fuzz target into fuzz/corpus/LinearizedSave/.

Each seed is a small whole PDF file for a linearized save: pages sharing resources, thumbnails,
outlines shown first, an embedded file, objects read from an object stream, and a file whose
trailer names objects outside the catalog.
"""
import zlib

from pdfseed import classic, plain_stream as stream, write_seeds


def with_object_stream():
    """Catalog, page tree and page plain; a font and the information dictionary in an object
    stream (object 5), listed by a cross-reference stream (object 6)."""
    packed = [(3, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"),
              (4, b"<< /Title (packed) >>")]
    table = b""
    bodies = b""
    for number, body in packed:
        table += b"%d %d " % (number, len(bodies))
        bodies += body + b" "
    objstm = zlib.compress(table + bodies)
    out = bytearray(b"%PDF-1.5\n")
    offsets = {}
    plain = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [7 0 R] /Count 1 >>",
        5: b"<< /Type /ObjStm /N 2 /First %d /Filter /FlateDecode /Length %d >>\nstream\n"
           % (len(table), len(objstm)) + objstm + b"\nendstream",
        7: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
           b"/Resources << /Font << /F1 3 0 R >> >> >>",
    }
    for number in sorted(plain):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + plain[number] + b"\nendobj\n"
    xref_at = len(out)
    rows = b""
    for number in range(8):
        if number == 0:
            rows += bytes([0, 0, 0, 255])
        elif number in (3, 4):
            rows += bytes([2, 0, 5, 0 if number == 3 else 1])
        elif number == 6:
            rows += bytes([1]) + xref_at.to_bytes(2, "big") + bytes([0])
        else:
            rows += bytes([1]) + offsets[number].to_bytes(2, "big") + bytes([0])
    data = zlib.compress(rows)
    out += (b"6 0 obj\n<< /Type /XRef /Size 8 /W [1 2 1] /Root 1 0 R /Info 4 0 R "
            b"/Filter /FlateDecode /Length %d >>\nstream\n" % len(data) + data +
            b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % xref_at)
    return bytes(out)


SEEDS = {
    "shared-pages": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 612 792] >>",
        b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 6 0 R >> >> /Contents 7 0 R >>",
        b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 6 0 R /F2 8 0 R >> >> >>",
        b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F2 8 0 R >> >> /Contents 7 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        stream(b"BT /F1 12 Tf (x) Tj ET"),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    ], b"/Info << /Title (t) >> "),
    "thumbs-outlines": classic([
        b"<< /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines /Outlines 6 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /Thumb 5 0 R >>",
        b"<< /Type /Page /Parent 2 0 R /Thumb 5 0 R >>",
        stream(b"x", b"/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "),
        b"<< /Type /Outlines /First 7 0 R /Last 7 0 R /Count 1 >>",
        b"<< /Title (a) /Parent 6 0 R /Dest [4 0 R /Fit] >>",
    ]),
    "embedded-file": classic([
        b"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names [(a) 4 0 R] >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
        b"<< /Type /Filespec /F (a) /EF << /F 5 0 R >> >>",
        stream(b"shared by the page and the file specification", b"/Type /EmbeddedFile "),
    ]),
    "object-stream": with_object_stream(),
    "trailer-extras": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R >>",
        b"16059",
        b"(potato)",
    ], b"/Extra 4 0 R /Other 5 0 R "),
}

write_seeds("LinearizedSave", SEEDS)
