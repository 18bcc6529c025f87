#!/usr/bin/env python3
"""Lists the graphics-state parameter dictionaries of the PDF files below a folder as pikepdf
reads them. For each indirect object that is a dictionary or stream with a Resources
dictionary (holder R), or that is itself a resource dictionary with an ExtGState entry
(holder S), every dictionary of its ExtGState subdictionary gives one line:

    <file> <object> <generation> <holder> <name> <keys> <ca> <CA> <SM> <OP> <op> <bits> <clean>

keys: the 18 presence answers as 0/1 in the order AIS, BG|BG2, BM, ca, op|OP, HT, HTO, HTP,
OPM, SM, SMask, SA, CA, OP, TK, TR|TR2, UCR|UCR2, UseBlackPtComp;
ca, CA, SM: the number read, or the default (1, 1, 0) when the entry is missing or no number;
OP: the boolean, false when missing or no boolean; op: "op" when a boolean, else OP;
bits: the parameter bits of the entries present (hexadecimal), as applying the dictionary
reports them; clean: 1 when every entry holds a value of the kind it needs (so applying it must
succeed), 0 when some value may be refused.
An indirect dictionary is listed only under the first holder met. Names are written with
their bytes hex-encoded. Files pikepdf cannot open are left out.
Usage: list_extgstates.py <corpus folder>"""
import os
import sys
from decimal import Decimal

import pikepdf

PRESENCE = [("/AIS",), ("/BG", "/BG2"), ("/BM",), ("/ca",), ("/op", "/OP"), ("/HT",),
            ("/HTO",), ("/HTP",), ("/OPM",), ("/SM",), ("/SMask",), ("/SA",), ("/CA",),
            ("/OP",), ("/TK",), ("/TR", "/TR2"), ("/UCR", "/UCR2"), ("/UseBlackPtComp",)]
BITS = {"/op": 0x4000, "/OP": 0x8000, "/OPM": 0x10000, "/SA": 0x80, "/SM": 0x800000,
        "/BG": 0x20000, "/BG2": 0x20000, "/UCR": 0x40000, "/UCR2": 0x40000, "/TR": 0x80000,
        "/TR2": 0x80000, "/HT": 0x100000, "/HTP": 0x200000, "/ca": 0x400, "/CA": 0x800,
        "/BM": 0x100, "/AIS": 0x1000, "/TK": 0x40, "/HTO": 0x400000,
        "/UseBlackPtComp": 0x2000, "/Font": 0x30, "/SMask": 0x200}
BOOLS = {"/op", "/OP", "/SA", "/AIS", "/TK"}
NUMBERS = {"/OPM", "/LW", "/LC", "/LJ", "/ML", "/FL", "/SM", "/ca", "/CA"}
FUNCTIONS = {"/BG", "/BG2", "/UCR", "/UCR2", "/TR", "/TR2"}


def is_number(v):
    return isinstance(v, (int, Decimal, float)) and not isinstance(v, bool)


def is_function(v):
    if isinstance(v, pikepdf.Name):
        return str(v) in ("/Identity", "/Default")
    if isinstance(v, (pikepdf.Dictionary, pikepdf.Stream)):
        t = v.get("/FunctionType")
        return isinstance(t, int) and not isinstance(t, bool) and t in (0, 2, 3, 4)
    return False


def numbers_or_missing(v):
    return isinstance(v, pikepdf.Array) and all(is_number(e) for e in list(v)[:2])


def clean_entry(key, v, d):
    if key in BOOLS:
        return isinstance(v, bool)
    if key in NUMBERS:
        return is_number(v)
    if key in FUNCTIONS:
        if key in ("/TR", "/TR2") and isinstance(v, pikepdf.Array):
            return len(v) >= 4 and all(is_function(e) for e in list(v)[:4])
        return is_function(v)
    if key == "/D":
        return (isinstance(v, pikepdf.Array) and len(v) >= 2 and isinstance(v[0], pikepdf.Array)
                and all(is_number(e) for e in v[0]) and is_number(v[1]))
    if key in ("/RI", "/UseBlackPtComp"):
        return isinstance(v, pikepdf.Name)
    if key in ("/HTP", "/HTO"):
        return numbers_or_missing(v)
    if key == "/BM":
        return isinstance(v, pikepdf.Name) or (isinstance(v, pikepdf.Array) and all(
            isinstance(e, pikepdf.Name) for e in v))
    if key == "/SMask":
        return isinstance(v, (pikepdf.Name, pikepdf.Dictionary))
    if key == "/Font":
        # Fonts other than Type 0 depend on the font classes the model has.
        return (isinstance(v, pikepdf.Array) and len(v) >= 2 and isinstance(v[0], pikepdf.Dictionary)
                and v[0].get("/Subtype") == pikepdf.Name.Type0 and is_number(v[1]))
    # HT takes any value; other keys are passed over.
    return True


def number(d, key, default):
    v = d.get(key)
    return repr(float(v)) if is_number(v) else repr(float(default))


def describe(d):
    keys = set(str(k) for k in d.keys() if d.get(k) is not None)
    presence = "".join("1" if any(k in keys for k in group) else "0" for group in PRESENCE)
    OP = d.get("/OP")
    op = d.get("/op")
    stroke = OP if isinstance(OP, bool) else False
    fill = op if isinstance(op, bool) else stroke
    bits = 0
    for k in keys:
        bits |= BITS.get(k, 0)
    if "/OP" in keys:
        bits |= 0x4000
    clean = all(clean_entry(k, d.get(k), d) for k in keys)
    return "%s %s %s %s %d %d %x %d" % (presence, number(d, "/ca", 1), number(d, "/CA", 1),
                                         number(d, "/SM", 0), stroke, fill, bits, clean)


def main():
    corpus = sys.argv[1]
    for root, _, files in os.walk(corpus):
        for name in sorted(files):
            if not name.lower().endswith(".pdf"):
                continue
            path = os.path.join(root, name)
            try:
                pdf = pikepdf.open(path)
            except Exception:
                continue
            with pdf:
                # An indirect dictionary named by many resource dictionaries is listed once.
                seen = set()
                try:
                    objects = list(pdf.objects)
                except Exception:
                    continue
                for obj in objects:
                    try:
                        if not isinstance(obj, (pikepdf.Dictionary, pikepdf.Stream)):
                            continue
                        holders = []
                        res = obj.get("/Resources")
                        if isinstance(res, pikepdf.Dictionary):
                            holders.append(("R", res))
                        if isinstance(obj, pikepdf.Dictionary) and "/ExtGState" in obj:
                            holders.append(("S", obj))
                        for holder, resources in holders:
                            ext = resources.get("/ExtGState")
                            if not isinstance(ext, pikepdf.Dictionary):
                                continue
                            for key in ext.keys():
                                d = ext.get(key)
                                if not isinstance(d, pikepdf.Dictionary):
                                    continue
                                if d.is_indirect:
                                    if d.objgen in seen:
                                        continue
                                    seen.add(d.objgen)
                                print("%s %d %d %s %s %s" % (
                                    path, obj.objgen[0], obj.objgen[1], holder,
                                    str(key)[1:].encode("latin-1", "replace").hex() or "-",
                                    describe(d)))
                    except Exception:
                        continue


main()
