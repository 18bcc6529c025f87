"""Writes the optional-content fixtures with pikepdf into the folder given as argument.

nolayers.pdf    one page, no /OCProperties.
emptyocgs.pdf   /OCProperties with an empty /OCGs array.
notdict.pdf     /OCProperties is the number 5.
configs.pdf     layers A and B; /D "Default" with /Order [A [B]] (B only nested); /Configs:
                "Alt" with /Order [A] and an /AS entry, one without a name and with an empty
                /Order, one named "Default" without an order.
nameless.pdf    one layer; /D and the one alternate configuration have no name.
dupnames.pdf    configurations named A, B, A, A, B, in that order; no alternate holds an order.
usage.pdf       four layers: "On" (PrintState ON, covered by /AS Print with /Category [/Print]),
                "Off" (PrintState OFF, covered), "Uncovered" (PrintState ON, no /AS), "None"
                (no usage); each paints a square under /OC on the page.
viewusage.pdf   one layer "Shared" covered by an /AS Print entry whose /Category is
                [/Print /View]; PrintState OFF.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]


def page_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    return pdf


def layer(pdf, name, usage=None):
    group = Dictionary(Type=Name.OCG, Name=pikepdf.String(name))
    if usage is not None:
        group.Usage = Dictionary(Print=Dictionary(PrintState=Name("/" + usage)))
    return pdf.make_indirect(group)


def properties(pdf, groups, default, configs=None):
    props = Dictionary(OCGs=Array(groups), D=default)
    if configs is not None:
        props.Configs = Array(configs)
    pdf.Root.OCProperties = props


pdf = page_pdf()
pdf.save(folder + "/nolayers.pdf")

pdf = page_pdf()
properties(pdf, [], Dictionary(Name=pikepdf.String("Default")))
pdf.save(folder + "/emptyocgs.pdf")

pdf = page_pdf()
pdf.Root.OCProperties = 5
pdf.save(folder + "/notdict.pdf")

pdf = page_pdf()
a = layer(pdf, "A")
b = layer(pdf, "B")
print_app = Dictionary(Event=Name.Print, OCGs=Array([a]), Category=Array([Name.Print]))
properties(
    pdf,
    [a, b],
    Dictionary(Name=pikepdf.String("Default"), Order=Array([a, Array([b])])),
    [
        Dictionary(Name=pikepdf.String("Alt"), Order=Array([a]), AS=Array([print_app])),
        Dictionary(Order=Array([])),
        Dictionary(Name=pikepdf.String("Default")),
    ],
)
pdf.save(folder + "/configs.pdf")

pdf = page_pdf()
a = layer(pdf, "A")
properties(pdf, [a], Dictionary(Order=Array([a])), [Dictionary()])
pdf.save(folder + "/nameless.pdf")

pdf = page_pdf()
a = layer(pdf, "L")
properties(
    pdf,
    [a],
    Dictionary(Name=pikepdf.String("A")),
    [Dictionary(Name=pikepdf.String(n)) for n in ("B", "A", "A", "B")],
)
pdf.save(folder + "/dupnames.pdf")

pdf = page_pdf()
on = layer(pdf, "On", "ON")
off = layer(pdf, "Off", "OFF")
uncovered = layer(pdf, "Uncovered", "ON")
none = layer(pdf, "None")
groups = [on, off, uncovered, none]
print_app = Dictionary(Event=Name.Print, OCGs=Array([on, off]), Category=Array([Name.Print]))
properties(
    pdf,
    groups,
    Dictionary(Name=pikepdf.String("Default"), Order=Array(groups), AS=Array([print_app])),
)
page = pdf.pages[0]
page.Resources = Dictionary(Properties=Dictionary({"/L%d" % i: g for i, g in enumerate(groups)}))
content = b"".join(
    b"/OC /L%d BDC 0 0 1 rg %d 10 30 30 re f EMC\n" % (i, 10 + 45 * i) for i in range(4)
)
page.Contents = pdf.make_stream(content)
pdf.save(folder + "/usage.pdf")

pdf = page_pdf()
shared = layer(pdf, "Shared", "OFF")
print_app = Dictionary(
    Event=Name.Print, OCGs=Array([shared]), Category=Array([Name.Print, Name.View])
)
properties(
    pdf,
    [shared],
    Dictionary(Name=pikepdf.String("Default"), Order=Array([shared]), AS=Array([print_app])),
)
pdf.save(folder + "/viewusage.pdf")
