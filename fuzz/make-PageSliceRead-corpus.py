#!/usr/bin/env python3
"""Writes the seed corpus of the PageSliceRead fuzz target into fuzz/corpus/PageSliceRead/: small
PDF files whose catalog lists stored page slices under /PageSlices.
"""
import zlib

from pdfseed import classic, stream, write_seeds

PAGES = b"<< /Type /Pages /Kids [] /Count 0 >>"
CONFIG = (b"<< /Type /Configuration /Context << /Type /Context /StringID 5209952 >> "
          b"/Constants << >> /WarningLevel /Enforce /ConfigID 7 /AllowSignOff false >>")
RECORD = (b"<< /Configuration 3 0 R /LoggedVariables << /Instances [<< /Value 1 /IDs "
          b"[<< /Type /AnyObjectID /Index 4 >> << /Type /PageID /PageIndex 2 >>] >>] >> >>")


def catalog(refs):
    return b"<< /Type /Catalog /Pages 2 0 R /PageSlices [" + refs + b"] >>"


def page_slice(index, signature, extra=b""):
    return (b"<< /Type /PageSlice /PageIndex " + index + b" /Signature " + signature +
            b" /AnnotSignature [2 14] " + extra + b">>")


SIGNATURE = stream(b"\x01\x02sig", b"/Version 3 ")
# Two megabytes of zeros from a few kilobytes: past any page signature.
BOMB = (b"<< /Length %d /Filter /FlateDecode /Version 1 >>\nstream\n" %
        len(zlib.compress(bytes(2 << 20)))) + zlib.compress(bytes(2 << 20)) + b"\nendstream"

SEEDS = {
    "slices": classic([
        catalog(b"4 0 R 6 0 R"), PAGES, CONFIG,
        page_slice(b"0", b"5 0 R", b"/Records [" + RECORD + b"]"), SIGNATURE,
        page_slice(b"7", b"7 0 R"), stream(b""),
    ]),
    "damaged": classic([
        catalog(b"4 0 R 5 0 R 6 0 R 7 0 R 9 0 R 10 0 R 11 0 R"), PAGES, CONFIG,
        b"<< /Type /PageSlice /Signature 8 0 R >>",
        page_slice(b"(3)", b"8 0 R"),
        page_slice(b"2", b"<< /Version 1 >>"),
        page_slice(b"2", b"8 0 R", b"/AnnotSignature [/Link] "),
        stream(b"sig"),
        page_slice(b"2", b"8 0 R", b"/Records [1 2 3] "),
        page_slice(b"2147483647", b"8 0 R", b"/Records 5 "),
        b"<< /Length 4 /Filter /FlateDecode /Version /V >>\nstream\nxxxx\nendstream",
    ]),
    "bomb": classic([catalog(b"4 0 R"), PAGES, CONFIG, page_slice(b"1", b"5 0 R"), BOMB]),
}

write_seeds("PageSliceRead", SEEDS)
