#!/usr/bin/env python3
"""Writes the fixtures of the document-structure visitor tests into a folder (argument 1) with
pikepdf, so that the files come from a writer other than ours. Stream data is written already
encoded (the encoders below follow the filter definitions), and the files are saved without
recompression, so every stream keeps the filter chain it was given.

Usage: make_structure_fixtures.py OUT_FOLDER
"""
import base64
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

from classic_pdf import raw_pdf

OUT = sys.argv[1]

TEXT = b"BT /F1 12 Tf 10 10 Td (structure) Tj ET\n" * 3


def lzw_encode(data):
    """LZW with 9-bit codes only: short inputs never reach code 511, so the code width (and
    with it EarlyChange) never matters."""
    table = {bytes([i]): i for i in range(256)}
    next_code = 258
    codes = [256]
    word = b""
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
    assert next_code < 500, "input too long for 9-bit codes"
    bits = "".join(format(code, "09b") for code in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def a85_encode(data):
    return base64.a85encode(data) + b"~>"


def hex_encode(data):
    return data.hex().encode("ascii") + b">"


def runlength_encode(data):
    out = bytearray()
    for i in range(0, len(data), 128):
        chunk = data[i:i + 128]
        out.append(len(chunk) - 1)
        out += chunk
    out.append(128)
    return bytes(out)


ENCODERS = {
    "/FlateDecode": zlib.compress,
    "/LZWDecode": lzw_encode,
    "/ASCII85Decode": a85_encode,
    "/ASCIIHexDecode": hex_encode,
    "/RunLengthDecode": runlength_encode,
}


def encode(data, chain):
    """Encodes for a chain in decoding order: the last filter is applied first."""
    for name in reversed(chain):
        encoder = ENCODERS.get(name)
        if encoder is None:
            # Image codecs and unknown filters: the bytes are taken as already in that form.
            continue
        data = encoder(data)
    return data


def stream(pdf, data, chain, parms=None, **entries):
    s = pikepdf.Stream(pdf, b"")
    for key, value in entries.items():
        s[Name("/" + key)] = value
    encoded = encode(data, chain)
    if not chain:
        s.write(encoded)
    elif len(chain) == 1:
        s.write(encoded, filter=Name(chain[0]),
                decode_parms=parms[0] if parms and parms[0] is not None else None)
    else:
        s.write(encoded, filter=Array([Name(n) for n in chain]),
                decode_parms=Array([p if p is not None else pikepdf.Object.parse(b"null")
                                    for p in parms]) if parms else None)
    return pdf.make_indirect(s)


def save(pdf, name, **options):
    pdf.save(os.path.join(OUT, name), compress_streams=False,
             stream_decode_level=pikepdf.StreamDecodeLevel.none,
             object_stream_mode=options.pop("object_stream_mode",
                                            pikepdf.ObjectStreamMode.disable),
             fix_metadata_version=False, preserve_pdfa=False, **options)


def page_with_content(pdf, content, resources=None):
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[-1]
    page.obj.Contents = content
    if resources is not None:
        page.obj.Resources = resources
    return page


def xmp(pdf, chain):
    data = (b"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
            b"<x:xmpmeta xmlns:x='adobe:ns:meta/'/><?xpacket end='w'?>")
    # Without /Type /Metadata: qpdf writes typed metadata streams unfiltered whatever it is told,
    # and the visitors know a metadata stream by the key that reaches it.
    return stream(pdf, data, chain)


# --- Walk order

def walk_fixtures():
    # The catalog refers to one indirect dictionary twice; an array holds it twice and a direct
    # dictionary once; the Info dictionary refers to the shared dictionary too.
    pdf = pikepdf.new()
    shared = pdf.make_indirect(Dictionary(Shared=1))
    pdf.Root.A = shared
    pdf.Root.B = shared
    pdf.Root.Arr = Array([shared, Dictionary(Direct=1), shared])
    pdf.docinfo = pdf.make_indirect(Dictionary(Title=pikepdf.String("walk"), Ref=shared))
    save(pdf, "walk_shared.pdf")

    # Equal direct dictionaries under each of two indirect parents, both reached twice.
    pdf = pikepdf.new()
    first = pdf.make_indirect(Dictionary(Inner=Dictionary(Leaf=1)))
    second = pdf.make_indirect(Dictionary(Inner=Dictionary(Leaf=1)))
    pdf.Root.Again = Array([first, second])
    pdf.Root.P1 = first
    pdf.Root.P2 = second
    save(pdf, "walk_parents.pdf")

    # No Info dictionary in the trailer.
    pdf = pikepdf.new()
    pdf.Root.Only = Dictionary(Leaf=1)
    save(pdf, "walk_noinfo.pdf")
    # pikepdf always writes an Info dictionary; take it out of the trailer afterwards.
    with pikepdf.open(os.path.join(OUT, "walk_noinfo.pdf"), allow_overwriting_input=True) as p:
        if "/Info" in p.trailer:
            del p.trailer["/Info"]
        p.save(os.path.join(OUT, "walk_noinfo.pdf"))

    # An array of three streams and a dictionary with a key to remove.
    pdf = pikepdf.new()
    pdf.Root.Arr = Array([Dictionary(Index=0), Dictionary(Index=1), Dictionary(Index=2)])
    pdf.Root.Drop = Dictionary(Gone=Dictionary(Leaf=1))
    save(pdf, "walk_remove.pdf")


# --- Filter chains

CHAINS = [
    [],
    ["/LZWDecode"],
    ["/ASCII85Decode", "/FlateDecode"],
    ["/FlateDecode", "/DCTDecode"],
    ["/ASCIIHexDecode", "/DCTDecode"],
    ["/FlateDecode"],
    ["/DCTDecode"],
    ["/QuuxDecode", "/FlateDecode"],
    ["/FlateDecode", "/FlateDecode"],
    ["/ASCIIHexDecode"],
    ["/ASCIIHexDecode", "/FlateDecode"],
    ["/ASCII85Decode"],
    ["/ASCII85Decode", "/DCTDecode"],
    ["/ASCII85Decode", "/LZWDecode"],
    ["/RunLengthDecode"],
]


def chain_fixture():
    """One stream per chain, in the catalog's /Streams array, and an unfiltered metadata stream
    that only /Metadata reaches."""
    pdf = pikepdf.new()
    streams = []
    for index, chain in enumerate(CHAINS):
        data = (b"stream %d of the chain table " % index) * 2
        # Image entries, which the DCT layers need to be read.
        streams.append(stream(pdf, data, chain, Width=1, Height=1, BitsPerComponent=8,
                              ColorSpace=Name.DeviceGray))
    pdf.Root.Streams = Array(streams)
    pdf.Root.Metadata = xmp(pdf, [])
    save(pdf, "chains.pdf")


def format_fixtures():
    """Documents for the filter inventory and the data format."""
    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/FlateDecode"]))
    pdf.Root.Metadata = xmp(pdf, [])
    save(pdf, "flate_only.pdf")

    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/ASCII85Decode", "/FlateDecode"]))
    pdf.Root.Metadata = xmp(pdf, ["/ASCII85Decode"])
    save(pdf, "ascii85_flate.pdf")

    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, []))
    save(pdf, "plain_ascii.pdf")

    pdf = pikepdf.new()
    for _ in range(10):
        pdf.add_blank_page(page_size=(100, 100))
    save(pdf, "ten_pages.pdf")

    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT + b"% \x80\n", []))
    save(pdf, "plain_high.pdf")

    # The only LZW stream and the only binary bytes are in the metadata stream.
    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/ASCIIHexDecode"]))
    pdf.Root.Metadata = xmp(pdf, ["/LZWDecode"])
    save(pdf, "metadata_lzw.pdf")

    # A JPEG image without Width and Height, and a stream whose filter is a made-up name that
    # begins like FlateDecode.
    pdf = pikepdf.new()
    image = stream(pdf, b"\xff\xd8\xff\xd9", ["/DCTDecode"], Type=Name.XObject,
                   Subtype=Name.Image, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    page = page_with_content(pdf, stream(pdf, b"q /Im0 Do Q\n", ["/FlateDecode"]),
                             pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=image)))
    page.obj.PieceInfo = pikepdf.Dictionary(
        QZV=pikepdf.Dictionary(Private=stream(pdf, b"made up", ["/Foo"])))
    save(pdf, "image_no_geometry.pdf")


