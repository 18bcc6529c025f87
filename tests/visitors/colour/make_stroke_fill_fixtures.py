"""Writes the documents of the fill-and-stroke colour test with pikepdf into the folder.

strokefill.pdf  one page (100 x 100), painted in this order:
   a path filled in red (rg) and stroked in blue (RG)
   a path only filled in green
   a path only stroked in cyan (K)
   a path filled and stroked in the same gray
   a text filled in red and stroked in blue (render mode 2)
stroke-from-fill.pdf and fill-from-stroke.pdf  the same page as each setting should leave it
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def write(folder, name, both):
    pdf = pikepdf.new()
    font = pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))
    content = (both + b" 4 w 10 10 20 20 re B\n"
               b"0 1 0 rg 40 10 20 20 re f\n"
               b"1 0 0 0 K 70 10 20 20 re S\n"
               b"0.5 g 0.5 G 10 40 20 20 re B\n" +
               both + b" BT /F1 24 Tf 2 Tr 40 50 Td (Ab) Tj ET\n")
    page = pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100],
        Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font)),
        Contents=pdf.make_stream(content)))
    pdf.pages.append(page)
    pdf.save(os.path.join(folder, name))


def main():
    folder = sys.argv[1]
    write(folder, "strokefill.pdf", b"1 0 0 rg 0 0 1 RG")
    write(folder, "stroke-from-fill.pdf", b"1 0 0 rg 1 0 0 RG")
    write(folder, "fill-from-stroke.pdf", b"0 0 1 rg 0 0 1 RG")


if __name__ == "__main__":
    main()
