"""Building blocks of the seed generators whose seeds are small whole PDF files."""
import os
import zlib


def classic(objects, trailer_extra=b"", header=b"%PDF-1.4\n", offset_shift=0):
    """Objects 1..n and a classic table; offset_shift moves every recorded offset (damage)."""
    out = bytearray(header)
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out) + offset_shift)
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R %s>>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, trailer_extra, xref)
    return bytes(out)


def stream(data, extra=b"", compress=True):
    """A stream object's text; compressed with /FlateDecode unless compress is false."""
    body = zlib.compress(data) if compress else data
    filt = b"/Filter /FlateDecode " if compress else b""
    return b"<< /Length %d %s%s>>\nstream\n" % (len(body), filt, extra) + body + b"\nendstream"


def plain_stream(data, extra=b""):
    """A stream object's text with the data as it is."""
    return stream(data, extra, compress=False)


def xref_stream_file(objects, in_stream=None):
    """Objects 1..n plain, the ones listed in in_stream = (container, numbers) inside that
    object stream, and a cross-reference stream last."""
    out = bytearray(b"%PDF-1.5\n")
    entries = {0: (0, 0, 65535)}
    for i, body in enumerate(objects, start=1):
        entries[i] = (1, len(out), 0)
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    if in_stream:
        container, packed = in_stream
        for index, number in enumerate(packed):
            entries[number] = (2, container, index)
    size = max(entries) + 2
    xref_number = size - 1
    entries[xref_number] = (1, len(out), 0)
    rows = b"".join(bytes([t]) + f.to_bytes(4, "big") + g.to_bytes(2, "big")
                    for t, f, g in (entries.get(n, (0, 0, 0)) for n in range(size)))
    xref_at = len(out)
    data = zlib.compress(rows)
    out += (b"%d 0 obj\n<< /Type /XRef /Size %d /W [1 4 2] /Root 1 0 R /Length %d "
            b"/Filter /FlateDecode >>\nstream\n" % (xref_number, size, len(data)))
    out += data + b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % xref_at
    return bytes(out)


def corpus_folder(target):
    """fuzz/corpus/<target>/, made when missing."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", target)
    os.makedirs(folder, exist_ok=True)
    return folder


def write_seeds(target, seeds):
    """Writes each seed as <name>.pdf into the target's corpus folder."""
    folder = corpus_folder(target)
    for name, data in seeds.items():
        with open(os.path.join(folder, name + ".pdf"), "wb") as f:
            f.write(data)
