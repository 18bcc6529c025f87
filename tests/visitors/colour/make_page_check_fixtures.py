"""Writes the documents of the content-compression and page-box difference tests with pikepdf into
the folder. Streams are written as given: nothing is compressed on saving.

compression.pdf   one page per way of storing the page content:
                  0 one stream without a filter
                  1 one stream encoded with LZWDecode only
                  2 a Contents array of a Flate stream and a stream without a filter
                  3 one Flate stream
                  4 one stream encoded with [ASCIIHexDecode FlateDecode]
                  5 a Contents array of two Flate streams
                  6 one stream encoded with RunLengthDecode only
boxes.pdf         200 x 200 pages with their crop, art, bleed and trim boxes set:
                  0 crop = art, bleed = trim
                  1 bleed 6 points wider than trim
                  2 bleed 0.0005 points wider than trim
                  3 bleed 3 points taller than trim, art 20 points smaller than crop each way
                  4 only the media box
"""
import binascii
import os
import sys
import zlib

import pikepdf

N = pikepdf.Name
CONTENT = b"0 0 0 1 k 10 10 30 30 re f\n"


def lzw(data):
    """LZW with 9- to 12-bit codes and early change, as LZWDecode reads it."""
    table = {bytes([i]): i for i in range(256)}
    clear, end, next_code, width = 256, 257, 258, 9
    bits, nbits, out = 0, 0, bytearray()

    def put(code):
        nonlocal bits, nbits
        bits = (bits << width) | code
        nbits += width
        while nbits >= 8:
            nbits -= 8
            out.append((bits >> nbits) & 0xFF)

    put(clear)
    word = b""
    for byte in data:
        candidate = word + bytes([byte])
        if candidate in table:
            word = candidate
            continue
        put(table[word])
        table[candidate] = next_code
        next_code += 1
        if next_code + 1 > (1 << width) and width < 12:
            width += 1
        word = bytes([byte])
    if word:
        put(table[word])
    put(end)
    if nbits:
        out.append((bits << (8 - nbits)) & 0xFF)
    return bytes(out)


def run_length(data):
    out = bytearray()
    for i in range(0, len(data), 128):
        chunk = data[i:i + 128]
        out.append(len(chunk) - 1)
        out += chunk
    out.append(128)
    return bytes(out)


def stream(pdf, data, filters):
    s = pikepdf.Stream(pdf, b"")
    encoded = data
    for name in reversed(filters):
        if name == "FlateDecode":
            encoded = zlib.compress(encoded)
        elif name == "ASCIIHexDecode":
            encoded = binascii.hexlify(encoded) + b">"
        elif name == "LZWDecode":
            encoded = lzw(encoded)
        elif name == "RunLengthDecode":
            encoded = run_length(encoded)
    if not filters:
        s.write(encoded)
    elif len(filters) == 1:
        s.write(encoded, filter=N("/" + filters[0]))
    else:
        s.write(encoded, filter=pikepdf.Array([N("/" + f) for f in filters]))
    return pdf.make_indirect(s)


def page(pdf, contents, **boxes):
    entries = {k: pikepdf.Array(v) for k, v in boxes.items()}
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 200, 200],
                                           Contents=contents, **entries))


def save(pdf, path):
    pdf.save(path, compress_streams=False, stream_decode_level=pikepdf.StreamDecodeLevel.none)


def compression(folder):
    pdf = pikepdf.new()
    half = CONTENT[:10], CONTENT[10:]
    contents = [
        lambda: stream(pdf, CONTENT, []),
        lambda: stream(pdf, CONTENT, ["LZWDecode"]),
        lambda: pikepdf.Array([stream(pdf, half[0], ["FlateDecode"]), stream(pdf, half[1], [])]),
        lambda: stream(pdf, CONTENT, ["FlateDecode"]),
        lambda: stream(pdf, CONTENT, ["ASCIIHexDecode", "FlateDecode"]),
        lambda: pikepdf.Array([stream(pdf, half[0], ["FlateDecode"]),
                               stream(pdf, half[1], ["FlateDecode"])]),
        lambda: stream(pdf, CONTENT, ["RunLengthDecode"]),
    ]
    for make in contents:
        pdf.pages.append(page(pdf, make()))
    save(pdf, os.path.join(folder, "compression.pdf"))


def boxes(folder):
    pdf = pikepdf.new()
    crop = [10, 10, 190, 190]
    trim = [20, 20, 180, 180]
    pages = [
        dict(CropBox=crop, ArtBox=crop, BleedBox=trim, TrimBox=trim),
        dict(CropBox=crop, ArtBox=crop, BleedBox=[17, 20, 183, 180], TrimBox=trim),
        dict(CropBox=crop, ArtBox=crop, BleedBox=[19.99975, 20, 180.00025, 180], TrimBox=trim),
        dict(CropBox=crop, ArtBox=[20, 20, 180, 180], BleedBox=[20, 18.5, 180, 181.5],
             TrimBox=trim),
        dict(),
    ]
    for entries in pages:
        pdf.pages.append(page(pdf, stream(pdf, CONTENT, ["FlateDecode"]), **entries))
    save(pdf, os.path.join(folder, "boxes.pdf"))


def main():
    folder = sys.argv[1]
    compression(folder)
    boxes(folder)


if __name__ == "__main__":
    main()
