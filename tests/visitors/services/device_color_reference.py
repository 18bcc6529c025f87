#!/usr/bin/python3
"""The families of device and calibrated colour that the pages of PDF files paint with, found
with the content-stream scan of color_info_reference.py (pikepdf's content parser): the
reference of the corpus test of the device-colour scan.

Arguments: a file listing one PDF path per line, and the number of leading pages to scan. For
every page it prints "path<TAB>page<TAB>all<TAB>top": the families met at every level and those
met in the page's own content only (forms, tiling cells, Type 3 glyphs and soft masks left
out), each as letters: g DeviceGray, r DeviceRGB, k DeviceCMYK, c a calibrated space (CalGray,
CalRGB, Lab, ICCBased). A Separation or DeviceN space counts as its alternate, one step: an
alternate that is itself a Separation or DeviceN space, or none, counts as nothing. Pages the
scan does not judge print "path<TAB>page<TAB>SKIP reason". Annotations and transparency-group
spaces are not counted.
"""
import sys

import pikepdf

import color_info_reference as reference

FAMILY_LETTERS = {
    "/DeviceGray": "g",
    "/DeviceRGB": "r",
    "/DeviceCMYK": "k",
    "/CalGray": "c",
    "/CalRGB": "c",
    "/Lab": "c",
    "/ICCBased": "c",
}


def letter_of(space):
    fam = reference.family(space)
    if fam in ("/Separation", "/DeviceN"):
        if not isinstance(space, pikepdf.Array) or len(space) < 3:
            return ""
        try:
            alternate = reference.family(space[2])
        except reference.Skip:
            return ""
        return FAMILY_LETTERS.get(alternate, "")
    return FAMILY_LETTERS.get(fam, "")


class FamilyScanner(reference.Scanner):
    def __init__(self):
        super().__init__()
        self.level = 0
        self.all_letters = set()
        self.top_letters = set()

    def scan(self, stream, resources, state, depth, uncoloured=False):
        outer = self.level
        self.level = depth
        try:
            super().scan(stream, resources, state, depth, uncoloured)
        finally:
            self.level = outer

    def add_space(self, space, resources, depth=0):
        if depth > reference.MAX_NESTING:
            raise reference.Skip("space nesting")
        if self.base_of(space, resources, depth):
            return
        letter = letter_of(space)
        if letter:
            self.all_letters.add(letter)
            if self.level == 0:
                self.top_letters.add(letter)


def ordered(letters):
    return "".join(l for l in "grkc" if l in letters)


def main():
    paths = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
    max_pages = int(sys.argv[2])
    for path in paths:
        try:
            pdf = pikepdf.open(path)
        except Exception as error:
            print(f"{path}\t-1\tSKIP {type(error).__name__}")
            continue
        with pdf:
            for index, page in enumerate(pdf.pages[:max_pages]):
                scanner = FamilyScanner()
                try:
                    scanner.scan(page.obj, page.obj.get("/Resources"), None, 0)
                    print(
                        f"{path}\t{index}\t{ordered(scanner.all_letters)}\t"
                        f"{ordered(scanner.top_letters)}"
                    )
                except reference.Skip as why:
                    print(f"{path}\t{index}\tSKIP {why}")
                except Exception as error:
                    print(f"{path}\t{index}\tSKIP {type(error).__name__}")


if __name__ == "__main__":
    main()
