"""Prints the catalog's output intents of the PDF file given as pikepdf reads them, one line
each: S|OutputConditionIdentifier|RegistryName|OutputCondition|Info|MD5 of the
DestOutputProfile data|reference, where a missing entry is "-" and the reference of
DestOutputProfileRef is ProfileName;URL count;FS of each URL;CheckSum hex;ProfileCS;ICCVersion
hex. Without OutputIntents it prints "none"."""
import hashlib
import sys

import pikepdf


def text(value):
    return "-" if value is None else str(value)


with pikepdf.open(sys.argv[1]) as pdf:
    intents = pdf.Root.get("/OutputIntents")
    if intents is None:
        print("none")
    for oi in intents or []:
        profile = oi.get("/DestOutputProfile")
        md5 = "-" if profile is None else hashlib.md5(profile.read_bytes()).hexdigest()
        ref = oi.get("/DestOutputProfileRef")
        if ref is None:
            reference = "-"
        else:
            urls = ref.get("/URLs") or []
            reference = ";".join([
                text(ref.get("/ProfileName")), str(len(urls)),
                ",".join(str(u.get("/FS")) + "=" + str(u.get("/F")) for u in urls),
                bytes(ref.get("/CheckSum")).hex(), bytes(ref.get("/ProfileCS")).decode("latin-1"),
                bytes(ref.get("/ICCVersion")).hex()])
        print("|".join([str(oi.get("/S")), text(oi.get("/OutputConditionIdentifier")),
                        text(oi.get("/RegistryName")), text(oi.get("/OutputCondition")),
                        text(oi.get("/Info")), md5, reference]))
