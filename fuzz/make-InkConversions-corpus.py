#!/usr/bin/env python3
"""Writes the seed corpus of the InkConversions fuzz target into fuzz/corpus/InkConversions/.

Each seed is the target's input: one byte of options (bits 0-2 the ink select's book, method
and attribute filters, bits 3-4 the attribute value, bit 5 the colorant fix's derived
definitions, bit 6 the ink select in the run, bit 7 the de-indexing fix in the run), the XMP
packet, a NUL, the body of the page's colour-space dictionary (CS0 fills a path and is the
image's and the inline image's space, CS1 strokes and fills text, CS2 fills), a NUL, further
entries of the 4 x 2 image, a NUL, its samples, a NUL and the body of a record dictionary. The
spaces may name a tint transform of two inputs as 8 0 R and a Separation of the spot A as 9 0 R.
The seeds hold ink lists with PANTONE books and every attribute, a packet cut short, DeviceN
spaces missing colorant definitions, with stray ones, with NChannel process components and a
None colorant, Indexed spaces over RGB and over a DeviceN space with short, long and odd
palettes, colour keys that are ranges, reversed, too long and streams, and records of the three
classes.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "InkConversions")

GR = b"http://ns.qzv.example/tolva/grinfo/1.0/"
INK = b"http://ns.qzv.example/tolva/inkinfo/1.0/"


def packet(inks):
    items = b"".join(b"<rdf:li rdf:parseType=\"Resource\">" + b"".join(
        b"<tvInk:%s>%s</tvInk:%s>" % (k, v, k) for k, v in ink) + b"</rdf:li>" for ink in inks)
    return (b"<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
            b"<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            b"xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            b"<rdf:Description rdf:about=\"\" xmlns:tvGr=\"" + GR + b"\" xmlns:tvInk=\"" + INK +
            b"\"><tvGr:inks><rdf:Seq>" + items + b"</rdf:Seq></tvGr:inks></rdf:Description>"
            b"</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")


def seed(options, xmp, spaces, entries=b"", samples=bytes(range(8)), record=b""):
    return (bytes([options]) + xmp + b"\0" + spaces + b"\0" + entries + b"\0" + samples + b"\0" +
            record)


INKS = packet([[(b"name", b"185"), (b"book", b"pms1000c"), (b"printingmethod", b"offset"),
                (b"attribute", b"normal")],
               [(b"name", b"A"), (b"attribute", b"metallic")],
               [(b"name", b"Varn"), (b"attribute", b"varnish")],
               [(b"name", b"072"), (b"book", b"pms1000u")]])
PALETTE = b"<" + bytes(i * 17 % 256 for i in range(48)).hex().encode() + b">"
SPACES = (b"/CS0 [/Indexed /DeviceRGB 15 " + PALETTE + b"] "
          b"/CS1 [/DeviceN [/Cyan /A] /DeviceCMYK 8 0 R << /Colorants << /Stray 9 0 R >> >>] "
          b"/CS2 [/Separation /PANTONE#20185#20C /DeviceCMYK "
          b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 1 0] /N 1 >>]")
NCHANNEL = (b"/CS0 [/Indexed [/DeviceN [/Cyan /B] /DeviceCMYK 8 0 R] 3 <" +
            bytes(range(8)).hex().encode() + b">] "
            b"/CS1 [/DeviceN [/Mine /B] /DeviceCMYK 8 0 R << /Subtype /NChannel /Process "
            b"<< /ColorSpace /DeviceCMYK /Components [/Mine] >> /Colorants << >> >>] "
            b"/CS2 [/DeviceN [/None /C] /DeviceCMYK 8 0 R]")
BROKEN = (b"/CS0 [/Indexed /DeviceRGB 300 <00ff>] /CS1 [/DeviceN /A /DeviceCMYK 8 0 R 5] "
          b"/CS2 [/Indexed /CS2 1 <0000>]")

SEEDS = {
    "schema-deindex": seed(0xC4, INKS, SPACES, b"/Mask [2 5]"),
    "schema-book": seed(0x41, INKS, SPACES, b"/Mask [3 3] /BitsPerComponent 4", b"\x12\x34"),
    "derived": seed(0xA0, b"", NCHANNEL, b"/Mask [5 2]"),
    "keys": seed(0x80, b"", SPACES, b"/Mask [1 2 3 4] /Decode [15 0]"),
    "key-stream": seed(0x80, b"", SPACES, b"/Mask 9 0 R"),
    "broken": seed(0xFF, INKS[:200], BROKEN, b"/Width 100000 /Height 100000", b"\xff" * 5,
                   b"/1 true /2 /pms1000c /6 7 /0 5"),
    "records": seed(0x5C, INKS, SPACES, b"", bytes(range(8)),
                    b"/1 true /2 /pms1000m /3 false /4 (flexo) /5 true /6 2 /0 true"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
