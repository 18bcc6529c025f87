#!/usr/bin/python3
"""The PDF/X and PDF/A identification of the PDFs listed in the file given (one path a line), by
the conformance rules applied to what qpdf and exiftool read; nothing of the engine is used.

/Info values and every output intent (of the catalog and of each page) come from qpdf --json,
raw /Info bytes from qpdf --show-object, the XMP identification properties from exiftool (a
catalog packet that Python's XML parser refuses, such as one with an undeclared prefix, counts
as no packet), and
the facts of each embedded profile from exiftool -ICC_Profile:all over the stream data that
qpdf --show-object=N --filtered-stream-data gives. Lines, tab-separated:

  K path masks flavours   the version-key masks of codes -1 to 11 and, for flavours -1 to 5,
                          1 when the file is of that PDF/A flavour
  I path owner index profile reference registry condition
                          one output intent (owner "catalog" or the page number): the codes of
                          the embedded-profile, profile-reference and registry checks for
                          versions -1 to 11 (profile and reference as code:kind, kind "." where
                          none is written) and the condition code
  S path                  a file qpdf could not read
"""
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import pikepdf  # noqa: F401  (registers the pdfdoc codec)

VERSIONS = range(-1, 12)
ICC_REGISTRY = "http://www.color.org"
MAX_PAGES = 50

CLASSES = {
    "Input Device Profile": "scnr", "Display Device Profile": "mntr",
    "Output Device Profile": "prtr", "DeviceLink Profile": "link",
    "ColorSpace Conversion Profile": "spac", "Abstract Profile": "abst",
    "Named Color Profile": "nmcl",
}
# Engine colour kinds of the data spaces: 2 gray, 3 RGB, 4 CMYK, 8 Lab, 15 XYZ.
SPACES = {"GRAY": 2, "RGB": 3, "CMYK": 4, "Lab": 8, "XYZ": 15}


def run(args):
    return subprocess.run(args, capture_output=True)


# ---- reading values as the engine's object layer sees them

class File:
    def __init__(self, path):
        self.path = path
        result = run(["qpdf", "--json", path])
        if result.returncode not in (0, 3):
            raise ValueError("qpdf")
        document = json.loads(result.stdout)
        self.objects = document["qpdf"][1]
        self.pages = [p["object"] for p in document.get("pages", [])]
        self.profiles = {}

    def resolve(self, value):
        if isinstance(value, str) and value.endswith(" R"):
            entry = self.objects.get("obj:" + value)
            if entry is None:
                return None
            return Stream(value, entry["stream"]) if "stream" in entry else entry["value"]
        return value

    def trailer(self):
        return self.objects["trailer"]["value"]

    def metadata_ref(self):
        """The reference of the catalog's metadata stream, None when it has none."""
        root = self.resolve(self.trailer().get("/Root"))
        ref = root.get("/Metadata") if isinstance(root, dict) else None
        return ref if isinstance(self.resolve(ref), Stream) else None

    def packet_is_xml(self):
        ref = self.metadata_ref()
        if ref is None:
            return False
        data = run(["qpdf", "--show-object=" + ref.split()[0], "--filtered-stream-data",
                    self.path])
        if data.returncode not in (0, 3):
            return False
        try:
            ElementTree.fromstring(data.stdout)
            return True
        except ElementTree.ParseError:
            return False

    def profile_facts(self, stream):
        if stream.ref not in self.profiles:
            self.profiles[stream.ref] = self.read_profile(stream.ref)
        return self.profiles[stream.ref]

    def read_profile(self, ref):
        number = ref.split()[0]
        data = run(["qpdf", "--show-object=" + number, "--filtered-stream-data", self.path])
        if data.returncode not in (0, 3) or not data.stdout:
            return None
        with tempfile.NamedTemporaryFile(suffix=".icc") as f:
            f.write(data.stdout)
            f.flush()
            tags = json.loads(run(["exiftool", "-j", "-ICC_Profile:all", f.name]).stdout or
                              b"[{}]")[0]
        device_class = CLASSES.get(tags.get("ProfileClass"))
        kind = SPACES.get(str(tags.get("ColorSpaceData", "")).strip())
        if device_class is None or kind is None:
            return None
        return {"class": device_class, "kind": kind,
                "major": int(str(tags.get("ProfileVersion", "0")).split(".")[0]),
                "a2b1": "AToB1" in tags}


