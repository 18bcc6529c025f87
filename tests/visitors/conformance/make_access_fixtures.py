"""Writes the access-control and interactive-feature fixtures with pikepdf into the folder given
as argument.

noperms.pdf     no /Perms.
permsname.pdf   /Perms is a name.
permsempty.pdf  an empty /Perms dictionary.
permsmixed.pdf  /Perms with DocMDP (a signature whose /Reference holds two reference
                dictionaries with DigestMethod and DigestValue each), UR and Other.
permsnoref.pdf  /Perms with a DocMDP signature whose /Reference is a dictionary.
features.pdf    alternate presentations in /Names, /PresSteps on the page, an /Enforce array.
enforcename.pdf /Enforce is a name, /Names is an array, no /PresSteps.
xfastream.pdf   an XFA form as one stream, NeedsRendering false.
xfaarray.pdf    an XFA form as an array of packets.
xfaname.pdf     /XFA a name (no XFA form), no NeedsRendering.
flags.pdf       three Square annotations with /F 0, 3 and 516 (Print and LockedContents).
appearances.pdf annotations: a Square with N and D, a button widget whose N is a stream, a
                text widget whose N holds On and Off, a Square without AP, one with a zero
                rectangle, a Link without AP, a Circle whose N holds On; NeedAppearances true.
needfalse.pdf   NeedAppearances false.
aa.pdf          /AA on the catalog, the page and a link annotation; a form of three fields
                whose third has a kid with /AA and whose first has two kids with /AA, the
                second kid's /Kids leading back to its parent.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def page_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(b"0 1 0 rg 10 10 80 40 re f")
    return pdf


def reference(method, value):
    return Dictionary(Type=Name.SigRef, TransformMethod=Name.DocMDP, DigestMethod=Name(method),
                      DigestValue=String(value))


pdf = page_pdf()
pdf.save(folder + "/noperms.pdf")

pdf = page_pdf()
pdf.Root.Perms = Name.Foo
pdf.save(folder + "/permsname.pdf")

pdf = page_pdf()
pdf.Root.Perms = Dictionary()
pdf.save(folder + "/permsempty.pdf")

pdf = page_pdf()
signature = pdf.make_indirect(Dictionary(
    Type=Name.Sig, Filter=Name("/Adobe.PPKLite"),
    Reference=Array([reference("/MD5", "a"), reference("/SHA1", "b")])))
pdf.Root.Perms = Dictionary(DocMDP=signature, UR=Dictionary(), Other=Dictionary())
pdf.save(folder + "/permsmixed.pdf")

pdf = page_pdf()
signature = pdf.make_indirect(Dictionary(Type=Name.Sig, Reference=reference("/MD5", "a")))
pdf.Root.Perms = Dictionary(DocMDP=signature)
pdf.save(folder + "/permsnoref.pdf")

pdf = page_pdf()
pdf.Root.Names = Dictionary(AlternatePresentations=Dictionary(Names=Array([])),
                            Dests=Dictionary(Names=Array([])))
pdf.pages[0].obj.PresSteps = Dictionary(Type=Name.NavNode)
pdf.Root.ViewerPreferences = Dictionary(Enforce=Array([Name.PrintScaling]),
                                        PrintScaling=Name("/None"))
pdf.save(folder + "/features.pdf")

pdf = page_pdf()
pdf.Root.Names = Array([1, 2])
pdf.Root.ViewerPreferences = Dictionary(Enforce=Name.PrintScaling)
pdf.save(folder + "/enforcename.pdf")

pdf = page_pdf()
js = Dictionary(S=Name.JavaScript, JS=String("1"))
pdf.Root.AA = Dictionary(WC=js)
pdf.pages[0].obj.AA = Dictionary(O=js)
pdf.pages[0].obj.Annots = Array([pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Link, Rect=Array([0, 0, 10, 10]), AA=Dictionary(E=js)))])
kid_a = pdf.make_indirect(Dictionary(T=String("a"), AA=Dictionary(K=js)))
kid_b = pdf.make_indirect(Dictionary(T=String("b"), AA=Dictionary(K=js)))
first = pdf.make_indirect(Dictionary(T=String("f1"), Kids=Array([kid_a, kid_b])))
kid_b.Kids = Array([first])
kid_c = pdf.make_indirect(Dictionary(T=String("c"), AA=Dictionary(F=js)))
third = pdf.make_indirect(Dictionary(T=String("f3"), Kids=Array([kid_c])))
second = pdf.make_indirect(Dictionary(T=String("f2")))
pdf.Root.AcroForm = Dictionary(Fields=Array([first, second, third]))
pdf.save(folder + "/aa.pdf")

pdf = page_pdf()
pdf.Root.AcroForm = Dictionary(Fields=Array([]), XFA=pdf.make_stream(b"<xdp:xdp/>"))
pdf.Root.NeedsRendering = False
pdf.save(folder + "/xfastream.pdf")

pdf = page_pdf()
pdf.Root.AcroForm = Dictionary(Fields=Array([]),
                               XFA=Array([String("xdp"), pdf.make_stream(b"<xdp:xdp/>")]))
pdf.save(folder + "/xfaarray.pdf")

pdf = page_pdf()
pdf.Root.AcroForm = Dictionary(Fields=Array([]), XFA=Name("/Nothing"))
pdf.save(folder + "/xfaname.pdf")

pdf = page_pdf()
pdf.pages[0].obj.Annots = Array([pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Square, Rect=Array([0, 0, 10, 10]), F=f)) for f in (0, 3, 516)])
pdf.save(folder + "/flags.pdf")

pdf = page_pdf()
s = lambda: pdf.make_stream(b"")
def annot(subtype, rect=(0, 0, 10, 10), **entries):
    d = Dictionary(Type=Name.Annot, Subtype=Name("/" + subtype), Rect=Array(list(rect)))
    for key, value in entries.items():
        d[Name("/" + key)] = value
    return pdf.make_indirect(d)
pdf.pages[0].obj.Annots = Array([
    annot("Square", AP=Dictionary(N=s(), D=s())),
    annot("Widget", FT=Name.Btn, AP=Dictionary(N=s())),
    annot("Widget", FT=Name.Tx, AP=Dictionary(N=Dictionary(On=s(), Off=s()))),
    annot("Square"),
    annot("Square", rect=(5, 5, 5, 5)),
    annot("Link"),
    annot("Circle", AP=Dictionary(N=Dictionary(On=s()))),
    annot("Widget", FT=Name.Btn, AP=Dictionary(N=Dictionary(On=s(), Off=s()))),
    annot("Widget", FT=Name.Tx),
    annot("Widget", Parent=pdf.make_indirect(Dictionary(FT=Name.Btn, T=String("b"))),
          AP=Dictionary(N=s())),
])
pdf.Root.AcroForm = Dictionary(Fields=Array([]), NeedAppearances=True)
pdf.save(folder + "/appearances.pdf")

pdf = page_pdf()
pdf.Root.AcroForm = Dictionary(Fields=Array([]), NeedAppearances=False)
pdf.save(folder + "/needfalse.pdf")
