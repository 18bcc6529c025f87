"""Writes the document-information fixtures with pikepdf into the folder given as argument.

info.pdf      Info only: Title, Author, Producer; no XMP metadata.
differ.pdf    Info Title "Info Title", XMP dc:title "XMP Title".
same.pdf      Info and XMP Title both "Same Title".
bare.pdf      one page, no Info dictionary, no XMP.
r2l.pdf       viewer preferences reading right to left.
labels.pdf    six pages labelled in one decimal range from 5.
y2k.pdf       Info CreationDate and ModDate written with the year 19100.
y2kmod.pdf    only ModDate with the year 19100, CreationDate in 2000 written normally.
infodate.pdf  CreationDate only in the Info dictionary, no XMP.
vp.pdf        viewer preferences naming boxes; the first of two pages has a bleed box.
vpbleed.pdf   every page has a bleed box; /ViewArea /BleedBox, /ViewClip /Foo.
vpnobleed.pdf no page has a bleed box; /ViewClip /CropBox.
titleonly.pdf Info holding only Title, no catalog PieceInfo.
piece.pdf     Info holding Title, catalog PieceInfo.
dates.pdf     Info holding CreationDate and ModDate only.
emptyinfo.pdf an empty Info dictionary.
x6.pdf        XMP pdfxid:GTS_PDFXVersion "PDF/X-6", Info Title only, no PieceInfo.
pagemode.pdf  two pages, /PageMode /UseOutlines.
"""
import sys

import pikepdf

folder = sys.argv[1]


def page_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    return pdf


def with_xmp(pdf, title):
    with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
        meta["dc:title"] = title


pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(
    pikepdf.Dictionary(Title="Annual Report", Author="Jane Doe", Producer="Acme PDFWriter 5")
)
pdf.save(folder + "/info.pdf")

pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(Title="Info Title"))
with_xmp(pdf, "XMP Title")
pdf.save(folder + "/differ.pdf")

pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(Title="Same Title"))
with_xmp(pdf, "Same Title")
pdf.save(folder + "/same.pdf")

page_pdf().save(folder + "/bare.pdf")

pdf = page_pdf()
pdf.Root.ViewerPreferences = pikepdf.Dictionary(Direction=pikepdf.Name.R2L)
pdf.save(folder + "/r2l.pdf")

pdf = pikepdf.new()
for _ in range(6):
    pdf.add_blank_page(page_size=(200, 100))
pdf.Root.PageLabels = pdf.make_indirect(
    pikepdf.Dictionary(Nums=[0, pikepdf.Dictionary(S=pikepdf.Name.D, St=5)])
)
pdf.save(folder + "/labels.pdf")

pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(
    pikepdf.Dictionary(CreationDate="D:191000101120000", ModDate="D:191000315083000")
)
pdf.save(folder + "/y2k.pdf")

pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(
    pikepdf.Dictionary(CreationDate="D:20000101120000", ModDate="D:191000202100000")
)
pdf.save(folder + "/y2kmod.pdf")

pdf = page_pdf()
pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(CreationDate="D:20210405060708Z"))
pdf.save(folder + "/infodate.pdf")


def two_pages(bleeds):
    pdf = pikepdf.new()
    for bleed in bleeds:
        pdf.add_blank_page(page_size=(200, 100))
        if bleed:
            pdf.pages[-1].obj.BleedBox = [0, 0, 200, 100]
    return pdf


pdf = two_pages([True, False])
pdf.Root.ViewerPreferences = pdf.make_indirect(
    pikepdf.Dictionary(
        ViewArea=pikepdf.Name.BleedBox,
        ViewClip=pikepdf.Name.CropBox,
        PrintArea=pikepdf.String("CropBox"),
        PrintClip=pikepdf.Name.MediaBox,
    )
)
pdf.save(folder + "/vp.pdf")

pdf = two_pages([True, True])
pdf.Root.ViewerPreferences = pikepdf.Dictionary(
    ViewArea=pikepdf.Name.BleedBox, ViewClip=pikepdf.Name("/Foo")
)
pdf.save(folder + "/vpbleed.pdf")

pdf = two_pages([False, False])
pdf.Root.ViewerPreferences = pikepdf.Dictionary(ViewClip=pikepdf.Name.CropBox)
pdf.save(folder + "/vpnobleed.pdf")


def info_pdf(name, entries, piece=False, x6=False):
    pdf = page_pdf()
    pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(entries))
    if piece:
        pdf.Root.PieceInfo = pikepdf.Dictionary(
            Editor=pikepdf.Dictionary(LastModified="D:20200101000000Z", Private=1)
        )
    if x6:
        with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
            meta["pdfxid:GTS_PDFXVersion"] = "PDF/X-6"
    pdf.save(folder + "/" + name)


info_pdf("titleonly.pdf", {"/Title": "Only a title"})
info_pdf("piece.pdf", {"/Title": "With a piece"}, piece=True)
info_pdf("dates.pdf", {"/CreationDate": "D:20200101000000Z", "/ModDate": "D:20200102000000Z"})
info_pdf("emptyinfo.pdf", {})
info_pdf("x6.pdf", {"/Title": "Six"}, x6=True)

pdf = two_pages([False, False])
pdf.Root.PageMode = pikepdf.Name.UseOutlines
pdf.save(folder + "/pagemode.pdf")
