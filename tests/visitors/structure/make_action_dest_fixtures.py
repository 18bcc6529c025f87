"""Writes the action and named-destination fixtures with pikepdf into the folder given as argument.

noactions.pdf  one page, no action anywhere, no destinations.
links.pdf      three link annotations with GoTo actions, a JavaScript open action.
mixed.pdf      one action of many kinds: a Named NextPage open action, a link whose URI action
               (no /Type) has a Next array [JavaScript, GoTo, the same JavaScript again], a
               Named Print and a /Type /Action /S /Foo action in the page's additional actions,
               a /Type /Foo /S /URI dictionary, a border style (/Type /Border /S /S), and a
               GoToE and a RichMediaExecute action in the catalog's additional actions.
dests.pdf      /Dests Chapter1 (used by a link's Dest name), Chapter2 (named only by a
               string); a destination tree root > middle (Limits A F) > leaves [A B C] [D E] [F]
               with Limits; used strings B (a link's Dest), E (a GoToR action's D) and Chapter2.
duplicate.pdf  a tree whose two leaves [X Y] and [X Z] both hold X, used by an outline item.
bare-kids.pdf  root > middle (Limits A F) > leaves [A B C] [D E F] without Limits; B and E used.
unused.pdf     a tree root > leaf [P Q] that nothing uses, and a clean /Dests.
dests-only.pdf a clean tree and a /Dests with one unused key.
loop.pdf       a tree whose leaf is also a kid of itself through a middle node that loops back.
js.pdf         JavaScript in many places: a link's URI action with a JavaScript Next (and a GoTo
               link), the page's additional actions O (JavaScript) and C (GoTo), the catalog's
               Names JavaScript tree beside a Dests tree, an outline item three levels deep
               (its child and sibling use GoTo), a destination-array open action, and a form
               field that is no widget with a JavaScript keystroke action.
jsnames.pdf    JavaScript only in the catalog's Names JavaScript tree.
meta.pdf       two pages: form fields, bookmarks, one article thread, a thumbnail on page 1
               and its drawing inside a /Span marked-content sequence; page 2 unmarked.
meta-empty.pdf an empty /Threads array, unmarked content.
marked.pdf     content with a /Span sequence, a layer's /OC sequence and a /Tag point, in a
               document with a layer.
marked-nolayers.pdf the same content without optional-content data.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def page_pdf(pages=1):
    pdf = pikepdf.new()
    for _ in range(pages):
        pdf.add_blank_page(page_size=(200, 100))
    return pdf


def page_content(pdf, page):
    # Something to render, so that pixel comparisons compare a drawing.
    page.obj.Contents = pdf.make_stream(b"0 0 1 rg 20 20 100 50 re f")


def link(pdf, **entries):
    annot = Dictionary(Type=Name.Annot, Subtype=Name.Link, Rect=Array([10, 10, 60, 40]),
                       Border=Array([0, 0, 0]))
    for key, value in entries.items():
        annot[Name("/" + key)] = value
    return pdf.make_indirect(annot)


def add_annots(page, annots):
    page.obj.Annots = Array(annots)


def explicit(page):
    return Array([page.obj, Name.Fit])


def leaf(pdf, keys, page, limits=True):
    pairs = []
    for key in keys:
        pairs += [String(key), explicit(page)]
    node = Dictionary(Names=Array(pairs))
    if limits:
        node.Limits = Array([String(keys[0]), String(keys[-1])])
    return pdf.make_indirect(node)


def name_tree(pdf, kids):
    root = pdf.make_indirect(Dictionary(Kids=Array(kids)))
    pdf.Root.Names = Dictionary(Dests=root)
    return root


pdf = page_pdf()
page_content(pdf, pdf.pages[0])
pdf.save(folder + "/noactions.pdf")

pdf = page_pdf(3)
for page in pdf.pages:
    page_content(pdf, page)
add_annots(pdf.pages[0], [
    link(pdf, A=Dictionary(S=Name.GoTo, D=explicit(pdf.pages[i]))) for i in range(3)])
pdf.Root.OpenAction = Dictionary(Type=Name.Action, S=Name.JavaScript, JS=String("app.alert(1)"))
pdf.save(folder + "/links.pdf")

pdf = page_pdf(2)
for page in pdf.pages:
    page_content(pdf, page)
script = pdf.make_indirect(Dictionary(S=Name.JavaScript, JS=String("1")))
goto = Dictionary(S=Name.GoTo, D=explicit(pdf.pages[1]))
uri = Dictionary(S=Name.URI, URI=String("https://example.com/"), Next=Array([script, goto, script]))
add_annots(pdf.pages[0], [link(pdf, A=uri, BS=Dictionary(Type=Name.Border, S=Name.S, W=0))])
pdf.pages[0].obj.AA = Dictionary(
    O=Dictionary(S=Name.Named, N=Name.Print),
    C=Dictionary(Type=Name.Action, S=Name.Foo))
pdf.pages[1].obj.PieceInfo = Dictionary(Other=Dictionary(Type=Name.Foo, S=Name.URI))
pdf.Root.OpenAction = Dictionary(S=Name.Named, N=Name.NextPage)
pdf.Root.AA = Dictionary(
    WC=Dictionary(S=Name.GoToE, D=String("x")),
    WS=Dictionary(S=Name.RichMediaExecute, TA=Dictionary(), CMD=Dictionary()))
pdf.save(folder + "/mixed.pdf")

pdf = page_pdf(2)
for page in pdf.pages:
    page_content(pdf, page)
pdf.Root.Dests = Dictionary(Chapter1=explicit(pdf.pages[0]), Chapter2=explicit(pdf.pages[1]))
add_annots(pdf.pages[0], [
    link(pdf, Dest=Name.Chapter1),
    link(pdf, Dest=String("Chapter2")),
    link(pdf, Dest=String("B")),
    link(pdf, A=Dictionary(S=Name.GoToR, F=String("other.pdf"), D=String("E"))),
])
middle = pdf.make_indirect(Dictionary(
    Limits=Array([String("A"), String("F")]),
    Kids=Array([leaf(pdf, ["A", "B", "C"], pdf.pages[0]), leaf(pdf, ["D", "E"], pdf.pages[1]),
                leaf(pdf, ["F"], pdf.pages[1])])))
name_tree(pdf, [middle])
pdf.save(folder + "/dests.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
name_tree(pdf, [leaf(pdf, ["X", "Y"], pdf.pages[0]), leaf(pdf, ["X", "Z"], pdf.pages[0])])
item = pdf.make_indirect(Dictionary(Title=String("X"), Dest=String("X")))
outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, First=item, Last=item, Count=1))
item.Parent = outlines
pdf.Root.Outlines = outlines
pdf.save(folder + "/duplicate.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
middle = pdf.make_indirect(Dictionary(
    Limits=Array([String("A"), String("F")]),
    Kids=Array([leaf(pdf, ["A", "B", "C"], pdf.pages[0], limits=False),
                leaf(pdf, ["D", "E", "F"], pdf.pages[0], limits=False)])))
name_tree(pdf, [middle])
add_annots(pdf.pages[0], [link(pdf, Dest=String("B")), link(pdf, Dest=String("E"))])
pdf.save(folder + "/bare-kids.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
name_tree(pdf, [leaf(pdf, ["P", "Q"], pdf.pages[0])])
pdf.Root.Dests = Dictionary(Used=explicit(pdf.pages[0]))
add_annots(pdf.pages[0], [link(pdf, Dest=Name.Used)])
pdf.save(folder + "/unused.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
name_tree(pdf, [leaf(pdf, ["K"], pdf.pages[0])])
pdf.Root.Dests = Dictionary(Spare=explicit(pdf.pages[0]))
add_annots(pdf.pages[0], [link(pdf, Dest=String("K"))])
pdf.save(folder + "/dests-only.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
loop_leaf = leaf(pdf, ["L", "M"], pdf.pages[0])
middle = pdf.make_indirect(Dictionary(Limits=Array([String("L"), String("M")])))
root = name_tree(pdf, [middle])
middle.Kids = Array([loop_leaf, middle, root])
add_annots(pdf.pages[0], [link(pdf, Dest=String("M"))])
pdf.save(folder + "/loop.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])


def script():
    return Dictionary(S=Name.JavaScript, JS=String("app.beep(0)"))


def goto():
    return Dictionary(S=Name.GoTo, D=explicit(pdf.pages[0]))


add_annots(pdf.pages[0], [link(pdf, A=Dictionary(S=Name.URI, URI=String("https://x.org/"),
                                                 Next=script())),
                          link(pdf, A=goto())])
pdf.pages[0].obj.AA = Dictionary(O=script(), C=goto())
js_tree = pdf.make_indirect(Dictionary(Names=Array([String("init"), script()])))
pdf.Root.Names = Dictionary(JavaScript=js_tree, Dests=leaf(pdf, ["d"], pdf.pages[0]))
outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, Count=1))
item1 = pdf.make_indirect(Dictionary(Title=String("1"), A=goto(), Parent=outlines))
item2 = pdf.make_indirect(Dictionary(Title=String("2"), Parent=item1))
item3 = pdf.make_indirect(Dictionary(Title=String("3"), A=script(), Parent=item2))
item4 = pdf.make_indirect(Dictionary(Title=String("4"), A=goto(), Parent=item3))
item3b = pdf.make_indirect(Dictionary(Title=String("3b"), A=goto(), Parent=item2, Prev=item3))
item3.Next = item3b
item3.First = item3.Last = item4
item2.First = item3
item2.Last = item3b
item1.First = item1.Last = item2
outlines.First = outlines.Last = item1
pdf.Root.Outlines = outlines
pdf.Root.OpenAction = explicit(pdf.pages[0])
field = pdf.make_indirect(Dictionary(FT=Name.Tx, T=String("f"), AA=Dictionary(K=script())))
pdf.Root.AcroForm = Dictionary(Fields=Array([field]))
pdf.save(folder + "/js.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
pdf.Root.Names = Dictionary(JavaScript=pdf.make_indirect(
    Dictionary(Names=Array([String("init"), Dictionary(S=Name.JavaScript, JS=String("1"))]))))
pdf.save(folder + "/jsnames.pdf")

pdf = page_pdf(2)
pdf.pages[0].obj.Contents = pdf.make_stream(b"/Span <<>> BDC 0 0 1 rg 20 20 100 50 re f EMC")
page_content(pdf, pdf.pages[1])
pdf.pages[0].obj.Thumb = pdf.make_stream(b"\x00" * 3, Width=1, Height=1, ColorSpace=Name.DeviceRGB,
                                         BitsPerComponent=8)
pdf.Root.AcroForm = Dictionary(Fields=Array([]))
outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, Count=0))
pdf.Root.Outlines = outlines
bead = pdf.make_indirect(Dictionary(Type=Name.Bead, P=pdf.pages[0].obj,
                                    R=Array([0, 0, 100, 100])))
bead.N = bead
bead.V = bead
thread = pdf.make_indirect(Dictionary(Type=Name.Thread, F=bead))
bead.T = thread
pdf.Root.Threads = Array([thread])
pdf.save(folder + "/meta.pdf")

pdf = page_pdf()
page_content(pdf, pdf.pages[0])
pdf.Root.Threads = Array([])
pdf.save(folder + "/meta-empty.pdf")

for name, layered in (("marked", True), ("marked-nolayers", False)):
    pdf = page_pdf()
    ocg = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String("L")))
    pdf.pages[0].obj.Resources = Dictionary(Properties=Dictionary(oc1=ocg))
    pdf.pages[0].obj.Contents = pdf.make_stream(
        b"/Span <</MCID 0>> BDC 0 0 1 rg 20 20 60 30 re f EMC "
        b"/OC /oc1 BDC 1 0 0 rg 100 20 60 30 re f EMC /Tag MP")
    if layered:
        pdf.Root.OCProperties = Dictionary(OCGs=Array([ocg]), D=Dictionary(ON=Array([ocg])))
    pdf.save(folder + "/" + name + ".pdf")
