#!/usr/bin/python3
"""Writes intents.pdf into the folder given: one page and a catalog /OutputIntents array of
GTS_PDFX output intents, each named by its /Info text, with embedded destination profiles,
destination profile references (well formed or not in one respect each) and output condition
identifiers and registry names of every kind the conformance checks tell apart.

The folder holds three profiles that Little CMS wrote before (out_v4.icc, out_v2_a2b1.icc,
display_v4.icc); icc-profiles-free gives sRGB.icc and linkicc (Little CMS) a device link. Every
profile is checked with exiftool (class, colour space, version, A2B1 tag); the MD5 digest of
out_v4.icc (hashlib) goes to out_v4.md5 as hex for the tests. The saved file is read back with
qpdf --json and every intent must hold exactly what was written."""
import hashlib
import json
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]
ICC_REGISTRY = "http://www.color.org"
SRGB = "/usr/share/color/icc/sRGB.icc"

link_path = os.path.join(folder, "link.icc")
subprocess.run(["linkicc", "-o", link_path, SRGB, "*Lab"], check=True,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# file: (class, colour space, version, has A2B1), as exiftool must read them.
PROFILES = {
    "out_v4": (os.path.join(folder, "out_v4.icc"), "Output Device Profile", "CMYK", "4.2.0",
               False),
    "out_v2_a2b1": (os.path.join(folder, "out_v2_a2b1.icc"), "Output Device Profile", "CMYK",
                    "2.1.0", True),
    "display_v4": (os.path.join(folder, "display_v4.icc"), "Display Device Profile", "RGB",
                   "4.3.0", False),
    "srgb": (SRGB, "Display Device Profile", "RGB", "2.3.0", False),
    "link": (link_path, "DeviceLink Profile", "RGB", "4.3.0", False),
}
COMPONENTS = {"CMYK": 4, "RGB": 3}

data = {}
for name, (path, device_class, space, version, a2b1) in PROFILES.items():
    tags = json.loads(subprocess.run(["exiftool", "-j", "-ICC_Profile:all", path], check=True,
                                     capture_output=True).stdout)[0]
    assert tags["ProfileClass"] == device_class, (name, tags["ProfileClass"])
    assert tags["ColorSpaceData"].strip() == space, (name, tags["ColorSpaceData"])
    assert tags["ProfileVersion"] == version, (name, tags["ProfileVersion"])
    assert ("AToB1" in tags) == a2b1, (name, sorted(tags))
    with open(path, "rb") as f:
        data[name] = f.read()

out_v4 = data["out_v4"]
digest = hashlib.md5(out_v4).digest()
with open(os.path.join(folder, "out_v4.md5"), "w") as f:
    f.write(digest.hex())

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(72, 72))


def profile(name):
    stream = pikepdf.Stream(pdf, data[name])
    stream.N = COMPONENTS[PROFILES[name][2]]
    return pdf.make_indirect(stream)


def url(**extra):
    spec = {"/FS": Name.URL, "/F": String("http://example.com/press.icc")}
    spec.update({"/" + key: value for key, value in extra.items()})
    return Dictionary(spec)


def reference(**changes):
    """A well-formed reference to out_v4.icc; a value of None drops the key."""
    entries = {"/ProfileName": String("Press v4"), "/CheckSum": String(digest),
               "/ProfileCS": String("CMYK"), "/ICCVersion": String(out_v4[8:12]),
               "/URLs": Array([url(), url(Type=Name.Filespec)])}
    for key, value in changes.items():
        if value is None:
            entries.pop("/" + key, None)
        else:
            entries["/" + key] = value
    return Dictionary(entries)


def intent(name, identifier="FOGRA39", registry=ICC_REGISTRY, **keys):
    entries = {"/Type": Name.OutputIntent, "/S": Name.GTS_PDFX, "/Info": String(name)}
    if identifier is not None:
        entries["/OutputConditionIdentifier"] = String(identifier)
    if registry is not None:
        entries["/RegistryName"] = String(registry)
    for key, value in keys.items():
        entries["/" + key] = value
    return Dictionary(entries)


