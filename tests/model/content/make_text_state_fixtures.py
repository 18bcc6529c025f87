"""Writes the fixtures of the inherited-text-state test with pikepdf into the folder given.

Every page is 200 x 200 and paints the form Fx, which shows "A B C" at (20, 60) in its own
Helvetica 10 and "D E" on the next line (T*), under a text state the page sets before its "Do".
The page shows text of its own in Helvetica 12 under the same state.

tc-tw.pdf   "5 Tc 3 Tw" before the page's text object and the form
cm.pdf      the same with the page's text under a "cm" of its own inside "q" ... "Q", which the
            state set before the "q" outlives
tz.pdf      "70 Tz"
ts.pdf      "4 Ts"
tl.pdf      "14 TL" (the form's second line)
tr.pdf      "1 Tr 0.4 w" (outlined glyphs)
carry.pdf   the state set inside one text object, which shows more text in a second text object
            and then paints the form
font.pdf    "/F1 9 Tf 2 Tc" before a page text object without "Tf": the page and the form show
            their text without a "Tf" of their own, in the font and size they inherit
nested.pdf  the page paints the form Fa, which sets "4 Tc 2 Tw 80 Tz" and paints Fx
saved.pdf   the form painted under "q 5 Tc 3 Tw ... Q" and again, moved by (100, 0), after the
            "Q" with the default state
"""

import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]

FORM_TEXT = b"BT /F1 10 Tf 20 60 Td (A B C) Tj T* (D E) Tj ET\n"
FONTLESS_TEXT = b"BT 20 60 Td (A B C) Tj ET\n"
PAGE_TEXT = b"BT /F1 12 Tf 20 170 Td (P Q R) Tj ET\n"
FONTLESS_PAGE_TEXT = b"BT 20 170 Td (P Q R) Tj ET\n"

CASES = {
    "tc-tw": b"5 Tc 3 Tw\n" + PAGE_TEXT + b"/Fx Do\n",
    "cm": b"5 Tc 3 Tw\nq 1 0 0 1 0 -20 cm\n" + PAGE_TEXT + b"Q\n/Fx Do\n",
    "tz": b"70 Tz\n" + PAGE_TEXT + b"/Fx Do\n",
    "ts": b"4 Ts\n" + PAGE_TEXT + b"/Fx Do\n",
    "tl": b"14 TL\n" + PAGE_TEXT + b"/Fx Do\n",
    "tr": b"1 Tr 0.4 w\n" + PAGE_TEXT + b"/Fx Do\n",
    "carry": (b"BT /F1 12 Tf 5 Tc 3 Tw 70 Tz 14 TL 2 Ts 20 170 Td (P Q) Tj ET\n"
              b"BT 20 140 Td (R S) Tj T* (T U) Tj ET\n/Fx Do\n"),
    "font": b"/F1 9 Tf 2 Tc\n" + FONTLESS_PAGE_TEXT + b"/Fx Do\n",
    "nested": b"/Fa Do\n",
    "saved": (b"q 5 Tc 3 Tw\n" + PAGE_TEXT + b"/Fx Do Q\n"
              b"q 1 0 0 1 100 0 cm /Fx Do Q\n"),
}

for name, content in CASES.items():
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(200, 200))
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica, Encoding=Name.WinAnsiEncoding))
    form = pdf.make_stream(FONTLESS_TEXT if name == "font" else FORM_TEXT, Type=Name.XObject,
                           Subtype=Name.Form, BBox=Array([0, 0, 200, 200]),
                           Resources=Dictionary(Font=Dictionary(F1=font)))
    xobjects = Dictionary(Fx=form)
    if name == "nested":
        xobjects = Dictionary(Fa=pdf.make_stream(
            b"4 Tc 2 Tw 80 Tz /Fx Do\n", Type=Name.XObject, Subtype=Name.Form,
            BBox=Array([0, 0, 200, 200]), Resources=Dictionary(XObject=xobjects)))
    page.obj.Resources = Dictionary(Font=Dictionary(F1=font), XObject=xobjects)
    page.obj.Contents = pdf.make_stream(content)
    pdf.save("%s/%s.pdf" % (folder, name))