def lzw_fixtures():
    pdf = pikepdf.new()
    # Predictor 12 over rows of 5 bytes: each row is its tag byte (0, none) and five bytes.
    rows = b"".join(b"\x00" + bytes([(r * 5 + c) % 256 for c in range(5)]) for r in range(8))
    predicted = stream(pdf, rows, ["/LZWDecode"],
                       [Dictionary(Predictor=12, Columns=5, EarlyChange=0)])
    layered = stream(pdf, TEXT, ["/ASCII85Decode", "/LZWDecode"])
    # One LZW image on two pages, and a form (not LZW itself) whose resources hold another.
    pixels = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0] * 4)
    mask = stream(pdf, bytes([255] * 16), ["/FlateDecode"], Type=Name.XObject,
                  Subtype=Name.Image, Width=4, Height=4, ColorSpace=Name.DeviceGray,
                  BitsPerComponent=8)
    image = stream(pdf, pixels, ["/LZWDecode"], Type=Name.XObject, Subtype=Name.Image,
                   Width=4, Height=4, ColorSpace=Name.DeviceRGB, BitsPerComponent=8, SMask=mask)
    inner = stream(pdf, bytes(reversed(pixels)), ["/LZWDecode"], Type=Name.XObject,
                   Subtype=Name.Image, Width=4, Height=4, ColorSpace=Name.DeviceRGB,
                   BitsPerComponent=8)
    form = stream(pdf, b"q 40 0 0 40 50 50 cm /Inner Do Q\n", ["/FlateDecode"],
                  Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                  Resources=Dictionary(XObject=Dictionary(Inner=inner)))
    draw = b"q 40 0 0 40 5 5 cm /Im Do Q /Fm Do\n"
    resources = Dictionary(XObject=Dictionary(Im=image, Fm=form))
    page_with_content(pdf, stream(pdf, draw, ["/LZWDecode"]), resources)
    page_with_content(pdf, stream(pdf, draw, []), resources)
    pdf.Root.Predicted = predicted
    pdf.Root.Layered = layered
    pdf.Root.Metadata = xmp(pdf, ["/LZWDecode"])
    save(pdf, "lzw.pdf")

    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/FlateDecode"]))
    save(pdf, "no_lzw.pdf")


