#!/usr/bin/env python3
"""Prints what pdfminer's CMap parser reads from CMap programs, for the CMap reader's tests.

Usage: cmap_reference.py SAMPLES FILE...

For each file, a line "FILE <path>", a line "KIND cid", "KIND bf" or "KIND none" naming the
family of the first mapping section pdfminer finished, and then at most SAMPLES lines of each kind, spread evenly
over the sorted mappings:
  C <code hex> <cid>       a code of a cidrange and its CID
  R <cid> <code hex>       a CID and the code last mapped to it by a cidrange
  U <code> <value hex>     a code of a bfchar or bfrange entry (a number) and its UTF-16BE value

The used CMap (usecmap) is not loaded, so only the file's own mappings are listed. This version
of pdfminer passes over cidchar entries; their codes and CIDs are left out of the samples, since
a cidchar may override a cidrange.
"""
import sys

from pdfminer import cmapdb
from pdfminer.cmapdb import CMapBase, CMapDB, CMapParser


class Recorder(CMapBase):
    def __init__(self):
        super().__init__()
        self.section = None
        self.first_family = "none"
        self.code_to_cid = {}
        self.cid_to_code = {}
        self.code_to_value = {}
        self.cidchar_codes = set()
        self.cidchar_cids = set()

    def add_cid2unichr(self, cid, code):
        if self.section == "cid":
            self.code_to_cid[bytes(code)] = cid
            self.cid_to_code[cid] = bytes(code)
        elif self.section == "bf" and isinstance(code, bytes):
            self.code_to_value[cid] = code


def no_used_cmap(name):
    raise CMapDB.CMapNotFound(name)


original_keyword = CMapParser.do_keyword


CID_ENDS = (
    CMapParser.KEYWORD_ENDCIDRANGE,
    CMapParser.KEYWORD_ENDCIDCHAR,
    CMapParser.KEYWORD_ENDNOTDEFRANGE,
)
BF_ENDS = (CMapParser.KEYWORD_ENDBFRANGE, CMapParser.KEYWORD_ENDBFCHAR)


def track_sections(self, token):
    """Records the CMap's first family of sections, the section a keyword ends and the codes and
    CIDs of cidchar sections, before pdfminer takes the keyword."""
    if self.cmap.first_family == "none":
        if token in CID_ENDS:
            self.cmap.first_family = "cid"
        elif token in BF_ENDS:
            self.cmap.first_family = "bf"
    if token is CMapParser.KEYWORD_ENDCIDRANGE:
        self.cmap.section = "cid"
    elif token in BF_ENDS:
        self.cmap.section = "bf"
    elif token is CMapParser.KEYWORD_ENDCIDCHAR:
        objs = [obj for (_, obj) in self.curstack]
        for code, cid in zip(objs[0::2], objs[1::2]):
            if isinstance(code, bytes):
                self.cmap.cidchar_codes.add(code)
            if isinstance(cid, int):
                self.cmap.cidchar_cids.add(cid)


def tracking_keyword(self, pos, token):
    track_sections(self, token)
    original_keyword(self, pos, token)
    self.cmap.section = None


def spread(items, count):
    items = sorted(items)
    if len(items) <= count:
        return items
    step = len(items) / count
    return [items[int(i * step)] for i in range(count)]


def write_reading(out, path, recorder, samples):
    """Prints what pdfminer read of one CMap file: its first family of sections and samples of its
    code-to-CID, CID-to-code and code-to-Unicode mappings."""
    out.write("FILE %s\n" % path)
    out.write("KIND %s\n" % recorder.first_family)
    codes = [c for c in recorder.code_to_cid if c not in recorder.cidchar_codes]
    for code in spread(codes, samples):
        out.write("C %s %d\n" % (code.hex(), recorder.code_to_cid[code]))
    cids = [c for c in recorder.cid_to_code if c not in recorder.cidchar_cids]
    for cid in spread(cids, samples):
        out.write("R %d %s\n" % (cid, recorder.cid_to_code[cid].hex()))
    for code in spread(recorder.code_to_value, samples):
        out.write("U %d %s\n" % (code, recorder.code_to_value[code].hex()))


def main():
    samples = int(sys.argv[1])
    CMapDB.get_cmap = classmethod(lambda cls, name: no_used_cmap(name))
    CMapParser.do_keyword = tracking_keyword
    out = sys.stdout
    for path in sys.argv[2:]:
        recorder = Recorder()
        with open(path, "rb") as f:
            CMapParser(recorder, f).run()
        write_reading(out, path, recorder, samples)


if __name__ == "__main__":
    main()
