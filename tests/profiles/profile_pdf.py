"""Reads and alters profile files with pikepdf, a PDF library other than ours.

show FILE            prints a JSON summary of the file's profile container and pages
twokeys IN OUT       copies the "JobProfile3" dictionary to "JobProfile4" named "Four", 4.00104
locked FILE OUT      prints the locked-form keys as JSON and writes the "Eal" bytes to OUT
tamper IN OUT KEY    changes one byte of the "Eal" or "Epw" stream, or the "Elm" number
"""
import json
import sys

import pikepdf


def family(pdf):
    return pdf.Root["/TOLK:Ostrivo"]


def profile(pdf):
    container = family(pdf)
    for key in ("/JobProfile4", "/JobProfile3", "/JobProfile2", "/JobProfile"):
        if key in container:
            return container[key]
    raise SystemExit("no profile")


def show(path):
    with pikepdf.open(path) as pdf:
        container = family(pdf)
        prof = profile(pdf)
        info = prof.Info
        data = prof.Data
        result = {
            "family_indirect": container.is_indirect,
            "keys": sorted(str(k) for k in container.keys()),
            "version": str(prof.Version),
            "type": str(prof.Type),
            "creator": str(prof.Creator),
            "name": str(info.get("/Name", "")),
            "info_indirect": info.is_indirect,
            "data_indirect": data.is_indirect,
            "data_keys": sorted(str(k) for k in data.keys()),
            "profile_keys": sorted(str(k) for k in prof.keys()),
            "pages": len(pdf.pages),
            "mediabox": [float(v) for v in pdf.pages[0].MediaBox] if len(pdf.pages) else [],
        }
    print(json.dumps(result, sort_keys=True))


def twokeys(source, target):
    with pikepdf.open(source) as pdf:
        container = family(pdf)
        copy = pikepdf.Dictionary(container["/JobProfile3"])
        info = pikepdf.Dictionary(copy.Info)
        info.Name = pikepdf.String("Four")
        copy.Info = pdf.make_indirect(info)
        copy.Version = pikepdf.objects.Object.parse(b"4.00104")
        container["/JobProfile4"] = pdf.make_indirect(copy)
        pdf.save(target)


def locked(path, eal_out):
    with pikepdf.open(path) as pdf:
        prof = profile(pdf)
        eal = prof.Eal.read_raw_bytes()
        with open(eal_out, "wb") as out:
            out.write(eal)
        print(json.dumps({
            "elm": int(prof.Elm),
            "epw": prof.Epw.read_raw_bytes().hex(),
            "emd5": prof.Emd5.read_raw_bytes().hex(),
            "data_keys": sorted(str(k) for k in prof.Data.keys()),
        }, sort_keys=True))


def tamper(source, target, key):
    with pikepdf.open(source) as pdf:
        prof = profile(pdf)
        if key == "Elm":
            prof.Elm = int(prof.Elm) + 1
        else:
            stream = prof[pikepdf.Name("/" + key)]
            data = bytearray(stream.read_raw_bytes())
            data[len(data) // 2] ^= 0x01
            stream.write(bytes(data))
        pdf.save(target)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "show":
        show(sys.argv[2])
    elif command == "twokeys":
        twokeys(sys.argv[2], sys.argv[3])
    elif command == "locked":
        locked(sys.argv[2], sys.argv[3])
    elif command == "tamper":
        tamper(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        raise SystemExit("unknown command " + command)
