#!/usr/bin/env python3
"""Writes the fixtures of the transparency selection tests into a folder (argument 1) with
pikepdf, a writer other than ours.

transparency.pdf holds one case per page, 100 by 100 points (a page lists what is on it):
  0  a square filled under ca 0.999
  1  a square filled under ca 1 and CA 0.5, not stroked
  2  a square stroked under CA 0.5
  3  a square filled under BM /Multiply
  4  a square filled under BM [/Normal /Multiply]
  5  a square filled under BM [/Compatible /Screen]
  6  a square filled under a luminosity soft mask
  7  a 2 by 1 DeviceGray image whose SMask is a 2 by 1 image
  8  text shown under TK false
  9  text shown under the defaults
 10  a form XObject whose Group has /S /Transparency
 11  a form XObject (no group) placed under ca 0.5
 12  an axial shading (sh) under ca 0.5
 13  an inline image under ca 0.5
 14  an opaque square on a page whose Group has /S /Transparency
 15  an opaque square and a square annotation with /CA 1 /ca 0.5
 16  an opaque square and an annotation whose normal appearance stream has a Group
 17  an opaque square and an annotation with /CA 0.99999
 18  an opaque square and an annotation with /CA 1 and a down appearance state dictionary
     whose second state's stream has a Group
 19  a square filled in the Separation Spot1 under ca 0.5, fill overprint on
 20  a square filled in DeviceCMYK and stroked under CA 0.5, stroke overprint on
 21  a square filled in DeviceN [Spot1 Cyan] under ca 0.5
 22  three squares filled under ca 0.5

opaque.pdf is transparency.pdf made opaque by pikepdf, the expected output of the transparency
removal: every ExtGState gets ca and CA 1, BM /Normal, AIS false and TK true and loses its
SMask; images lose SMask, Mask and SMaskInData; pages and forms lose their transparency Group;
annotations get CA and ca 1 unless they are within 0.000016 of it, and their appearance streams
lose their Group.

plain.pdf is one page with an opaque square and nothing transparent.

Usage: make_transparency_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
SQUARE = b"20 20 60 60 re"


def page(pdf, content, page_extra=None, **resources):
    new = pdf.add_blank_page(page_size=(100, 100))
    new.obj.Resources = Dictionary(**resources)
    new.obj.Contents = pdf.make_stream(content)
    for key, value in (page_extra or {}).items():
        new.obj[Name("/" + key)] = value
    return new


def gs_page(pdf, content, **state):
    state.setdefault("Type", Name.ExtGState)
    return page(pdf, content, ExtGState=Dictionary(G=Dictionary(**state)))


def font():
    return Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)


def form(pdf, content, **extra):
    return pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 100, 100]), **extra)


def annotation(pdf, page_obj, **entries):
    annot = Dictionary(Type=Name.Annot, Subtype=Name.Square, Rect=Array([10, 10, 90, 90]),
                       F=4, **entries)
    page_obj.obj.Annots = pdf.make_indirect(Array([pdf.make_indirect(annot)]))


def appearance(pdf, group):
    extra = {"Group": Dictionary(S=Name.Transparency)} if group else {}
    return form(pdf, b"0 0 1 rg 10 10 80 80 re f\n", **extra)


def separation(name):
    func = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array([0, 0.5, 1, 0]), N=1)
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, func])


def main():
    pdf = pikepdf.new()
    fill = b"/G gs 1 0 0 rg " + SQUARE + b" f\n"
    gs_page(pdf, fill, ca=0.999)
    gs_page(pdf, fill, ca=1, CA=0.5)
    gs_page(pdf, b"/G gs 1 0 0 RG 6 w " + SQUARE + b" S\n", CA=0.5)
    gs_page(pdf, fill, BM=Name.Multiply)
    gs_page(pdf, fill, BM=Array([Name.Normal, Name.Multiply]))
    gs_page(pdf, fill, BM=Array([Name.Compatible, Name.Screen]))
    mask = form(pdf, b"0.5 g 0 0 100 100 re f\n",
                Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    gs_page(pdf, fill, SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=mask))
    smask = pdf.make_stream(bytes([255, 128]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    image = pdf.make_stream(bytes([0, 200]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8,
                            SMask=smask)
    page(pdf, b"q 60 0 0 60 20 20 cm /Im Do Q\n", XObject=Dictionary(Im=image))
    text = b"BT /F 24 Tf 20 40 Td (Tx) Tj ET\n"
    page(pdf, b"/G gs " + text, ExtGState=Dictionary(G=Dictionary(TK=False)), Font=Dictionary(F=font()))
    page(pdf, text, Font=Dictionary(F=font()))
    grouped = form(pdf, b"1 0 0 rg " + SQUARE + b" f\n", Group=Dictionary(S=Name.Transparency))
    page(pdf, b"/Fm Do\n", XObject=Dictionary(Fm=grouped))
    plain = form(pdf, b"1 0 0 rg " + SQUARE + b" f\n")
    page(pdf, b"/G gs /Fm Do\n", XObject=Dictionary(Fm=plain),
         ExtGState=Dictionary(G=Dictionary(ca=0.5)))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([20, 0, 80, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
    page(pdf, b"q /G gs " + SQUARE + b" W n /Sh sh Q\n", Shading=Dictionary(Sh=shading),
         ExtGState=Dictionary(G=Dictionary(ca=0.5)))
    page(pdf, b"q /G gs 60 0 0 60 20 20 cm BI /W 2 /H 1 /CS /G /BPC 8 ID \x00\xc8 EI Q\n",
         ExtGState=Dictionary(G=Dictionary(ca=0.5)))
    opaque = b"0 0 1 rg " + SQUARE + b" f\n"
    page(pdf, opaque, page_extra={"Group": Dictionary(S=Name.Transparency, CS=Name.DeviceRGB)})
    annotation(pdf, page(pdf, opaque), CA=1, ca=0.5)
    annotation(pdf, page(pdf, opaque), AP=Dictionary(N=appearance(pdf, True)))
    annotation(pdf, page(pdf, opaque), CA=0.99999)
    annotation(pdf, page(pdf, opaque), CA=1, AS=Name.On,
               AP=Dictionary(N=Dictionary(On=appearance(pdf, False), Off=appearance(pdf, False)),
                             D=Dictionary(On=appearance(pdf, False), Off=appearance(pdf, True))))
    gs_page(pdf, b"/G gs /Sp cs 1 scn " + SQUARE + b" f\n", ca=0.5, OP=True, op=True)
    pdf.pages[-1].obj.Resources.ColorSpace = Dictionary(Sp=separation("Spot1"))
    gs_page(pdf, b"/G gs 0 0 1 0 k 1 0 0 0 K 6 w " + SQUARE + b" B\n", CA=0.5, OP=True,
            op=False)
    gs_page(pdf, b"/G gs /Dn cs 1 0 scn " + SQUARE + b" f\n", ca=0.5)
    tint = pdf.make_stream(b"{ pop 0 exch 0 0 }", FunctionType=4, Domain=Array([0, 1, 0, 1]),
                           Range=Array([0, 1] * 4))
    pdf.pages[-1].obj.Resources.ColorSpace = Dictionary(
        Dn=Array([Name.DeviceN, Array([Name("/Spot1"), Name.Cyan]), Name.DeviceCMYK, tint]))
    gs_page(pdf, b"/G gs 1 0 0 rg 10 10 20 20 re f 40 40 20 20 re f 70 70 20 20 re f\n", ca=0.5)
    pdf.save(os.path.join(OUT, "transparency.pdf"))
    make_opaque(os.path.join(OUT, "transparency.pdf"), os.path.join(OUT, "opaque.pdf"))
    plain = pikepdf.new()
    page(plain, b"0 0 1 rg " + SQUARE + b" f\n")
    plain.save(os.path.join(OUT, "plain.pdf"))


def make_states_opaque(resources):
    states = resources.get("/ExtGState")
    for key in (states.keys() if states is not None else []):
        state = states[key]
        for key in ("/ca", "/CA"):
            if key in state:
                state[key] = 1
        if "/BM" in state:
            state.BM = Name.Normal
        if "/SMask" in state:
            del state["/SMask"]
        if "/TK" in state:
            state.TK = True


def make_opaque(source, target):
    pdf = pikepdf.open(source)
    for page_obj in pdf.pages:
        make_states_opaque(page_obj.obj.get("/Resources") or {})
    for obj in pdf.objects:
        if not isinstance(obj, (pikepdf.Dictionary, pikepdf.Stream)):
            continue
        if obj.get("/Subtype") == Name.Image:
            for key in ("/SMask", "/Mask", "/SMaskInData"):
                if key in obj:
                    del obj[key]
        elif obj.get("/Type") == Name.Annot:
            for key in ("/CA", "/ca"):
                if key in obj and abs(float(obj[key]) - 1) > 0.000016:
                    obj[key] = 1
        if "/Group" in obj and obj.get("/Type") in (Name.Page, Name.XObject):
            del obj["/Group"]
    pdf.save(target)


main()
