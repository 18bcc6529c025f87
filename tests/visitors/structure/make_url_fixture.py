"""Writes links.pdf with pikepdf into the folder given as first argument: link annotations to
http://127.0.0.1:<port>/ok, .../missing (the port given as second argument), to the closed port
given as third argument, a mailto: URI, a GoToR link and a URI that is no string.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder, port, closed = sys.argv[1], sys.argv[2], sys.argv[3]
pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 200))


def link(action):
    return pdf.make_indirect(
        Dictionary(Type=Name.Annot, Subtype=Name.Link, Rect=Array([0, 0, 10, 10]), A=action)
    )


def uri(text):
    return Dictionary(S=Name.URI, URI=String(text))


pdf.pages[0].obj.Annots = Array(
    [
        link(uri("http://127.0.0.1:%s/ok" % port)),
        link(uri("http://127.0.0.1:%s/missing" % port)),
        link(uri("http://127.0.0.1:%s/" % closed)),
        link(uri("mailto:someone@example.org")),
        link(Dictionary(S=Name.GoToR, F=String("other.pdf"), D=Array([0, Name.Fit]))),
        link(Dictionary(S=Name.URI, URI=7)),
    ]
)
pdf.save(folder + "/links.pdf")
