#!/usr/bin/env python3
"""Prints pdfminer's reading of a Shift-JIS text through 90ms-RKSJ-H and Adobe-Japan1-UCS2, for
the composite encoding's tests.

Usage: encoding_reference.py TEXT_UTF8_HEX

For each character of the text, one line: "<cp932 code hex> <CID> <UCS2 value hex> <cp932 value
hex>": the code Python's cp932 codec gives the character, the CID pdfminer reads for that code
from 90ms-RKSJ-H, the value pdfminer reads for that CID from Adobe-Japan1-UCS2, and the value
Python's cp932 codec decodes the code to. "-" where a reader has nothing (this pdfminer passes
over cidchar entries, so a code of one of them has no CID here).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cmap_reference  # noqa: E402
from pdfminer.cmapdb import CMapDB, CMapParser  # noqa: E402

CMAPS = "/usr/share/poppler/cMap/Adobe-Japan1/"


def read(name):
    recorder = cmap_reference.Recorder()
    with open(CMAPS + name, "rb") as f:
        CMapParser(recorder, f).run()
    return recorder


def main():
    CMapDB.get_cmap = classmethod(lambda cls, name: cmap_reference.no_used_cmap(name))
    CMapParser.do_keyword = cmap_reference.tracking_keyword
    text = bytes.fromhex(sys.argv[1]).decode("utf-8")
    rksj = read("90ms-RKSJ-H")
    ucs2 = read("Adobe-Japan1-UCS2")
    for ch in text:
        code = ch.encode("cp932")
        cid = rksj.code_to_cid.get(code)
        value = ucs2.code_to_value.get(cid) if cid is not None else None
        back = code.decode("cp932").encode("utf-16-be")
        print(code.hex(), "-" if cid is None else cid, "-" if value is None else value.hex(),
              back.hex())


if __name__ == "__main__":
    main()