INTENTS = [
    intent("emb_out_v4", DestOutputProfile=profile("out_v4")),
    intent("emb_out_v2_a2b1", DestOutputProfile=profile("out_v2_a2b1")),
    intent("emb_display_v4", DestOutputProfile=profile("display_v4")),
    intent("emb_srgb", DestOutputProfile=profile("srgb")),
    intent("emb_link", DestOutputProfile=profile("link")),
    intent("emb_not_stream", DestOutputProfile=Dictionary(N=4)),
    intent("emb_and_ref", DestOutputProfile=profile("out_v4"), DestOutputProfileRef=reference()),
    intent("no_profile"),
    intent("ref_minimal",
           DestOutputProfileRef=reference(ProfileCS=None, ICCVersion=None, URLs=Array([url()]))),
    intent("ref_full", DestOutputProfileRef=reference()),
    intent("ref_ef_second",
           DestOutputProfileRef=reference(URLs=Array([url(), url(EF=Dictionary())]))),
    intent("ref_icc_v5", DestOutputProfileRef=reference(ICCVersion=String(b"\x05\x00\x00\x00"))),
    intent("ref_checksum_15", DestOutputProfileRef=reference(CheckSum=String(digest[:15]))),
    intent("ref_colorant_table",
           DestOutputProfileRef=reference(ColorantTable=Dictionary(Cyan=Array([1, 2, 3])))),
    intent("ref_not_dict", DestOutputProfileRef=Array([1])),
    intent("ref_space_rgb_no_blank", DestOutputProfileRef=reference(ProfileCS=String("RGB"))),
    intent("ref_fs_not_url",
           DestOutputProfileRef=reference(URLs=Array([url(FS=Name.Other)]))),
    intent("ref_urls_empty", DestOutputProfileRef=reference(URLs=Array([]))),
    intent("ref_no_f", DestOutputProfileRef=reference(URLs=Array([Dictionary(FS=Name.URL)]))),
    intent("ref_type_string_gray",
           DestOutputProfileRef=reference(ProfileCS=String("GRAY"),
                                          URLs=Array([url(Type=String("Filespec"))]))),
    intent("ref_short_version", DestOutputProfileRef=reference(ICCVersion=String(out_v4[8:10]))),
    intent("custom", identifier="Custom"),
    intent("empty_id", identifier=""),
    intent("missing_id", identifier=None, DestOutputProfile=profile("out_v4")),
    intent("registry_slash", registry=ICC_REGISTRY + "/"),
    intent("registry_other", registry="http://example.com"),
    intent("registry_other_ref", registry="http://example.com", DestOutputProfileRef=reference()),
    intent("custom_ref", identifier="Custom", registry=None, DestOutputProfileRef=reference()),
    intent("custom_nothing", identifier="Custom", registry=None),
    intent("custom_profile", identifier="Custom", registry=None,
           DestOutputProfile=profile("out_v4")),
]
pdf.Root.OutputIntents = Array(INTENTS)
path = os.path.join(folder, "intents.pdf")
pdf.save(path)

# Reading back: qpdf's view of every intent is the structure written.
objects = json.loads(subprocess.run(["qpdf", "--json", path], check=True,
                                    capture_output=True).stdout)["qpdf"][1]


def resolve(value):
    if isinstance(value, str) and value.endswith(" R"):
        entry = objects["obj:" + value]
        return entry["stream"] if "stream" in entry else entry["value"]
    return value


def shape_of_qpdf(value):
    value = resolve(value)
    if isinstance(value, dict) and "dict" in value:
        return ("stream", shape_of_qpdf(value["dict"]).get("/N"))
    if isinstance(value, dict):
        return {k: shape_of_qpdf(v) for k, v in value.items()}
    if isinstance(value, list):
        return [shape_of_qpdf(v) for v in value]
    if isinstance(value, str) and value.startswith("b:"):
        return ("string", bytes.fromhex(value[2:]))
    if isinstance(value, str) and value.startswith("u:"):
        return ("text", value[2:])
    return value


def shape_of_written(value):
    if isinstance(value, pikepdf.Stream):
        return ("stream", int(value.N))
    if isinstance(value, pikepdf.Dictionary):
        return {k: shape_of_written(value[k]) for k in value.keys()}
    if isinstance(value, pikepdf.Array):
        return [shape_of_written(v) for v in value]
    if isinstance(value, pikepdf.String):
        return ("string", bytes(value))
    if isinstance(value, pikepdf.Name):
        return str(value)
    return int(value)


def same(read, written):
    if isinstance(written, tuple) and written[0] == "string" and read[0] == "text":
        return read[1] == written[1].decode("pdfdoc")
    if isinstance(written, dict):
        return (isinstance(read, dict) and read.keys() == written.keys() and
                all(same(read[k], written[k]) for k in written))
    if isinstance(written, list):
        return (isinstance(read, list) and len(read) == len(written) and
                all(same(r, w) for r, w in zip(read, written)))
    return read == written


stored = resolve(objects["obj:" + objects["trailer"]["value"]["/Root"]]["value"]["/OutputIntents"])
assert len(stored) == len(INTENTS)
for read, written in zip(stored, INTENTS):
    assert same(shape_of_qpdf(read), shape_of_written(written)), (str(written.Info), read)
