#!/usr/bin/env python3
"""Writes the Type 1 fixture fonts of the conversion tests into a folder (argument 1): Type 1
fonts as t1asm text assembled with t1asm (t1utils), and CIDFont programs (CIDFontType 0) with
their binary data section, charstrings encrypted by the Type 1 charstring cipher."""
import os
import subprocess
import sys

OUT = sys.argv[1]

HEADER = """%!PS-AdobeFont-1.0: {name} 001.000
12 dict begin
/FontInfo 10 dict dup begin
/version (001.000) readonly def
/Notice (Fixture notice) readonly def
/FullName ({full}) readonly def
/FamilyName ({family}) readonly def
/Weight (Semibold) readonly def
/ItalicAngle {angle} def
/isFixedPitch {fixed} def
/UnderlinePosition {uline} def
/UnderlineThickness 50 def
{fstype}end readonly def
/FontName /{name} def
/PaintType {painttype} def
{strokewidth}/FontType 1 def
/FontMatrix [{matrix}] readonly def
{extra}/Encoding {encoding} def
/FontBBox {{{bbox}}} readonly def
{uniqueid}{blend}currentdict end
currentfile eexec
dup /Private 16 dict dup begin
/RD{{string currentfile exch readstring pop}}executeonly def
/ND{{noaccess def}}executeonly def
/NP{{noaccess put}}executeonly def
/BlueValues [-10 0 500 510 700 710] def
/OtherBlues [-250 -240] def
/BlueScale 0.05 def
/BlueShift 9 def
/StdHW [50] def
/StdVW [60] def
/StemSnapH [50 60] def
/ForceBold true def
/MinFeature{{16 16}}def
/password 5839 def
/Subrs {subrcount} array
{subrs}ND
2 index /CharStrings {glyphcount} dict dup begin
{glyphs}end
end
readonly put
noaccess put
dup /FontName get exch definefont pop
mark currentfile closefile
"""

STANDARD_SUBRS = [
    "3 0 callothersubr pop pop setcurrentpoint return",
    "0 1 callothersubr return",
    "0 2 callothersubr return",
    "return",
    "1 3 callothersubr pop callsubr return",
    "200 40 hstem return",
]

# Outlines that exercise side bearings, accents, hint replacement, flex and counters.
RICH_GLYPHS = {
    ".notdef": "0 500 hsbw endchar",
    "space": "0 250 hsbw endchar",
    "A": "30 600 hsbw 0 50 hstem 40 60 vstem 0 0 rmoveto 500 0 rlineto 0 700 rlineto "
         "-500 0 rlineto closepath 100 100 rmoveto 0 400 rlineto 300 0 rlineto 0 -400 rlineto "
         "closepath endchar",
    "acute": "40 300 hsbw 0 0 rmoveto 100 0 rlineto 50 150 rlineto closepath endchar",
    "Aacute": "30 600 hsbw 0 180 200 65 194 seac",
    "B": "20 10 600 0 sbw 0 0 rmoveto 100 0 rlineto 0 100 rlineto 10 20 30 40 hvcurveto "
         "closepath endchar",
    "C": "0 600 hsbw 0 50 hstem 100 100 rmoveto 100 0 rlineto 0 50 rlineto closepath "
         "5 4 callsubr 200 100 rmoveto 50 0 rlineto 0 50 rlineto closepath endchar",
    "D": "0 600 hsbw 100 0 rmoveto 1 callsubr 100 0 rmoveto 2 callsubr -70 10 rmoveto "
         "2 callsubr 40 0 rmoveto 2 callsubr 30 0 rmoveto 2 callsubr 30 0 rmoveto 2 callsubr "
         "40 0 rmoveto 2 callsubr 30 -10 rmoveto 2 callsubr 50 300 0 0 callsubr "
         "0 100 rlineto -200 0 rlineto closepath endchar",
    "E": "0 600 hsbw 1 100 20 30 -10 1 50 10 20 -5 10 13 callothersubr 0 0 rmoveto "
         "300 0 rlineto 0 300 rlineto closepath endchar",
    "F": "10 600 hsbw 20 30 vmoveto 40 50 30 20 vhcurveto 10 hlineto 10 vlineto closepath "
         "endchar",
    "Semibold": "0 600 hsbw 0 0 rmoveto 10 0 rlineto 0 10 rlineto closepath endchar",
    "eacute": "0 500 hsbw 0 0 rmoveto 10 0 rlineto 0 10 rlineto closepath endchar",
}


