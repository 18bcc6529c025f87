"""Writes the layer-configuration fixtures with pikepdf into the folder given as argument.

unnamed.pdf  /D named "Default" and two alternate configurations without a name.
same.pdf     /D and two alternate configurations all named "X".
x1x.pdf      configurations named "X", "X1" and "X", in that order.
order.pdf    layers A and B, each painting a square; /D "Default" with /Order [A [B]] (complete,
             B nested); "Alt" with /Order [A] and an /AS entry; "NoOrder" without /Order.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def write(name, default, configs, layers=("A",)):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in layers]
    page = pdf.pages[0]
    page.obj.Resources = Dictionary(
        Properties=Dictionary({"/L%d" % i: g for i, g in enumerate(groups)})
    )
    page.obj.Contents = pdf.make_stream(
        b"".join(b"/OC /L%d BDC %d 10 30 30 re f EMC\n" % (i, 10 + 40 * i)
                 for i in range(len(groups)))
    )
    props = Dictionary(OCGs=Array(groups), D=default(groups))
    if configs is not None:
        props.Configs = Array(configs(groups))
    pdf.Root.OCProperties = props
    pdf.save(folder + "/" + name)


write("unnamed.pdf", lambda g: Dictionary(Name=String("Default")),
      lambda g: [Dictionary(), Dictionary()])
write("same.pdf", lambda g: Dictionary(Name=String("X")),
      lambda g: [Dictionary(Name=String("X")), Dictionary(Name=String("X"))])
write("x1x.pdf", lambda g: Dictionary(Name=String("X")),
      lambda g: [Dictionary(Name=String("X1")), Dictionary(Name=String("X"))])
write(
    "order.pdf",
    lambda g: Dictionary(Name=String("Default"), Order=Array([g[0], Array([g[1]])])),
    lambda g: [
        Dictionary(
            Name=String("Alt"),
            Order=Array([g[0]]),
            AS=Array([Dictionary(Event=Name.View, OCGs=Array([g[0]]),
                                 Category=Array([Name.Zoom]))]),
        ),
        Dictionary(Name=String("NoOrder")),
    ],
    layers=("A", "B"),
)
