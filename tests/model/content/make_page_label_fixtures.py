"""Writes page-label fixtures with pikepdf and the labels pikepdf reads for every page.

Usage: make_page_label_fixtures.py FOLDER [CORPUS_FOLDER ...]

FOLDER/labels.pdf holds 16 pages labelled as in the ISO 32000 example (i to iv, then 1 onward,
then A-8 onward) followed by ranges of letters, a prefix without numbers, upper-case Roman and
a Unicode prefix. FOLDER/labels.txt lists, for that file and for each corpus file given, one
line per page: the file, the page index and the label pikepdf gives it ("Page.label"), tab
separated; corpus folders are searched for PDF files below them. Files pikepdf cannot open, and pages beyond the reach of every label range, are left
out.
"""
import os
import sys

import pikepdf


def make_labels(path):
    pdf = pikepdf.new()
    for _ in range(16):
        pdf.add_blank_page(page_size=(200, 200))

    def label(**entries):
        return pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.PageLabel, **entries))

    nums = [
        0, label(S=pikepdf.Name.r),
        4, label(S=pikepdf.Name.D),
        7, label(S=pikepdf.Name.D, P=pikepdf.String("A-"), St=8),
        10, label(S=pikepdf.Name.a, St=24),
        13, label(P=pikepdf.String("Cover")),
        14, label(S=pikepdf.Name.R, St=3999),
        15, label(S=pikepdf.Name.D, P=pikepdf.String("Anh\u00e4ng ")),
    ]
    pdf.Root.PageLabels = pdf.make_indirect(pikepdf.Dictionary(Nums=pikepdf.Array(nums)))
    pdf.save(path)


def first_label_key(pdf):
    # The least key of the tree: pages before it have no label range.
    def least(node, depth=0):
        if depth > 64:
            return None
        if "/Nums" in node and len(node.Nums) > 0:
            return int(node.Nums[0])
        if "/Kids" in node and len(node.Kids) > 0:
            return least(node.Kids[0], depth + 1)
        return None

    return least(pdf.Root.PageLabels)


def list_labels(path, shown, out):
    try:
        with pikepdf.open(path) as pdf:
            if "/PageLabels" not in pdf.Root:
                return
            first = first_label_key(pdf)
            if first is None:
                return
            for index, page in enumerate(pdf.pages):
                if index < first:
                    continue
                out.write("%s\t%d\t%s\n" % (shown, index, page.label))
    except Exception:
        return


def main():
    folder = sys.argv[1]
    make_labels(folder + "/labels.pdf")
    with open(folder + "/labels.txt", "w", encoding="utf-8") as out:
        list_labels(folder + "/labels.pdf", folder + "/labels.pdf", out)
        for folder_or_file in sys.argv[2:]:
            paths = [folder_or_file]
            if os.path.isdir(folder_or_file):
                paths = sorted(
                    os.path.join(root, name)
                    for root, _, names in os.walk(folder_or_file)
                    for name in names
                    if name.lower().endswith(".pdf"))
            for path in paths:
                list_labels(path, path, out)


if __name__ == "__main__":
    main()
