"""Writes the documents of the PDF/X-4p to PDF/X-4 conversion with pikepdf into the folder
given; the checksums of the profile references are MD5 digests computed here with hashlib of
the profile files:

ref-cmyk.pdf        a GTS_PDFX intent referring to the CMYK resource profile ISOcoated_v2_eci
ref-gray.pdf        one referring to the system gray profile Gray-CIE_L.icc (icc-profiles-free)
                    as "GRAY"; written only when that profile is installed
pdfa-and-ref.pdf    a GTS_PDFA1 intent, then the CMYK reference of ref-cmyk.pdf
two-refs.pdf        two GTS_PDFX intents with the CMYK reference
embedded.pdf        a GTS_PDFX intent embedding the gray profile, no reference
unknown-md5.pdf     the CMYK reference with a checksum of no installed profile
lab-space.pdf       the CMYK checksum with ProfileCS "Lab "
name-checksum.pdf   the CMYK reference with its checksum as a name
The profile's path is written to profiles.txt as "cmyk=<path>" and "gray=<path>".
"""
import hashlib
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

HERE = os.path.dirname(os.path.abspath(__file__))
CMYK = os.path.join(HERE, "..", "..", "..", "Resources", "ICC", "WAN-IFRA", "ISOcoated_v2_eci.icc")
GRAY = "/usr/share/color/icc/Gray-CIE_L.icc"


def md5(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).digest()


def reference(space, checksum):
    return Dictionary(ProfileName=String("Referenced profile"), ProfileCS=String(space),
                      CheckSum=checksum, ICCVersion=String("\x04\x20\x00\x00"),
                      URLs=Array([Dictionary(FS=Name.URL, F=String("http://a.example/p.icc"))]))


def intent(pdf, subtype, ref=None, profile=None):
    entries = Dictionary(Type=Name.OutputIntent, S=Name(subtype),
                         OutputConditionIdentifier=String("FOGRA39"),
                         RegistryName=String("http://www.color.org"),
                         Info=String("Coated FOGRA39"))
    if ref is not None:
        entries.DestOutputProfileRef = ref
    if profile is not None:
        with open(profile, "rb") as f:
            stream = pikepdf.Stream(pdf, f.read())
        stream.N = 1
        entries.DestOutputProfile = pdf.make_indirect(stream)
    return pdf.make_indirect(entries)


def write(folder, name, intents):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    pdf.Root.OutputIntents = Array([make(pdf) for make in intents])
    pdf.save(f"{folder}/{name}")


def main(folder):
    cmyk = String(md5(CMYK))
    write(folder, "ref-cmyk.pdf", [lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", cmyk))])
    with open(f"{folder}/profiles.txt", "w") as f:
        f.write(f"cmyk={os.path.realpath(CMYK)}\n")
        if os.path.exists(GRAY):
            f.write(f"gray={GRAY}\n")
    if os.path.exists(GRAY):
        write(folder, "ref-gray.pdf",
              [lambda pdf: intent(pdf, "/GTS_PDFX", reference("GRAY", String(md5(GRAY))))])
        write(folder, "embedded.pdf", [lambda pdf: intent(pdf, "/GTS_PDFX", profile=GRAY)])
    write(folder, "pdfa-and-ref.pdf",
          [lambda pdf: intent(pdf, "/GTS_PDFA1"),
           lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", cmyk))])
    write(folder, "two-refs.pdf",
          [lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", cmyk)),
           lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", cmyk))])
    write(folder, "unknown-md5.pdf",
          [lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", String(b"\x01" * 16)))])
    write(folder, "lab-space.pdf", [lambda pdf: intent(pdf, "/GTS_PDFX", reference("Lab ", cmyk))])
    write(folder, "name-checksum.pdf",
          [lambda pdf: intent(pdf, "/GTS_PDFX", reference("CMYK", Name("/Checksum")))])


if __name__ == "__main__":
    main(sys.argv[1])
