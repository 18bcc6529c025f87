"""Writes the fixtures of the text-string, name-encoding, inline-image, unknown-operator and
requirements visitors with pikepdf into the folder given as argument.

title17.pdf     PDF 1.7. Info: Title UTF-8 with its mark ("Café"), Author UTF-16BE ("Zoë"),
                Subject PDFDocEncoding ("Caf\xe9"), Keywords UTF-16BE of 40000 bytes (19999
                "A"). An outline item titled in UTF-8 with its mark ("Überblick"). An embedded
                file whose /UF is PDFDocEncoding ("Caf\xe9.txt"). /Extra /Encrypt holds /O and
                /U strings that begin with FE FF and EF BB BF.
title20.pdf     the same objects with the header and catalog of PDF 2.0.
names.pdf       a page painting a path and an image in a Separation space named "Caf\xe9"
                (Latin-1), text in a font whose BaseFont is "Font\xe9"; a structure tree whose
                /K holds an object reference without /S, then a /P element with a marked-content
                reference and an integer kid, then an element typed "Tabl\xe9".
namesok.pdf     the same with every such name in UTF-8 ("Caf\xc3\xa9", ...).
inline.pdf      PDF 1.7, one page with four 1x1 gray inline images (data 1 byte): /L 1,
                /L 3 with /Length 1, /L /Name, and neither key.
inline20.pdf    the same with a PDF 2.0 header.
unknown.pdf     one page whose content holds the unknown operator "zz" inside BX/EX.
req.pdf         /Requirements with the dictionaries /S /OCInteract, /S /Encryption and one whose
                /S is the string "EnableJavaScripts".
reqempty.pdf    /Requirements [].
reqdouble.pdf   /Requirements with two /S /Encryption dictionaries.
noreq.pdf       no /Requirements.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def utf16(text):
    return b"\xfe\xff" + text.encode("utf-16-be")


def utf8(text):
    return b"\xef\xbb\xbf" + text.encode("utf-8")


def text_strings(version):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(b"0 1 0 rg 10 10 80 40 re f")
    pdf.docinfo = pdf.make_indirect(Dictionary(
        Title=String(utf8("Café")),
        Author=String(utf16("Zoë")),
        Subject=String("Café".encode("latin-1")),
        Keywords=String(utf16("A" * 19999)),
    ))
    outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, Count=1))
    item = pdf.make_indirect(Dictionary(Title=String(utf8("Überblick")), Parent=outlines,
                                        Dest=Array([pdf.pages[0].obj, Name.Fit])))
    outlines.First = item
    outlines.Last = item
    pdf.Root.Outlines = outlines
    data = pdf.make_stream(b"hello")
    data.Type = Name.EmbeddedFile
    spec = pdf.make_indirect(Dictionary(Type=Name.Filespec, F=String("Cafe.txt"),
                                        UF=String("Café.txt".encode("latin-1")),
                                        EF=Dictionary(F=data)))
    pdf.Root.Names = Dictionary(EmbeddedFiles=Dictionary(Names=Array([String("a"), spec])))
    pdf.Root.Extra = Dictionary(Encrypt=Dictionary(O=String(b"\xfe\xff\x00\x41"),
                                                   U=String(b"\xef\xbb\xbfA")))
    return pdf


pdf = text_strings("1.7")
pdf.save(folder + "/title17.pdf", min_version="1.7", force_version="1.7")
pdf = text_strings("2.0")
pdf.Root.Version = Name("/2.0")
pdf.save(folder + "/title20.pdf", min_version="2.0", force_version="2.0")


def names(sep, font, tag):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    page = pdf.pages[0].obj
    tint = pdf.make_indirect(Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                        C0=Array([0, 0, 0, 0]), C1=Array([1, 0, 0, 0]), N=1))
    space = Array([Name.Separation, Name("/" + sep), Name.DeviceCMYK, tint])
    image = pdf.make_stream(b"\x80")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.BitsPerComponent = 8
    image.ColorSpace = space
    f = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/" + font),
                                     Encoding=Name.WinAnsiEncoding))
    page.Resources = Dictionary(ColorSpace=Dictionary(CS0=space), XObject=Dictionary(Im0=image),
                                Font=Dictionary(F1=f))
    page.Contents = pdf.make_stream(b"/CS0 cs 1 scn 10 10 50 50 re f "
                                    b"q 20 0 0 20 100 10 cm /Im0 Do Q "
                                    b"0 g BT /F1 12 Tf 10 80 Td (a) Tj ET")
    tree = pdf.make_indirect(Dictionary(Type=Name.StructTreeRoot))
    objr = Dictionary(Type=Name.OBJR, Obj=f)
    para = Dictionary(Type=Name.StructElem, S=Name.P,
                      K=Array([Dictionary(Type=Name.MCR, MCID=0, Pg=page), 5]))
    table = Dictionary(Type=Name.StructElem, S=Name("/" + tag))
    tree.K = Array([objr, para, table])
    pdf.Root.StructTreeRoot = tree
    return pdf




# pikepdf writes names as UTF-8: the names are written with placeholders of the length of their
# escaped form, which the bytes of the file then take, so no offset moves.
def save_with_names(path, escapes):
    placeholders = [e[0] + "N" * (len(e) - 1) for e in escapes]
    pdf = names(*placeholders)
    pdf.save(path, object_stream_mode=pikepdf.ObjectStreamMode.disable)
    data = open(path, "rb").read()
    for placeholder, e in zip(placeholders, escapes):
        assert data.count(b"/" + placeholder.encode("ascii")) >= 1, e
        data = data.replace(b"/" + placeholder.encode("ascii"), b"/" + e.encode("ascii"))
    open(path, "wb").write(data)


save_with_names(folder + "/names.pdf", ["Caf#e9", "Font#e9", "Tabl#e9"])
save_with_names(folder + "/namesok.pdf", ["Caf#c3#a9", "Font#c3#a9", "Tabl#c3#a9"])


def inline_images():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(
        b"q 20 0 0 20 10 10 cm BI /W 1 /H 1 /BPC 8 /CS /G /L 1 ID \x40 EI Q\n"
        b"q 20 0 0 20 40 10 cm BI /W 1 /H 1 /BPC 8 /CS /G /L 3 /Length 1 ID \x80 EI Q\n"
        b"q 20 0 0 20 70 10 cm BI /W 1 /H 1 /BPC 8 /CS /G /L /Name ID \xc0 EI Q\n"
        b"q 20 0 0 20 100 10 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x20 EI Q\n")
    return pdf


inline_images().save(folder + "/inline.pdf", min_version="1.7", force_version="1.7")
pdf = inline_images()
pdf.save(folder + "/inline20.pdf", min_version="2.0", force_version="2.0")

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.pages[0].obj.Contents = pdf.make_stream(b"0 0 1 rg BX 1 2 zz EX 10 10 50 50 re f")
pdf.save(folder + "/unknown.pdf")


def requirements(array):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(b"1 0 0 rg 10 10 80 40 re f")
    if array is not None:
        pdf.Root.Requirements = Array(array)
    return pdf


requirements([Dictionary(Type=Name.Requirement, S=Name.OCInteract),
              Dictionary(Type=Name.Requirement, S=Name.Encryption),
              Dictionary(Type=Name.Requirement, S=String("EnableJavaScripts"))]).save(
    folder + "/req.pdf")
requirements([]).save(folder + "/reqempty.pdf")
requirements([Dictionary(S=Name.Encryption), Dictionary(S=Name.Encryption)]).save(
    folder + "/reqdouble.pdf")
requirements(None).save(folder + "/noreq.pdf")
