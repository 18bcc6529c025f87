#!/usr/bin/env python3
"""Fixture documents for the runs of converted legacy profiles, and what independent tools say
of a document.

make DIR    writes into DIR, with pikepdf:
              plain.pdf    PDF 1.3, one page whose content sets an ExtGState with a halftone,
                           a transfer function, an under-colour removal, a rendering intent and
                           a flatness, strokes a 0.05 pt line and shows one text; Info with Title and Author
                           "John Smith", no dates and no producer; an outline, a JavaScript name
                           tree and a page thumbnail
              packed.pdf   the same saved with object streams
              secured.pdf  the same encrypted (AES-128, empty user password) without the
                           permissions to print or to extract content
              spot.pdf     one page filling a rectangle with the spot colour "PANTONE Red"
                           (Separation over DeviceCMYK) and stroking a DeviceRGB line
              ink.pdf      one page filled edge to edge with C 0.8 M 0.7 Y 0.6 K 0.5 (260 %)
facts FILE [KEYS]
            prints key=value lines, of the comma-separated KEYS only when given (only the tools
            that answer them run): version, author, producer, creation and moddate (1 when
            present) as pdfinfo shows them; trapped (the Info /Trapped name, "-" without one),
            outlines, javascript, thumbs (pikepdf); gstate (the keys HT, TR, UCR, RI, FL that
            any ExtGState of the pages holds, in that order, "-" for none); encrypted, print and
            extract from qpdf --show-encryption (1 allowed, 0 not, "-" not encrypted);
            objstreams (objects qpdf --show-xref places in object streams); minwidth (the
            smallest stroke line width of mutool trace); texts (the text runs mutool trace
            fills); jpeg, jbig2 (placed images, soft masks left out, of more than 1 bit or of
            1 bit that pdfimages -list shows so encoded) and lowppi (images and soft masks of more
            than 1 bit under 100 ppi); annots, textnotes, extlinks (links whose action opens a
            URI, launches or goes to another file) and noprint (annotations without the print
            flag) of the pages' annotations (pikepdf); npages (qpdf --show-npages); samesize
            (1 when every media box of pdfinfo -box has the same size) and notletter (media boxes
            farther than 5 pt from 612 x 792 either way round); intents, intent and condition
            (the number of output intents, the first one's /S and /OutputConditionIdentifier,
            pikepdf); plates (the spot plates gs -sDEVICE=tiffsep writes for the first page,
            sorted, "-" for none); inkcov (the first page's ink in per cent, the four
            channels of gs -sDEVICE=ink_cov summed and rounded); check (qpdf --check exit status)
"""
import os
import re
import subprocess
import sys
import tempfile

import pikepdf


def build(pdf):
    func = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0], C1=[1], N=2))
    halftone = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Halftone, HalftoneType=1, Frequency=60, Angle=45,
        SpotFunction=pikepdf.Name.Round))
    gstate = pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, HT=halftone, TR=func, UCR=func,
                                RI=pikepdf.Name.Saturation, FL=5)
    content = (b"q /GS1 gs 0.05 w 0 0 1 RG 10 10 m 200 200 l S Q\n"
               b"BT /F1 12 Tf 50 250 Td (Hello) Tj ET\n")
    font = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica))
    page = pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 300, 300],
        Resources=pikepdf.Dictionary(ExtGState=pikepdf.Dictionary(GS1=gstate),
                                     Font=pikepdf.Dictionary(F1=font)),
        Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    page_obj = pdf.pages[0].obj
    page_obj.Thumb = pdf.make_stream(b"\x00" * 12, Width=2, Height=2, ColorSpace=pikepdf.Name.DeviceRGB,
                                     BitsPerComponent=8)
    item = pdf.make_indirect(pikepdf.Dictionary(Title=pikepdf.String("Chapter"),
                                                Dest=[page_obj, pikepdf.Name.Fit]))
    outlines = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Outlines, First=item,
                                                    Last=item, Count=1))
    item.Parent = outlines
    pdf.Root.Outlines = outlines
    script = pdf.make_indirect(pikepdf.Dictionary(S=pikepdf.Name.JavaScript,
                                                  JS=pikepdf.String("app.alert('x');")))
    pdf.Root.Names = pikepdf.Dictionary(JavaScript=pikepdf.Dictionary(
        Names=[pikepdf.String("hello"), script]))
    pdf.trailer.Info = pdf.make_indirect(pikepdf.Dictionary(Title=pikepdf.String("T"),
                                                            Author=pikepdf.String("John Smith")))


def build_spot(pdf):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=[0, 1, 1, 0], N=1))
    spot = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/PANTONE Red"),
                          pikepdf.Name.DeviceCMYK, tint])
    content = b"/CS0 cs 1 scn 20 20 100 100 re f\n1 0 0 RG 2 w 10 150 m 200 150 l S\n"
    page = pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 300, 300],
        Resources=pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(CS0=spot)),
        Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))