def t1asm_font(path, name, glyphs, encoding="StandardEncoding", matrix="0.001 0 0 0.001 0 0",
               bbox="0 -200 1000 800", fstype=None, full="Fixture Sans", family="Fixture Sans",
               uline=-100, uniqueid=None, subrs=STANDARD_SUBRS, binary=True, blend="",
               painttype=0, strokewidth=None, extra=""):
    glyph_text = "".join("/%s {\n\t%s\n\t}ND\n" % (g, cs) for g, cs in glyphs.items())
    subr_text = "".join("dup %d {\n\t%s\n\t}NP\n" % (i, s) for i, s in enumerate(subrs))
    text = HEADER.format(
        name=name, full=full, family=family, angle=0, fixed="false", uline=uline,
        fstype="/FSType %d def\n" % fstype if fstype is not None else "", matrix=matrix,
        encoding=encoding, bbox=bbox, painttype=painttype, extra=extra,
        strokewidth="/StrokeWidth %s def\n" % strokewidth if strokewidth is not None else "",
        uniqueid="/UniqueID %d def\n" % uniqueid if uniqueid is not None else "",
        subrcount=len(subrs), subrs=subr_text, glyphcount=len(glyphs), glyphs=glyph_text,
        blend=blend)
    source = path + ".txt"
    with open(source, "w") as f:
        f.write(text)
    args = ["t1asm", "-b" if binary else "-a", source, path]
    subprocess.run(args, check=True)
    os.remove(source)


def custom_encoding(entries):
    body = "".join("dup %d /%s put\n" % (code, name) for code, name in entries)
    return "256 array\n0 1 255 {1 index exch /.notdef put} for\n" + body + "readonly"


# ---- CIDFonts ----

OPS = {"hstem": [1], "vstem": [3], "vmoveto": [4], "rlineto": [5], "hlineto": [6],
       "vlineto": [7], "rrcurveto": [8], "closepath": [9], "callsubr": [10], "return": [11],
       "hsbw": [13], "endchar": [14], "rmoveto": [21], "hmoveto": [22]}


