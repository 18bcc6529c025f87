#!/usr/bin/env python3
"""Writes the CID-keyed, multiple master and small plain Type 1 fixtures of the Type 1 font
tests into a folder (argument 1):

  cid.cid        CIDFont (CIDFontType 0, Adobe-Identity-0), three CIDs, two font dictionaries:
                 the first with StdHW 40, StdVW 88, ForceBold true and RunInt /CCRun, the second
                 without RunInt
  cid-other.cid  the same with RunInt /SfntRunInt in the second font dictionary
  cid-broken.cid the same whose CID 1 calls a subroutine that does not exist
  plain.pfb      a three-glyph Type 1 font, and plain.pfa the same with a hexadecimal eexec
                 section, assembled with t1asm
  mm.pfb         a multiple master font of two axes (Weight and Width, designs 0 to 1000) and
                 four masters whose glyph "A" is blended, assembled with t1asm
"""
import os
import subprocess
import sys

OUT = sys.argv[1]


def number(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([(v >> 8) + 247, v & 0xFF])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([(v >> 8) + 251, v & 0xFF])
    return b"\xff" + (v & 0xFFFFFFFF).to_bytes(4, "big")


OPS = {"hsbw": 13, "rmoveto": 21, "rlineto": 5, "closepath": 9, "endchar": 14, "callsubr": 10}


def charstring(program):
    out = b""
    for token in program.split():
        out += bytes([OPS[token]]) if token in OPS else number(int(token))
    return out


def encrypt(plain, key=4330):
    out = bytearray()
    for byte in b"\0\0\0\0" + plain:
        cipher = byte ^ (key >> 8)
        key = ((cipher + key) * 52845 + 22719) & 0xFFFF
        out.append(cipher)
    return bytes(out)


def font_dict(index, run_int, subr_map_offset):
    run = "/RunInt /%s def\n" % run_int if run_int is not None else ""
    bold = "true" if index == 0 else "false"
    stems = "/StdHW [40] def\n/StdVW [88] def\n" if index == 0 else "/StdHW [30] def\n/StdVW [60] def\n"
    return (
        "dup %d\n%%ADOBeginFontDict\n14 dict\nbegin\n/FontName /Fixture-CID-%d def\n"
        "/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] def\n/PaintType 0 def\n"
        "/Private 14 dict dup begin\n/MinFeature {16 16} def\n/BlueValues [-10 0 700 710] def\n"
        "%s/ForceBold %s def\n%s/lenIV 4 def\n/SubrMapOffset %d def\n/SDBytes 4 def\n"
        "/SubrCount 0 def\nend def\ncurrentdict\nend\n%%ADOEndFontDict\nput\n"
        % (index, index, stems, bold, run, subr_map_offset)
    )


def cidfont(path, run_ints, broken=False):
    first = ("0 600 hsbw 5 callsubr endchar" if broken else
             "0 600 hsbw 100 0 rmoveto 0 700 rlineto 80 0 rlineto 0 -700 rlineto closepath endchar")
    glyphs = [
        (0, charstring("0 500 hsbw endchar")),
        (0, charstring(first)),
        (len(run_ints) - 1, charstring("0 700 hsbw 50 0 rmoveto 300 600 rlineto 300 -600 "
                                       "rlineto closepath endchar")),
    ]
    count = len(glyphs)
    cid_map_size = (count + 1) * 5
    subr_maps = len(run_ints) * 4
    data_start = cid_map_size + subr_maps
    encrypted = [encrypt(g) for _, g in glyphs]
    cid_map = b""
    offset = data_start
    for (fd, _), bytes_ in zip(glyphs, encrypted):
        cid_map += bytes([fd]) + offset.to_bytes(4, "big")
        offset += len(bytes_)
    cid_map += bytes([0]) + offset.to_bytes(4, "big")
    # No subroutines: each map is the one end offset.
    subr = b"".join(data_start.to_bytes(4, "big") for _ in run_ints)
    data = cid_map + subr + b"".join(encrypted)

    text = (
        "%!PS-Adobe-3.0 Resource-CIDFont\n%%DocumentNeededResources: ProcSet (CIDInit)\n"
        "%%IncludeResource: ProcSet (CIDInit)\n%%BeginResource: CIDFont (Fixture-CID)\n"
        "/CIDInit /ProcSet findresource begin\n20 dict begin\n/CIDFontName /Fixture-CID def\n"
        "/CIDFontVersion 1 def\n/CIDFontType 0 def\n/CIDSystemInfo 3 dict dup begin\n"
        "/Registry (Adobe) def\n/Ordering (Identity) def\n/Supplement 0 def\nend def\n"
        "/FontBBox [0 -100 1000 900] def\n/CIDMapOffset 0 def\n/FDBytes 1 def\n/GDBytes 4 def\n"
    ) + "/CIDCount %d def\n/FDArray %d array\n" % (count, len(run_ints))
    for i, run_int in enumerate(run_ints):
        text += font_dict(i, run_int, cid_map_size + 4 * i)
    text += ("def\nend\nend\n"
             "%%%%BeginData: %d Binary Bytes\n(Binary) %d StartData " % (len(data) + 24, len(data)))
    with open(path, "wb") as out:
        out.write(text.encode("ascii") + data + b"\n%%EndData\n%%EndResource\n")


TWO_MASTER = """%!PS-AdobeFont-1.0: Fixture-MM 001.000
14 dict begin
/FontInfo 10 dict dup begin
/version (001.000) readonly def
/FullName (Fixture MM) readonly def
/FamilyName (Fixture MM) readonly def
/Weight (Regular) readonly def
/ItalicAngle 0 def
/isFixedPitch false def
end readonly def
/FontName /Fixture-MM def
/Encoding StandardEncoding def
/PaintType 0 def
/FontType 1 def
/FontMatrix [0.001 0 0 0.001 0 0] readonly def
/FontBBox {0 -100 1000 900} readonly def
/BlendAxisTypes [/Weight /Width] def
/BlendDesignPositions [[0 0] [1000 0] [0 1000] [1000 1000]] def
/BlendDesignMap [[[0 0] [1000 1]] [[0 0] [1000 1]]] def
/WeightVector [0.25 0.25 0.25 0.25] def
currentdict end
currentfile eexec
dup /Private 10 dict dup begin
/RD {string currentfile exch readstring pop} executeonly def
/ND {noaccess def} executeonly def
/NP {noaccess put} executeonly def
/BlueValues [-10 0 700 710] def
/MinFeature {16 16} def
/password 5839 def
/StdHW [40] def
/StdVW [88] def
/Subrs 4 array
dup 0 {
\t3 0 callothersubr
\tpop
\tpop
\tsetcurrentpoint
\treturn
\t} NP
dup 1 {
\t0 1 callothersubr
\treturn
\t} NP
dup 2 {
\t0 2 callothersubr
\treturn
\t} NP
dup 3 {
\treturn
\t} NP
ND
2 index /CharStrings 3 dict dup begin
/.notdef {
\t0 500 hsbw
\tendchar
\t} ND
/A {
\t0 600 hsbw
\t100 0 rmoveto
\t0 700 rlineto
\t80 120 20 160 4 14 callothersubr
\tpop
\t0 rlineto
\t0 -700 rlineto
\tclosepath
\tendchar
\t} ND
/B {
\t0 700 hsbw
\t50 0 rmoveto
\t300 600 rlineto
\t300 -600 rlineto
\tclosepath
\tendchar
\t} ND
end
end
readonly put
noaccess put
dup /FontName get exch definefont pop
mark currentfile closefile
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    cidfont(os.path.join(OUT, "cid.cid"), ["CCRun", None])
    cidfont(os.path.join(OUT, "cid-other.cid"), ["CCRun", "SfntRunInt"])
    cidfont(os.path.join(OUT, "cid-broken.cid"), ["CCRun", None], broken=True)
    source = os.path.join(OUT, "mm.txt")
    with open(source, "w") as out:
        out.write(TWO_MASTER)
    with open(os.path.join(OUT, "mm.pfb"), "wb") as out:
        subprocess.run(["t1asm", "-b", source], stdout=out, check=True)
    plain = TWO_MASTER.replace("Fixture-MM", "Fixture-Plain").replace(
        "80 120 20 160 4 14 callothersubr\n\tpop", "80")
    plain = "\n".join(line for line in plain.split("\n")
                      if not line.startswith(("/Blend", "/WeightVector")))
    source = os.path.join(OUT, "plain.txt")
    with open(source, "w") as out:
        out.write(plain)
    for flag, name in (("-b", "plain.pfb"), ("-a", "plain.pfa")):
        with open(os.path.join(OUT, name), "wb") as out:
            subprocess.run(["t1asm", flag, source], stdout=out, check=True)
    print("ok")


main()