def make(folder):
    with pikepdf.new() as pdf:
        build_spot(pdf)
        pdf.save(folder + "/spot.pdf")
    with pikepdf.new() as pdf:
        page = pikepdf.Dictionary(Type=pikepdf.Name.Page, MediaBox=[0, 0, 200, 200],
                                  Contents=pdf.make_stream(b"0.8 0.7 0.6 0.5 k 0 0 200 200 re f\n"))
        pdf.pages.append(pikepdf.Page(page))
        pdf.save(folder + "/ink.pdf")
    for name, options in (
            ("plain.pdf", dict(force_version="1.3", object_stream_mode=pikepdf.ObjectStreamMode.disable)),
            ("packed.pdf", dict(object_stream_mode=pikepdf.ObjectStreamMode.generate)),
            ("secured.pdf", dict(encryption=pikepdf.Encryption(
                owner="owner", user="", R=4, aes=True,
                allow=pikepdf.Permissions(print_lowres=False, print_highres=False,
                                          extract=False))))):
        pdf = pikepdf.new()
        build(pdf)
        pdf.save(folder + "/" + name, fix_metadata_version=False, **options)


def run(arguments, timeout=None):
    result = subprocess.run(arguments, capture_output=True, text=True, errors="replace",
                            timeout=timeout)
    return result.returncode, result.stdout


