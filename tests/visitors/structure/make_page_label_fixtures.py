"""Writes the page-label fixtures with pikepdf into the folder given as argument.

nolabels.pdf  two pages, no /PageLabels.
roman.pdf     seven pages labelled i, ii, iii (lower-case roman), then 1, 2, 3, 4 (decimal).
upper.pdf     three pages labelled I, II, III.
prefix.pdf    four pages labelled A-1, A-2, B-1, a-3 (decimal with prefixes).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def labelled(pages, nums):
    pdf = pikepdf.new()
    for _ in range(pages):
        pdf.add_blank_page(page_size=(200, 100))
    if nums is not None:
        pdf.Root.PageLabels = Dictionary(Nums=Array(nums))
    return pdf


labelled(2, None).save(folder + "/nolabels.pdf")
labelled(7, [0, Dictionary(S=Name.r), 3, Dictionary(S=Name.D)]).save(folder + "/roman.pdf")
labelled(3, [0, Dictionary(S=Name.R)]).save(folder + "/upper.pdf")
labelled(4, [0, Dictionary(S=Name.D, P=String("A-")), 2, Dictionary(S=Name.D, P=String("B-")),
             3, Dictionary(S=Name.D, P=String("a-"), St=3)]).save(folder + "/prefix.pdf")
