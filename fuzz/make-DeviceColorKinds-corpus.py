#!/usr/bin/env python3
"""Writes the seed corpus of the DeviceColorKinds fuzz target into
fuzz/corpus/DeviceColorKinds/, with pikepdf (run it with the system's /usr/bin/python3).

Seeds: the device-colour and output-intent test fixtures (every colour-space family, special
spaces over device and ICC-based alternates, Indexed images, shading and tiling patterns,
grouped forms, a page group, an annotation with C, IC and an appearance, a Type 3 font,
ICC-based spaces over good and truncated profiles, catalog output intents with embedded
profiles, references and characterizations), and hostile files: special spaces whose alternates
name themselves or each other, a DeviceN over a Separation, an ICCBased space whose element 1 is
no stream, page output intents with mistyped entries.
"""
import os
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "DeviceColorKinds")
TESTS = os.path.join(HERE, "..", "tests", "visitors", "services")
FIXTURES = ["make_device_color_fixtures.py", "make_output_intent_kind_fixtures.py"]


def page(pdf, content, resources, **extra):
    pdf.pages.append(
        pikepdf.Page(
            Dictionary(
                Type=Name.Page,
                MediaBox=Array([0, 0, 100, 100]),
                Contents=Stream(pdf, content),
                Resources=resources,
                **extra,
            )
        )
    )


def save(pdf, name):
    # Uncompressed, so that the fuzzer finds the operators and keys in the bytes.
    pdf.save(os.path.join(OUT, name), compress_streams=False)


def tint(outputs):
    return Dictionary(
        FunctionType=2, Domain=Array([0, 1]), C0=Array([0] * len(outputs)), C1=Array(outputs), N=1
    )


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as folder:
    for script in FIXTURES:
        subprocess.run([sys.executable, os.path.join(TESTS, script), folder], check=True)
    for name in sorted(os.listdir(folder)):
        with pikepdf.open(os.path.join(folder, name)) as pdf:
            # The large CMYK profile becomes its first 4 KB: a seed stays small, and a profile
            # cut short is a case of its own.
            for obj in pdf.objects:
                if isinstance(obj, Stream) and len(obj.read_raw_bytes()) > 20000:
                    obj.write(obj.read_bytes()[:4096])
            save(pdf, name)

# Special spaces whose alternates loop: a Separation over itself, a DeviceN over a Separation
# over the DeviceN, and a Separation over a Separation over DeviceCMYK.
pdf = pikepdf.new()
itself = pdf.make_indirect(Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint([1])]))
itself[2] = itself
devicen = pdf.make_indirect(
    Array([Name.DeviceN, Array([Name.A]), Name.DeviceGray, tint([1])])
)
separation = pdf.make_indirect(Array([Name.Separation, Name.B, devicen, tint([1])]))
devicen[2] = separation
chained = Array(
    [
        Name.Separation,
        Name.C,
        Array([Name.Separation, Name.D, Name.DeviceCMYK, tint([0, 0, 0, 1])]),
        tint([1]),
    ]
)
page(
    pdf,
    b"/S0 cs 1 sc 0 0 10 10 re f /S1 cs 1 sc 0 0 10 10 re f /S2 cs 1 sc 0 0 10 10 re f "
    b"/S3 cs 1 sc 0 0 10 10 re f",
    Dictionary(ColorSpace=Dictionary(S0=itself, S1=devicen, S2=separation, S3=chained)),
)
save(pdf, "looping-alternates.pdf")

# An ICCBased space whose element 1 is a number, one over an empty stream, and a page output
# intent with mistyped entries.
pdf = pikepdf.new()
empty = Stream(pdf, b"")
empty.N = 3
page(
    pdf,
    b"/I0 cs 0 0 0 sc 0 0 10 10 re f /I1 cs 0 0 0 sc 0 0 10 10 re f",
    Dictionary(
        ColorSpace=Dictionary(
            I0=Array([Name.ICCBased, 5]), I1=Array([Name.ICCBased, pdf.make_indirect(empty)])
        )
    ),
    OutputIntents=Array(
        [
            Dictionary(
                Type=Name.OutputIntent,
                S=Name.GTS_PDFX,
                OutputConditionIdentifier=Name.FOGRA39,
                DestOutputProfile=Dictionary(ProfileCS=Name.CMYK),
            ),
            Dictionary(
                Type=Name.OutputIntent,
                S=Name.GTS_PDFX,
                OutputConditionIdentifier=pikepdf.String("Custom"),
                DestOutputProfileRef=Dictionary(ProfileCS=pikepdf.String("CMYK")),
                RegistryName=3,
            ),
        ]
    ),
)
save(pdf, "broken-icc-and-page-intents.pdf")