class Stream:
    def __init__(self, ref, stream):
        self.ref = ref
        self.dict = stream["dict"]


def string_bytes(value):
    """The bytes of a qpdf string value, or None for any other value."""
    if not isinstance(value, str):
        return None
    if value.startswith("b:"):
        return bytes.fromhex(value[2:])
    if value.startswith("u:"):
        text = value[2:]
        try:
            return text.encode("pdfdoc")
        except UnicodeError:
            return b"\xfe\xff" + text.encode("utf-16-be")
    return None


def string_text(value):
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:]
    raw = string_bytes(value)
    return None if raw is None else raw.decode("latin-1")


# ---- version keys

def literal_or_hex_after(text, key):
    """The bytes of the string that follows the key in qpdf's rendering of a dictionary."""
    at = text.find(key + " ")
    if at < 0:
        return None
    at += len(key) + 1
    if text.startswith("<", at) and not text.startswith("<<", at):
        end = text.index(">", at)
        digits = "".join(text[at + 1:end].split())
        return bytes.fromhex(digits + "0" * (len(digits) % 2))
    if not text.startswith("(", at):
        return None
    out = bytearray()
    depth = 0
    i = at
    escapes = {"n": 10, "r": 13, "t": 9, "b": 8, "f": 12}
    while i < len(text):
        c = text[i]
        if c == "\\":
            nxt = text[i + 1]
            if nxt in escapes:
                out.append(escapes[nxt])
                i += 2
            elif nxt.isdigit():
                j = i + 1
                while j < len(text) and j < i + 4 and text[j] in "01234567":
                    j += 1
                out.append(int(text[i + 1:j], 8) & 0xFF)
                i = j
            else:
                out.append(ord(nxt))
                i += 2
            continue
        if c == "(":
            depth += 1
            if depth > 1:
                out.append(ord(c))
        elif c == ")":
            depth -= 1
            if depth == 0:
                return bytes(out)
            out.append(ord(c))
        else:
            out.extend(c.encode("latin-1", "replace"))
        i += 1
    return None


def version_masks(pdf, xmp):
    info = pdf.resolve(pdf.trailer().get("/Info"))
    info = info if isinstance(info, dict) else {}

    def info_text(key):
        return string_text(info.get(key)) or ""

    def info_version_bytes():
        if string_bytes(info.get("/GTS_PDFXVersion")) is None:
            return None
        ref = pdf.trailer().get("/Info")
        target = ref.split()[0] if isinstance(ref, str) and ref.endswith(" R") else "trailer"
        shown = run(["qpdf", "--show-object=" + target, pdf.path]).stdout.decode("latin-1")
        return literal_or_hex_after(shown, "/GTS_PDFXVersion")

    info_expected = {0: "PDF/X-1:2001", 1: "PDF/X-3:2002", 2: "PDF/X-1a:2003",
                     3: "PDF/X-3:2003"}
    xmp_expected = {4: "PDF/X-4", 5: "PDF/X-4p", 8: "PDF/X-6", 9: "PDF/X-6p", 10: "PDF/X-6n"}
    masks = []
    for code in VERSIONS:
        mask = 0
        if code in info_expected:
            if info_text("/GTS_PDFXVersion") != info_expected[code]:
                mask |= 1
            if code == 0 and info_text("/GTS_PDFXConformance") != "PDF/X-1a:2001":
                mask |= 2
        elif code in xmp_expected:
            if code >= 8 and not xmp.get("rev"):
                mask |= 16
            if xmp.get("version", "") != xmp_expected[code]:
                mask |= 1
            if info_text("/GTS_PDFXConformance"):
                mask |= 4
            if mask == 0:
                raw = info_version_bytes()
                if raw is not None and raw != xmp_expected[code].encode("pdfdoc"):
                    mask |= 8
        elif code == 6:
            if xmp.get("part", "") != "1":
                mask |= 1
            if xmp.get("conformance", "") not in ("A", "B"):
                mask |= 2
        elif code == 7:
            if xmp.get("part", "") != "2":
                mask |= 1
            if not xmp.get("conformance"):
                mask |= 2
        else:
            mask = 1
        masks.append(mask)
    flavours = {0: ("1", "A"), 1: ("1", "B"), 2: ("2", "A"), 3: ("2", "B"), 4: ("2", "U")}
    part = (xmp.get("part", ""), xmp.get("conformance", ""))
    return masks, [int(flavours.get(f) == part) for f in range(-1, 6)]