def compression_fixtures():
    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/FlateDecode"]))
    pdf.Root.Extra = pdf.make_indirect(Dictionary(Note=pikepdf.String("in an object stream")))
    pdf.Root.StructTreeRoot = pdf.make_indirect(Dictionary(Type=Name.StructTreeRoot))
    save(pdf, "objstm.pdf", object_stream_mode=pikepdf.ObjectStreamMode.generate)

    # Pages with modern and outdated content compression for the content select.
    pdf = pikepdf.new()
    page_with_content(pdf, stream(pdf, TEXT, ["/FlateDecode"]))
    page_with_content(pdf, stream(pdf, TEXT, []))
    page_with_content(pdf, Array([stream(pdf, TEXT, ["/FlateDecode"]),
                                  stream(pdf, TEXT, ["/LZWDecode"])]))
    page_with_content(pdf, Array([stream(pdf, TEXT, ["/ASCII85Decode", "/FlateDecode"])]))
    save(pdf, "content_compression.pdf")


def graphics_state_fixture():
    pdf = pikepdf.new()
    listed = pdf.make_indirect(Dictionary(LW=2))
    typed = pdf.make_indirect(Dictionary(Type=Name.ExtGState, LW=3))
    pattern_state = pdf.make_indirect(Dictionary(LW=4))
    in_appearance = pdf.make_indirect(Dictionary(LW=5))
    unused = pdf.make_indirect(Dictionary(LW=6))
    shading = pdf.make_indirect(Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray,
                                           Coords=Array([0, 0, 1, 0]),
                                           Function=Dictionary(FunctionType=2,
                                                               Domain=Array([0, 1]), N=1)))
    pattern = pdf.make_indirect(Dictionary(PatternType=2, Shading=shading,
                                           ExtGState=pattern_state))
    appearance = stream(pdf, b"", [], Type=Name.XObject, Subtype=Name.Form,
                        BBox=Array([0, 0, 10, 10]),
                        Resources=Dictionary(ExtGState=Dictionary(A=in_appearance)))
    annotation = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                              Rect=Array([0, 0, 10, 10]),
                                              AP=Dictionary(N=appearance)))
    page = page_with_content(pdf, stream(pdf, b"/G1 gs\n", []),
                             Dictionary(ExtGState=Dictionary(G1=listed),
                                        Pattern=Dictionary(P1=pattern)))
    page.obj.Annots = Array([annotation])
    pdf.Root.Typed = typed
    pdf.Root.Unused = Dictionary(NotAState=unused)
    save(pdf, "extgstate.pdf")


