#!/usr/bin/env python3
"""Fixture documents for the runs of converted PDF/A and PDF/X conformance checks, and what
independent tools say of the conformance identification of a document.

make DIR    writes into DIR, with pikepdf, one-page documents (200 x 200 pt, a CMYK rectangle,
            Info with a title):
              clean.pdf         nothing more
              font.pdf          a text in Helvetica, not embedded
              rgb.pdf           an 8 x 8 DeviceRGB image
              transparent.pdf   the rectangle filled through an ExtGState with /ca 0.5
              annotation.pdf    a printing Text annotation in the middle of the page
              font-claimed.pdf  font.pdf with the identification of PDF/X-3:2002 in Info and of
                                PDF/A-1b in XMP already present
facts FILE  prints key=value lines: pdfx (the Info /GTS_PDFXVersion, "-" without one, pikepdf);
            part and conformance (pdfaid:part and pdfaid:conformance as exiftool reads the XMP
            metadata, "-" without them); fonts and unembedded (pdffonts); alpha (page graphics
            states with /ca or /CA below 1), rgbimages (page images in DeviceRGB), annots,
            intents (output intents) and transparency (graphics states with an alpha below 1, a
            soft mask or a blend mode other than Normal and Compatible, images with a soft mask
            and transparency groups of pages and forms, forms followed three levels deep; pikepdf);
            encrypted (qpdf --show-encryption); check (qpdf --check exit status)
"""
import re
import subprocess
import sys
import zlib

import pikepdf


def build(pdf, extra=b"", resources=None, annots=None):
    content = b"0.1 0.2 0.3 0.4 k 20 20 100 100 re f\n" + extra
    page = pikepdf.Dictionary(Type=pikepdf.Name.Page, MediaBox=[0, 0, 200, 200],
                              Resources=resources or pikepdf.Dictionary(),
                              Contents=pdf.make_stream(content))
    if annots is not None:
        page.Annots = annots
    pdf.pages.append(pikepdf.Page(page))
    pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(Title=pikepdf.String("Clean")))


def make(folder):
    def save(name, extra=b"", resources=None, annots=None, claim=False):
        pdf = pikepdf.new()
        resources_made = resources(pdf) if resources else None
        annots_made = annots(pdf) if annots else None
        build(pdf, extra, resources_made, annots_made)
        if claim:
            pdf.trailer.Info.GTS_PDFXVersion = pikepdf.String("PDF/X-3:2002")
            with pdf.open_metadata(set_pikepdf_as_editor=False) as meta:
                meta["pdfaid:part"] = "1"
                meta["pdfaid:conformance"] = "B"
        pdf.save(folder + "/" + name, force_version="1.3",
                 object_stream_mode=pikepdf.ObjectStreamMode.disable)

    def font(pdf):
        helvetica = pdf.make_indirect(pikepdf.Dictionary(
            Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name.Helvetica))
        return pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=helvetica))

    def image(pdf):
        pixels = bytes([200, 30, 30] * 64)
        stream = pdf.make_stream(zlib.compress(pixels), Type=pikepdf.Name.XObject,
                                 Subtype=pikepdf.Name.Image, Width=8, Height=8,
                                 ColorSpace=pikepdf.Name.DeviceRGB, BitsPerComponent=8,
                                 Filter=pikepdf.Name.FlateDecode)
        return pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im1=stream))

    def alpha(pdf):
        state = pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, ca=0.5)
        return pikepdf.Dictionary(ExtGState=pikepdf.Dictionary(GS1=state))

    def note(pdf):
        annot = pdf.make_indirect(pikepdf.Dictionary(
            Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Text, Rect=[90, 90, 110, 110],
            Contents=pikepdf.String("note"), F=4))
        return pikepdf.Array([annot])

    text = b"BT /F1 12 Tf 30 150 Td (Hello) Tj ET\n"
    save("clean.pdf")
    save("font.pdf", text, font)
    save("rgb.pdf", b"q 50 0 0 50 120 120 cm /Im1 Do Q\n", image)
    save("transparent.pdf", b"q /GS1 gs 0.5 0 0 0 k 60 60 50 50 re f Q\n", alpha)
    save("annotation.pdf", annots=note)
    save("font-claimed.pdf", text, font, claim=True)


def transparency(holder, depth):
    found = 0
    group = holder.get("/Group")
    if group is not None and group.get("/S") == pikepdf.Name.Transparency:
        found += 1
    resources = holder.get("/Resources")
    if resources is None or depth > 3:
        return found
    states = resources.get("/ExtGState")
    for _, state in (states.items() if states is not None else []):
        mask = state.get("/SMask")
        blend = state.get("/BM")
        if float(state.get("/ca", 1)) < 1 or float(state.get("/CA", 1)) < 1 or \
                (mask is not None and mask != pikepdf.Name("/None")) or \
                (blend is not None and str(blend) not in ("/Normal", "/Compatible")):
            found += 1
    objects = resources.get("/XObject")
    for _, xobject in (objects.items() if objects is not None else []):
        if xobject.get("/Subtype") == pikepdf.Name.Image and xobject.get("/SMask") is not None:
            found += 1
        elif xobject.get("/Subtype") == pikepdf.Name.Form:
            found += transparency(xobject, depth + 1)
    return found


def run(arguments):
    result = subprocess.run(arguments, capture_output=True, text=True, errors="replace")
    return result.returncode, result.stdout


def facts(path):
    out = {}
    with pikepdf.open(path) as pdf:
        info = pdf.trailer.get("/Info")
        version = info.get("/GTS_PDFXVersion") if info is not None else None
        out["pdfx"] = str(version) if version is not None else "-"
        gstates = images = annots = 0
        for page in pdf.pages:
            resources = page.obj.get("/Resources")
            states = resources.get("/ExtGState") if resources is not None else None
            for _, state in (states.items() if states is not None else []):
                if float(state.get("/ca", 1)) < 1 or float(state.get("/CA", 1)) < 1:
                    gstates += 1
            objects = resources.get("/XObject") if resources is not None else None
            for _, xobject in (objects.items() if objects is not None else []):
                if xobject.get("/Subtype") == pikepdf.Name.Image and \
                        xobject.get("/ColorSpace") == pikepdf.Name.DeviceRGB:
                    images += 1
            annots += len(page.obj.get("/Annots") or [])
        out["alpha"], out["rgbimages"], out["annots"] = gstates, images, annots
        intents = pdf.Root.get("/OutputIntents")
        out["intents"] = len(intents) if intents is not None else 0
        out["transparency"] = sum(transparency(page.obj, 0) for page in pdf.pages)
    _, xmp = run(["exiftool", "-s", "-s", "-s", "-XMP-pdfaid:Part", "-XMP-pdfaid:Conformance",
                  path])
    lines = xmp.splitlines()
    out["part"] = lines[0].strip() if len(lines) > 0 and lines[0].strip() else "-"
    out["conformance"] = lines[1].strip() if len(lines) > 1 and lines[1].strip() else "-"
    _, fonts = run(["pdffonts", path])
    rows = fonts.splitlines()[2:]
    out["fonts"] = len(rows)
    out["unembedded"] = sum(1 for row in rows if re.search(r"\bno\s+(no|yes)\s+(no|yes)\s", row))
    _, encryption = run(["qpdf", "--show-encryption", path])
    out["encrypted"] = 0 if "File is not encrypted" in encryption else 1
    code, _ = run(["qpdf", "--check", path])
    out["check"] = code
    for key, value in out.items():
        print("%s=%s" % (key, value))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "facts":
        facts(sys.argv[2])
    else:
        sys.exit("unknown command")
