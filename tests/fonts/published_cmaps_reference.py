#!/usr/bin/env python3
"""Prints what pdfminer's CMap parser reads from CMap files, for the CMap reader's and the CMap
walk's tests: each file is parsed once for both.

Usage: published_cmaps_reference.py FOLDER SAMPLES FILE...

For each file a line "FILE <path>", then what cmap_reference.py prints for it (the "KIND" line
and at most SAMPLES lines of each kind of the file's own mappings, the used CMap not loaded),
then a line "PAIRS" and what the walk compares, every code-to-CID pair, one line
"<code hex> <cid>" per code, shorter codes first and codes of one length by their bytes.

For the pairs a used CMap (usecmap) is read from FOLDER (one subfolder per collection) and its
pairs are taken in where the file itself maps nothing, as pdfminer does. This version of pdfminer
reads the pairs of a cidchar section the wrong way round and drops them, so those sections are
taken from its tokens here; notdef sections are left out (the walk compares lists of ordinary
mappings only).
"""
import glob
import os
import sys

from pdfminer.cmapdb import CMapDB, CMapParser

from cmap_reference import Recorder, track_sections, write_reading

FOLDER = sys.argv[1]


class Both(Recorder):
    """cmap_reference's recorder of the file's own mappings, and the walk's pairs besides."""

    def __init__(self):
        super().__init__()
        self.pairs = {}
        self.in_cid = False

    def add_cid2unichr(self, cid, code):
        super().add_cid2unichr(cid, code)
        if self.in_cid and isinstance(code, bytes):
            self.pairs[bytes(code)] = cid

    def use_cmap(self, other):
        self.pairs.update(other.pairs)


def read(path):
    recorder = Both()
    with open(path, "rb") as handle:
        CMapParser(recorder, handle).run()
    return recorder


# The used CMaps read so far by name: many files of a collection use the same one, whose pairs
# are only copied from it.
USED = {}


def find_used(name):
    if name not in USED:
        found = glob.glob(os.path.join(FOLDER, "*", name))
        if not found:
            raise CMapDB.CMapNotFound(name)
        USED[name] = read(found[0])
    return USED[name]


original_keyword = CMapParser.do_keyword


def keyword(self, pos, token):
    track_sections(self, token)
    # What the walk's pairs take besides: a cidchar section's pairs from its tokens, whose
    # reading by pdfminer (the wrong way round) adds nothing.
    if token in (CMapParser.KEYWORD_BEGINCIDRANGE, CMapParser.KEYWORD_BEGINCIDCHAR):
        self.cmap.in_cid = True
    if token is CMapParser.KEYWORD_ENDCIDCHAR and self._in_cmap:
        objs = [obj for (__, obj) in self.popall()]
        for index in range(0, len(objs) - 1, 2):
            code, cid = objs[index], objs[index + 1]
            if isinstance(code, bytes) and isinstance(cid, int):
                self.cmap.pairs[bytes(code)] = cid
        self.cmap.in_cid = False
        self.cmap.section = None
        return
    original_keyword(self, pos, token)
    self.cmap.section = None
    if token is CMapParser.KEYWORD_ENDCIDRANGE:
        self.cmap.in_cid = False


def main():
    samples = int(sys.argv[2])
    CMapDB.get_cmap = classmethod(lambda cls, name: find_used(name))
    CMapParser.do_keyword = keyword
    out = sys.stdout
    for path in sys.argv[3:]:
        recorder = read(path)
        write_reading(out, path, recorder, samples)
        out.write("PAIRS\n")
        pairs = recorder.pairs
        # One write per file: millions of small writes cost more than reading the CMaps.
        out.write("".join("%s %d\n" % (code.hex().upper(), pairs[code])
                          for code in sorted(pairs, key=lambda c: (len(c), c))))


if __name__ == "__main__":
    main()
