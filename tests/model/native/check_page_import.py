#!/usr/bin/env python3
"""Prints what pikepdf and qpdf find in a file written by a page import, one fact a line, so
that the import tests compare with a reader other than ours.

Usage: check_page_import.py MODE FILE, MODE one of pages, form, layers, new-layers (layers
without naming the first layer, whose place follows the order the import added them in).
"""
import json
import subprocess
import sys

import pikepdf

MODE, PATH = sys.argv[1], sys.argv[2]


def og(obj):
    return obj.objgen


def text(obj):
    return str(obj)


def pages(pdf):
    p = [q.obj for q in pdf.pages]
    print("count", len(p))
    print("labels", ",".join(q.label for q in pdf.pages))
    print("shared resources", og(p[0].Resources) == og(p[1].Resources))
    fonts = [o for o in pdf.objects
             if isinstance(o, pikepdf.Dictionary) and o.get("/Type") == pikepdf.Name.Font]
    print("fonts", len(fonts))
    print("font of page 2 shared", og(p[2].Resources.Font.F1) == og(p[0].Resources.Font.F1))
    link = [a for a in p[0].Annots if a.Subtype == pikepdf.Name.Link][0]
    print("link to new page 1", og(link.Dest[0]) == og(p[1]))
    print("dpart", "/DPart" in p[0])
    print("crop", [float(x) for x in p[0].CropBox], "trim", [float(x) for x in p[0].TrimBox])
    print("contents", "/Contents" in p[0], "annots", len(p[0].Annots))
    print("inherited", int(p[2].Rotate), [float(x) for x in p[2].CropBox],
          "/F1" in p[2].Resources.Font)
    print("acroform", "/AcroForm" in pdf.Root)


def form(pdf):
    acro = pdf.Root.AcroForm
    print("da", text(acro.DA), "need", bool(acro.NeedAppearances), "dr",
          ",".join(sorted(str(k) for k in acro.DR.Font.keys())))
    for field in acro.Fields:
        kids = field.get("/Kids")
        line = ["field", text(field.get("/T", "")), str(field.get("/FT", "")),
                "aa" if "/AA" in field else "-"]
        if kids is not None:
            line.append("kids %d" % len(kids))
            line.append("untitled" if all("/T" not in k for k in kids) else "titled")
            line.append("parented" if all(og(k.Parent) == og(field) for k in kids) else "orphans")
        print(" ".join(line))
    widgets = {og(a) for q in pdf.pages for a in q.obj.get("/Annots", [])}
    listed = [f for f in acro.Fields if "/Kids" not in f] + \
             [k for f in acro.Fields for k in f.get("/Kids", [])]
    print("fields are page widgets", all(og(f) in widgets for f in listed))
    out = subprocess.run(["qpdf", "--json", "--json-key=acroform", PATH], check=True,
                         capture_output=True, text=True).stdout
    names = sorted(f["fullname"] for f in json.loads(out)["acroform"]["fields"])
    print("full names", ",".join(names))


def layers(pdf, with_first=True):
    """Layers are named by their /Name and the resource names pages give them ("Twin@L2"),
    since the order in which a page's layers are added follows its resource dictionary."""
    oc = pdf.Root.OCProperties
    groups = list(oc.OCGs)
    listed = {og(g) for g in groups}
    keys = {}
    for q in pdf.pages:
        for k, v in q.obj.Resources.get("/Properties", {}).items():
            keys.setdefault(og(v), []).append(k.lstrip("/"))

    def name_of(g):
        label = "%s@%s" % (text(g.Name), ",".join(sorted(set(keys.get(og(g), [])))))
        return label if og(g) in listed else label + "(unlisted)"

    def order(items):
        out = []
        for item in items:
            if isinstance(item, pikepdf.Array):
                out.append("[" + " ".join(order(item)) + "]")
            elif isinstance(item, pikepdf.String):
                out.append('"%s"' % text(item))
            else:
                out.append(name_of(item))
        return out

    print("groups", " ".join(sorted(name_of(g) for g in groups)))
    if with_first:
        print("first group", name_of(groups[0]))
    configs = [oc.D] + list(oc.get("/Configs", []))
    for c in configs:
        print("config", text(c.get("/Name", "")), "order", " ".join(order(c.get("/Order", []))),
              "off", " ".join(name_of(g) for g in c.get("/OFF", [])))


with pikepdf.open(PATH) as document:
    {"pages": pages, "form": form, "layers": layers,
     "new-layers": lambda d: layers(d, False)}[MODE](document)