# ---- output intents

def check_for_version(facts, version):
    if facts is None:
        return 12
    if version == 0:
        if not facts["a2b1"]:
            return 12
        ceiling = 2
    elif version == 6:
        ceiling = 2
    elif version == 7:
        if facts["class"] not in ("prtr", "mntr"):
            return 12
        ceiling = 4
    else:
        if facts["class"] != "prtr":
            return 12
        if 1 <= version <= 3:
            ceiling = 2
        elif version in (4, 5, 8, 9):
            ceiling = 4
        else:
            return 10
    return 11 if facts["major"] > ceiling else 0


def kind_code(facts):
    if facts is None:
        return 1
    return {2: 3, 3: 5, 4: 4}.get(facts["kind"], 1)


def check_profile(pdf, intent, version):
    """(code, kind or None)."""
    has_ref = "/DestOutputProfileRef" in intent
    if "/DestOutputProfile" not in intent:
        if version in (4, 7, 8):
            return (14 if has_ref else 9), None
        return 0, None
    profile = pdf.resolve(intent["/DestOutputProfile"])
    if not isinstance(profile, Stream):
        return 12, None
    if version == 5:
        return 13, None
    if version == 9:
        return (20 if has_ref else 0), None
    facts = pdf.profile_facts(profile)
    return check_for_version(facts, version), kind_code(facts)


def url_ok(pdf, element):
    spec = pdf.resolve(element)
    if not isinstance(spec, dict):
        return False
    if "/Type" in spec:
        kind = pdf.resolve(spec["/Type"])
        if not (kind == "/Filespec" or string_bytes(kind) == b"Filespec"):
            return False
    if "/F" not in spec or any(k in spec for k in ("/EF", "/DOS", "/Mac", "/Unix")):
        return False
    return "/FS" not in spec or pdf.resolve(spec["/FS"]) == "/URL"


def icc_version(raw):
    raw = (raw + b"\0\0\0\0")[:4]
    return int.from_bytes(raw, "big")


def check_reference(pdf, intent, version):
    has_ref = "/DestOutputProfileRef" in intent
    if version not in (5, 9):
        return (14 if version in (4, 7, 8) and has_ref else 0), None
    ref = pdf.resolve(intent.get("/DestOutputProfileRef"))
    if not isinstance(ref, dict):
        return 15, None

    def value(key):
        return pdf.resolve(ref.get(key))

    if string_bytes(value("/ProfileName")) is None:
        return 15, None
    checksum = string_bytes(value("/CheckSum"))
    if checksum is None or len(checksum) != 16:
        return 15, None
    for key, test in (("/ProfileCS", lambda b: b in (b"GRAY", b"RGB ", b"CMYK")),
                      ("/ICCVersion", lambda b: icc_version(b) < 0x05000000)):
        if key not in ref:
            if version != 9:
                return 15, None
            continue
        raw = string_bytes(value(key))
        if raw is None or not test(raw):
            return 15, None
    urls = value("/URLs")
    if not isinstance(urls, list) or not urls or not all(url_ok(pdf, u) for u in urls):
        return 15, None
    if "/ColorantTable" in ref:
        return 15, None
    space = string_bytes(value("/ProfileCS"))
    if space is None:
        return 0, 2
    return 0, {b"GRAY": 3, b"RGB ": 5, b"CMYK": 4}.get(space, 1)


def is_characterization(identifier):
    return identifier != "" and identifier != "Custom"


