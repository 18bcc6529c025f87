"""Prints the output intents of a file as pikepdf reads them, one line each:
"S|OutputConditionIdentifier|RegistryName|Info|profile|reference" where profile is the MD5
(hashlib, hex) of the decoded DestOutputProfile stream or "-", and reference is "ref" when a
DestOutputProfileRef is there, else "-". With a second argument the first embedded profile's
bytes are written to that path."""
import hashlib
import sys

import pikepdf

with pikepdf.open(sys.argv[1]) as pdf:
    written = False
    for intent in pdf.Root.get("/OutputIntents", []):
        profile = "-"
        stream = intent.get("/DestOutputProfile")
        if stream is not None:
            data = stream.read_bytes()
            profile = hashlib.md5(data).hexdigest()
            if len(sys.argv) > 2 and not written:
                with open(sys.argv[2], "wb") as f:
                    f.write(data)
                written = True
        reference = "ref" if "/DestOutputProfileRef" in intent else "-"
        texts = [str(intent.get(key, "-")) for key in
                 ("/S", "/OutputConditionIdentifier", "/RegistryName", "/Info")]
        print("|".join(texts + [profile, reference]))