def facts(path, keys=None):
    out = {}
    # A tool that ran out of time leaves its answer unknown ("?"): the facts are printed, and the
    # status 124 says they are no answer to keep.
    timed_out = False

    def want(*names):
        return keys is None or any(name in keys for name in names)

    if want("version", "author", "producer", "creation", "moddate"):
        _, info = run(["pdfinfo", path])
        fields = dict(re.findall(r"^([A-Za-z ]+):\s*(.*)$", info, re.M))
        out["version"] = fields.get("PDF version", "-")
        out["author"] = fields.get("Author", "-")
        out["producer"] = fields.get("Producer", "-")
        out["creation"] = 1 if fields.get("CreationDate") else 0
        out["moddate"] = 1 if fields.get("ModDate") else 0
    if want("trapped", "outlines", "javascript", "thumbs", "gstate"):
        with pikepdf.open(path) as pdf:
            info_dict = pdf.trailer.get("/Info")
            trapped = info_dict.get("/Trapped") if info_dict is not None else None
            out["trapped"] = str(trapped)[1:] if trapped is not None else "-"
            outlines = pdf.Root.get("/Outlines")
            out["outlines"] = 1 if outlines is not None and "/First" in outlines else 0
            names = pdf.Root.get("/Names")
            out["javascript"] = 1 if names is not None and "/JavaScript" in names else 0
            out["thumbs"] = sum(1 for page in pdf.pages if "/Thumb" in page.obj)
            found = []
            for page in pdf.pages:
                resources = page.obj.get("/Resources")
                states = resources.get("/ExtGState") if resources is not None else None
                for _, state in (states.items() if states is not None else []):
                    for key in ("HT", "TR", "UCR", "RI", "FL"):
                        if "/" + key in state and key not in found:
                            found.append(key)
            out["gstate"] = ",".join(k for k in ("HT", "TR", "UCR", "RI", "FL") if k in found) or "-"
    if want("encrypted", "print", "extract"):
        _, encryption = run(["qpdf", "--show-encryption", path])
        if "File is not encrypted" in encryption:
            out["encrypted"], out["print"], out["extract"] = 0, "-", "-"
        else:
            out["encrypted"] = 1
            low = re.search(r"print low resolution: (\w+)", encryption)
            extract = re.search(r"extract for any purpose: (\w+)", encryption)
            out["print"] = 1 if low and low.group(1) == "allowed" else 0
            out["extract"] = 1 if extract and extract.group(1) == "allowed" else 0
    if want("objstreams"):
        _, xref = run(["qpdf", "--show-xref", path])
        out["objstreams"] = len(re.findall(r": compressed", xref))
    if want("minwidth", "texts", "spaces", "nongray"):
        _, trace = run(["mutool", "trace", path])
        widths = [float(w) for w in re.findall(r'<stroke_path[^>]*linewidth="([0-9.]+)"', trace)]
        out["minwidth"] = ("%g" % min(widths)) if widths else "-"
        out["texts"] = len(re.findall(r"<fill_text", trace))
        spaces = sorted(set(re.findall(r'<(?:fill|stroke)_(?:path|text)[^>]* colorspace="([^"]+)"', trace)))
        out["spaces"] = ",".join(spaces) or "-"
        out["nongray"] = sum(1 for space in spaces if space != "DeviceGray")
    if want("fonts", "unembedded", "truetype", "type3"):
        _, fonts = run(["pdffonts", path])
        lines = fonts.splitlines()
        kinds, unembedded = [], 0
        if len(lines) > 2:
            # The columns as the rule under the header marks them: name, type, encoding, emb ...
            spans = [(m.start(), m.end()) for m in re.finditer(r"-+", lines[1])]
            for line in lines[2:]:
                kinds.append(line[spans[1][0]:spans[1][1]].strip())
                if line[spans[3][0]:spans[3][1]].strip() == "no":
                    unembedded += 1
        out["fonts"] = len(kinds)
        out["unembedded"] = unembedded
        out["truetype"] = sum(1 for kind in kinds if kind in ("TrueType", "TrueType (OT)"))
        out["type3"] = sum(1 for kind in kinds if kind == "Type 3")
    if want("jpeg", "jbig2", "lowppi"):
        _, listing = run(["pdfimages", "-list", path])
        jpeg = jbig2 = lowppi = 0
        for row in listing.splitlines()[2:]:
            cols = row.split()
            if len(cols) < 14:
                continue
            kind, bpc, enc, xppi, yppi = cols[2], int(cols[7]), cols[8], cols[12], cols[13]
            if kind == "image" and bpc > 1 and enc == "jpeg":
                jpeg += 1
            if kind == "image" and bpc == 1 and enc == "jbig2":
                jbig2 += 1
            if kind in ("image", "smask") and bpc > 1 and min(float(xppi), float(yppi)) < 100:
                lowppi += 1
        out["jpeg"], out["jbig2"], out["lowppi"] = jpeg, jbig2, lowppi
    if want("annots", "textnotes", "extlinks", "noprint"):
        annots = textnotes = extlinks = noprint = 0
        with pikepdf.open(path) as pdf:
            for page in pdf.pages:
                for annot in page.obj.get("/Annots") or []:
                    if not isinstance(annot, pikepdf.Dictionary):
                        continue
                    annots += 1
                    if annot.get("/Subtype") == pikepdf.Name.Text:
                        textnotes += 1
                    action = annot.get("/A")
                    if (annot.get("/Subtype") == pikepdf.Name.Link and action is not None
                            and str(action.get("/S")) in ("/URI", "/Launch", "/GoToR")):
                        extlinks += 1
                    if not int(annot.get("/F", 0)) & 4:
                        noprint += 1
        out["annots"], out["textnotes"] = annots, textnotes
        out["extlinks"], out["noprint"] = extlinks, noprint
    if want("npages"):
        _, npages = run(["qpdf", "--show-npages", path])
        out["npages"] = npages.strip() or "-"
    if want("samesize", "notletter"):
        _, boxes = run(["pdfinfo", "-box", "-f", "1", "-l", "100000", path])
        sizes = [(float(x1) - float(x0), float(y1) - float(y0)) for x0, y0, x1, y1 in
                 re.findall(r"^Page +\d+ MediaBox: +(\S+) +(\S+) +(\S+) +(\S+)", boxes, re.M)]
        out["samesize"] = 1 if len({(round(w, 2), round(h, 2)) for w, h in sizes}) <= 1 else 0
        out["notletter"] = sum(1 for w, h in sizes
                               if not ((abs(w - 612) <= 5 and abs(h - 792) <= 5)
                                       or (abs(w - 792) <= 5 and abs(h - 612) <= 5)))
    if want("intents", "intent", "condition"):
        with pikepdf.open(path) as pdf:
            intents = pdf.Root.get("/OutputIntents")
            intents = list(intents) if intents is not None else []
            out["intents"] = len(intents)
            first = intents[0] if intents else None
            out["intent"] = str(first.get("/S"))[1:] if first is not None and "/S" in first else "-"
            condition = first.get("/OutputConditionIdentifier") if first is not None else None
            out["condition"] = str(condition) if condition is not None else "-"
    if want("plates"):
        plates = ["?"]
        with tempfile.TemporaryDirectory() as folder:
            try:
                run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r18",
                     "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + folder + "/p.tif", path], timeout=120)
                process = ("Cyan", "Magenta", "Yellow", "Black")
                plates = sorted(m.group(1) for m in (re.match(r"p\((.*)\)\.tif$", f)
                                                      for f in os.listdir(folder))
                                if m and m.group(1) not in process)
            except FileNotFoundError:
                # Without Ghostscript, or when it does not finish, the plates are unknown ("?").
                pass
            except subprocess.TimeoutExpired:
                timed_out = True
        out["plates"] = ",".join(plates) or "-"
    if want("inkcov"):
        try:
            _, coverage = run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=ink_cov",
                               "-dFirstPage=1", "-dLastPage=1", "-o", "-", path], timeout=120)
            values = re.search(r"^\s*([0-9.]+)\s+([0-9.]+)\s+([0-9.]+)\s+([0-9.]+)\s+CMYK", coverage,
                               re.M)
            out["inkcov"] = round(sum(float(v) for v in values.groups())) if values else "-"
        except FileNotFoundError:
            out["inkcov"] = "?"
        except subprocess.TimeoutExpired:
            out["inkcov"] = "?"
            timed_out = True
    if want("check"):
        code, _ = run(["qpdf", "--check", path])
        out["check"] = code
    for key, value in out.items():
        if keys is None or key in keys:
            print("%s=%s" % (key, value))
    if timed_out:
        sys.stdout.flush()
        sys.exit(124)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "facts":
        facts(sys.argv[2], sys.argv[3].split(",") if len(sys.argv) > 3 else None)
    else:
        sys.exit("unknown command")