def check_registry(pdf, intent, version):
    identifier = string_text(pdf.resolve(intent.get("/OutputConditionIdentifier")))
    if identifier is None:
        return 3
    has_profile = "/DestOutputProfile" in intent
    has_ref = "/DestOutputProfileRef" in intent
    if version in (0, 1):
        if is_characterization(identifier) or has_profile:
            return 0
        return 14 if has_ref else 4
    if version in (2, 3, 4, 5, 8, 9):
        registry = string_text(pdf.resolve(intent.get("/RegistryName")))
        if registry == ICC_REGISTRY:
            return 0 if is_characterization(identifier) else 7
        if registry is not None and registry[:len(ICC_REGISTRY)] == ICC_REGISTRY:
            return 8
        if version in (2, 3) and not has_profile:
            return 14 if has_ref else 9
        return 0
    return 0


def check_condition(pdf, intent):
    identifier = string_text(pdf.resolve(intent.get("/OutputConditionIdentifier")))
    if identifier is None:
        return 3
    registry = string_text(pdf.resolve(intent.get("/RegistryName")))
    if registry is not None:
        return 7 if registry == ICC_REGISTRY and not is_characterization(identifier) else 0
    has_any = "/DestOutputProfile" in intent or "/DestOutputProfileRef" in intent
    return 0 if has_any else 9


def pairs(results):
    return ",".join("%d:%s" % (code, "." if kind is None else kind) for code, kind in results)


def intents_of(pdf, holder):
    holder = pdf.resolve(holder)
    if not isinstance(holder, dict):
        return []
    array = pdf.resolve(holder.get("/OutputIntents"))
    if not isinstance(array, list):
        return []
    return [pdf.resolve(i) for i in array]


def report_intents(pdf, owner, intents):
    for index, intent in enumerate(intents):
        if not isinstance(intent, dict):
            continue
        print("I\t%s\t%s\t%d\t%s\t%s\t%s\t%d" % (
            pdf.path, owner, index,
            pairs(check_profile(pdf, intent, v) for v in VERSIONS),
            pairs(check_reference(pdf, intent, v) for v in VERSIONS),
            ",".join(str(check_registry(pdf, intent, v)) for v in VERSIONS),
            check_condition(pdf, intent)))


def main():
    with open(sys.argv[1]) as f:
        paths = [line.strip() for line in f if line.strip()]
    # The XMP properties count only in files whose catalog qpdf shows a metadata stream in (see
    # packet_is_xml): exiftool, which spends seconds on some damaged files, reads those alone.
    with_packet = []
    for path in paths:
        try:
            pdf = File(path)
        except (ValueError, KeyError, IndexError, json.JSONDecodeError):
            continue
        try:
            packet = pdf.metadata_ref() is not None
        except Exception:
            # Read as before, so that the report meets the file as it did.
            packet = True
        if packet:
            with_packet.append(path)
    xmp = {}
    # Both schemas have a rev property: the tags are named with their groups.
    listing = b"[]"
    if with_packet:
        listing = run(["exiftool", "-j", "-G1", "-q", "-q", "-XMP-pdfxid:all",
                       "-XMP-pdfaid:all"] + with_packet).stdout or b"[]"
    for entry in json.loads(listing):
        xmp[entry["SourceFile"]] = {
            "version": str(entry.get("XMP-pdfxid:GTS_PDFXVersion", "")),
            "rev": str(entry.get("XMP-pdfxid:Rev", "")),
            "part": str(entry.get("XMP-pdfaid:Part", "")),
            "conformance": str(entry.get("XMP-pdfaid:Conformance", ""))}
    for path in paths:
        try:
            pdf = File(path)
        except (ValueError, KeyError, IndexError, json.JSONDecodeError):
            print("S\t%s" % path)
            continue
        values = xmp.get(path, {}) if any(xmp.get(path, {}).values()) else {}
        if values and not pdf.packet_is_xml():
            values = {}
        masks, flavours = version_masks(pdf, values)
        print("K\t%s\t%s\t%s" % (path, ",".join(map(str, masks)), ",".join(map(str, flavours))))
        report_intents(pdf, "catalog", intents_of(pdf, pdf.trailer().get("/Root")))
        for number, page in enumerate(pdf.pages[:MAX_PAGES]):
            report_intents(pdf, str(number), intents_of(pdf, page))
        sys.stdout.flush()


main()