def encode_number(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([247 + v // 256, v % 256])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([251 + v // 256, v % 256])
    return bytes([255]) + (v & 0xFFFFFFFF).to_bytes(4, "big")


def charstring(text):
    out = b""
    for token in text.split():
        out += bytes(OPS[token]) if token in OPS else encode_number(int(token))
    return out


def encrypt(plain, lenIV, key=4330):
    data = bytes([0x5A] * lenIV) + plain if lenIV >= 0 else plain
    if lenIV < 0:
        return data
    r = key
    out = bytearray()
    for p in data:
        c = p ^ (r >> 8)
        out.append(c)
        r = ((c + r) * 52845 + 22719) & 0xFFFF
    return bytes(out)


def cid_font(path, glyphs, fd_subrs, lenIV=4, cid_count=None, gd_bytes=4, bad_entry=None,
             lenIVs=None):
    """glyphs: list of (fd, charstring text or None for empty data, raw bytes override)."""
    lenIVs = lenIVs or [lenIV] * len(fd_subrs)
    count = len(glyphs) if cid_count is None else cid_count
    fd_bytes = 1
    entry = fd_bytes + gd_bytes
    map_size = (len(glyphs) + 1) * entry
    subr_maps = []
    at = map_size
    for subrs in fd_subrs:
        subr_maps.append(at)
        at += (len(subrs) + 1) * 4
    blobs = []
    subr_offsets = []
    for i, subrs in enumerate(fd_subrs):
        offsets = []
        for s in subrs:
            raw = s if isinstance(s, bytes) else encrypt(charstring(s), lenIVs[i])
            offsets.append(at)
            blobs.append(raw)
            at += len(raw)
        offsets.append(at)
        subr_offsets.append(offsets)
    glyph_offsets = []
    for fd, text in glyphs:
        glyph_offsets.append(at)
        if text is None:
            continue
        raw = text if isinstance(text, bytes) else encrypt(charstring(text),
                                                         lenIVs[fd] if fd < len(lenIVs) else 4)
        blobs.append(raw)
        at += len(raw)
    glyph_offsets.append(at)
    data = bytearray()
    for cid in range(len(glyphs) + 1):
        fd = glyphs[cid][0] if cid < len(glyphs) else 0
        start = glyph_offsets[cid]
        if bad_entry is not None and cid == bad_entry:
            start = glyph_offsets[cid] + 1000
        data += bytes([fd]) + start.to_bytes(gd_bytes, "big")
    for i, subrs in enumerate(fd_subrs):
        for off in subr_offsets[i]:
            data += off.to_bytes(4, "big")
    for blob in blobs:
        data += blob
    fds = ""
    for i, subrs in enumerate(fd_subrs):
        fds += """dup %d
%%ADOBeginFontDict
13 dict begin
/FontName /TestCID-Regular-FD%d def
/FontType 1 def
/FontMatrix [0.001 0 0 0.001 0 0] def
/PaintType 0 def
/Private 18 dict dup begin
/MinFeature{16 16}def
/BlueValues [-12 0 500 512] def
/BlueScale 0.039625 def
/StdHW [%d] def
/StdVW [60] def
/lenIV %d def
/SubrMapOffset %d def
/SDBytes 4 def
/SubrCount %d def
end def
currentdict end
%%ADOEndFontDict
put
""" % (i, i, 50 + i, lenIVs[i], subr_maps[i], len(subrs))
    text = """%%!PS-Adobe-3.0 Resource-CIDFont
%%%%DocumentNeededResources: ProcSet (CIDInit)
%%%%IncludeResource: ProcSet (CIDInit)
%%%%BeginResource: CIDFont (TestCID-Regular)
%%%%Title: (TestCID-Regular Adobe Identity 0)
%%%%Version: 1.500
/CIDInit /ProcSet findresource begin
20 dict begin
/CIDFontName /TestCID-Regular def
/CIDFontVersion 1.5 def
/CIDFontType 0 def
/CIDSystemInfo 3 dict dup begin
  /Registry (Adobe) def
  /Ordering (Identity) def
  /Supplement 0 def
end def
/FontBBox {0 -120 1000 880} def
/FontInfo 3 dict dup begin
  /Notice (Fixture CID notice) def
  /FullName (Fixture CID) def
end def
/UIDBase 4000000 def
/XUID [1 11 9273828] def
/CIDMapOffset 0 def
/FDBytes %d def
/GDBytes %d def
/CIDCount %d def
/FDArray %d array
%sdef
/TestCID-Regular currentdict /CIDFont defineresource pop
end
end
%%%%EndResource
%%%%BeginData: %d Binary Bytes
(Binary) %d StartData """ % (fd_bytes, gd_bytes, count, len(fd_subrs), fds, len(data), len(data))
    with open(path, "wb") as f:
        f.write(text.encode("latin-1") + bytes(data) + b"\n%%EndData\n%%EOF\n")


SQUARE = "0 1000 hsbw 100 100 rmoveto 300 0 rlineto 0 300 rlineto -300 0 rlineto closepath endchar"

t1asm_font(os.path.join(OUT, "Rich.pfb"), "Fixture-Rich", RICH_GLYPHS, fstype=4,
           uniqueid=4000123)
t1asm_font(os.path.join(OUT, "NotdefOnly.pfa"), "Fixture-NotdefOnly",
           {".notdef": "0 500 hsbw endchar"}, encoding="ExpertEncoding",
           matrix="0.002 0 0 0.002 0 0", bbox="0 0 0 0", binary=False, uline=-90)
t1asm_font(os.path.join(OUT, "Custom.pfb"), "Fixture-Custom",
           {".notdef": "0 500 hsbw endchar", "A": RICH_GLYPHS["A"], "B": RICH_GLYPHS["F"]},
           encoding=custom_encoding([(65, "A"), (97, "A"), (66, "B")]))
t1asm_font(os.path.join(OUT, "NotdefEncoding.pfb"), "Fixture-NotdefEncoding",
           {".notdef": "0 500 hsbw endchar", "A": RICH_GLYPHS["A"]},
           encoding=custom_encoding([(65, ".notdef")]))
t1asm_font(os.path.join(OUT, "Latin1.pfb"), "Fixture-Latin1",
           {".notdef": "0 500 hsbw endchar", "A": RICH_GLYPHS["A"],
            "eacute": RICH_GLYPHS["eacute"]},
           encoding="ISOLatin1Encoding")
# Stroked (PaintType 2) with a real stroke width, and a FontMatrix that slants, scales and
# translates (by 0.05 and -0.0205 em).
t1asm_font(os.path.join(OUT, "Stroked.pfb"), "Fixture-Stroked",
           {".notdef": "0 500 hsbw endchar", "A": RICH_GLYPHS["A"], "B": RICH_GLYPHS["B"],
            "Aacute": RICH_GLYPHS["Aacute"], "acute": RICH_GLYPHS["acute"]},
           painttype=2, strokewidth="12.5", matrix="0.0008 0 0.0002 0.0008 0.05 -0.0205")
# A second FontMatrix in an inner dictionary, which FreeType takes (it draws with that slant)
# though it is not the font dictionary's own.
t1asm_font(os.path.join(OUT, "InnerMatrix.pfb"), "Fixture-InnerMatrix",
           {".notdef": "0 500 hsbw endchar", "A": RICH_GLYPHS["A"], "B": RICH_GLYPHS["B"]},
           matrix="0.0008 0 0.0002 0.0008 0.05 -0.0205",
           extra="/Extra 1 dict dup begin /FontMatrix [0.001 0 0.0003 0.001 0 0] def end "
                 "readonly def\n")

# Two masters along one axis; the current instance weighs them 0.75 and 0.25. Glyph "A" takes
# its start from a blend (othersubr 14): 100 in the first master, 300 in the second.
TWO_MASTERS = """/BlendDesignPositions [[0] [1]] def
/BlendDesignMap [[[0 0] [1000 1]]] def
/BlendAxisTypes [/Weight] def
/WeightVector [0.75 0.25] def
"""
t1asm_font(os.path.join(OUT, "TwoMasters.pfb"), "Fixture-TwoMasters",
           {".notdef": "0 500 hsbw endchar",
            "A": "0 600 hsbw 100 200 2 14 callothersubr pop 0 rmoveto 100 0 rlineto "
                 "0 100 rlineto closepath endchar"},
           blend=TWO_MASTERS)

FD0_SUBRS = ["return", "300 0 rlineto 0 300 rlineto return"]
GLYPHS = [
    (0, "0 1000 hsbw endchar"),
    (0, "0 1000 hsbw 100 0 rmoveto 1 callsubr -300 0 rlineto closepath endchar"),
    (0, None),
    (5, SQUARE),
    (1, SQUARE),
]
cid_font(os.path.join(OUT, "TestCID.cid"), GLYPHS, [FD0_SUBRS, ["return"]])
cid_font(os.path.join(OUT, "HugeCount.cid"), GLYPHS, [FD0_SUBRS, ["return"]],
         cid_count=100000000)
cid_font(os.path.join(OUT, "BadEntry.cid"), GLYPHS, [FD0_SUBRS, ["return"]], bad_entry=1)
cid_font(os.path.join(OUT, "ShortGlyph.cid"),
         [(0, "0 1000 hsbw endchar"), (0, b"\x01\x02")], [FD0_SUBRS, ["return"]])
cid_font(os.path.join(OUT, "ShortSubr.cid"), GLYPHS, [["return", b"\x01"], ["return"]])
cid_font(os.path.join(OUT, "PlainCharstrings.cid"), GLYPHS, [FD0_SUBRS, ["return"]],
         lenIVs=[-1, -1])