def handler_and_repair_fixtures():
    pages = [b"<< /Type /Catalog /Pages 2 0 R >>",
             b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"]
    # A security handler of another maker: its Filter is not Standard.
    custom = raw_pdf(pages + [b"<< /Filter /FooSecurity /V 1 /Length 40 >>"],
                     b"/Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> "
                     b"<0123456789abcdef0123456789abcdef>] ")
    with open(os.path.join(OUT, "custom_handler.pdf"), "wb") as f:
        f.write(custom)
    # A cross-reference table whose offsets are all wrong: a reader must rebuild it.
    broken = bytearray(raw_pdf(pages))
    at = broken.index(b"xref\n") + len(b"xref\n0 4\n0000000000 65535 f \n")
    for line in range(3):
        start = at + line * 20
        broken[start:start + 10] = b"%010d" % (7 + line * 3)
    with open(os.path.join(OUT, "needs_repair.pdf"), "wb") as f:
        f.write(bytes(broken))
    with open(os.path.join(OUT, "clean.pdf"), "wb") as f:
        f.write(raw_pdf(pages))


def xref_stream_pdf(objects, in_stream=None):
    """Objects 1..n plain, those listed in in_stream = (container, numbers) inside that object
    stream, and a cross-reference stream last."""
    out = bytearray(b"%PDF-1.5\n")
    entries = {0: (0, 0, 65535)}
    for number, body in enumerate(objects, 1):
        entries[number] = (1, len(out), 0)
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    if in_stream:
        container, packed = in_stream
        for index, number in enumerate(packed):
            entries[number] = (2, container, index)
    size = max(entries) + 2
    entries[size - 1] = (1, len(out), 0)
    rows = b"".join(bytes([t]) + f.to_bytes(4, "big") + g.to_bytes(2, "big")
                    for t, f, g in (entries.get(n, (0, 0, 0)) for n in range(size)))
    at = len(out)
    data = zlib.compress(rows)
    out += (b"%d 0 obj\n<< /Type /XRef /Size %d /W [1 4 2] /Root 1 0 R /Length %d "
            b"/Filter /FlateDecode >>\nstream\n" % (size - 1, size, len(data)))
    out += data + b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % at
    return bytes(out)


def xref_stream_fixtures():
    pages = [b"<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 4 0 R >>",
             b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
             b"<< /Type /StructTreeRoot /K 5 0 R >>"]
    # A cross-reference stream and no object stream.
    with open(os.path.join(OUT, "xref_stream.pdf"), "wb") as f:
        f.write(xref_stream_pdf(pages + [b"<< /S /P >>"]))
    # Only a structure element is in an object stream.
    packed = b"5 0 << /S /P >>"
    objstm = (b"<< /Type /ObjStm /N 1 /First 4 /Length %d >>\nstream\n" % len(packed) +
              packed + b"\nendstream")
    with open(os.path.join(OUT, "struct_objstm.pdf"), "wb") as f:
        f.write(xref_stream_pdf(pages + [b"null", objstm], (6, [5])))


def version_fixtures():
    for name, header, catalog in [("v17.pdf", "1.7", None), ("v20.pdf", "2.0", None),
                                  ("v20_catalog17.pdf", "2.0", "1.7"),
                                  ("v14_catalog20.pdf", "1.4", "2.0")]:
        pdf = pikepdf.new()
        pdf.add_blank_page(page_size=(100, 100))
        if catalog:
            pdf.Root.Version = Name("/" + catalog)
        save(pdf, name, force_version=header)


def main():
    walk_fixtures()
    chain_fixture()
    format_fixtures()
    lzw_fixtures()
    compression_fixtures()
    graphics_state_fixture()
    handler_and_repair_fixtures()
    version_fixtures()
    xref_stream_fixtures()


if __name__ == "__main__":
    main()
