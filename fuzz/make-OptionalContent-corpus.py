#!/usr/bin/env python3
"""Writes the seed corpus of the OptionalContent fuzz target into fuzz/corpus/OptionalContent/.

Each seed is a small whole PDF file with optional content: layers with usages and intents, a
default and an alternate configuration with orders and usage applications, pages whose
/Properties name layers and membership dictionaries, and the damage the readers must survive
(loops in /VE and /Order, deep nesting, values of the wrong kinds, a missing /D or /OCGs).
"""
from pdfseed import classic, stream, write_seeds

CONTENT = stream(b"/OC /L1 BDC 0 0 10 10 re f EMC /OC /M1 BDC 20 20 10 10 re f EMC")


def catalog(ocprops):
    return b"<< /Type /Catalog /Pages 2 0 R /OCProperties " + ocprops + b" >>"


def page(properties):
    return (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
            b"/Resources << /Properties " + properties + b" >> >>")


PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
LAYER_A = (b"<< /Type /OCG /Name (A) /Intent [/View /Design] "
           b"/Usage << /Print << /PrintState /OFF >> /View << /ViewState /ON >> >> >>")
LAYER_B = b"<< /Type /OCG /Name <FEFF00420020004C> /Intent /View >>"


def base(ocprops, properties=b"<< /L1 5 0 R /M1 7 0 R >>", member=None, extra=()):
    member = member or b"<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AnyOff >>"
    return classic([catalog(ocprops), PAGES, page(properties), CONTENT, LAYER_A, LAYER_B,
                    member] + list(extra))


GOOD = (b"<< /OCGs [5 0 R 6 0 R] /D << /Name (Default) /BaseState /ON /OFF [6 0 R] "
        b"/Locked [5 0 R] /Order [5 0 R [6 0 R] [(Label) 6 0 R]] "
        b"/AS [<< /Event /Print /Category [/Print] /OCGs [5 0 R] >>] >> "
        b"/Configs [<< /Name (Alt) /BaseState /Unchanged /ON [5 0 R] >>] >>")

SEEDS = {
    "layers": base(GOOD),
    "ve": base(GOOD, member=b"<< /Type /OCMD /VE [/And 5 0 R [/Not [/Or 6 0 R 5 0 R]] 9] >>"),
    "ve-loop": base(GOOD, member=b"<< /Type /OCMD /VE 8 0 R >>",
                    extra=[b"[/Or 5 0 R 8 0 R [/Not 8 0 R]]"]),
    "order-loop": base(b"<< /OCGs [5 0 R 6 0 R] /D << /Order 8 0 R /BaseState /OFF "
                       b"/ON [5 0 R] >> >>", extra=[b"[5 0 R 8 0 R [(L) 8 0 R]]"]),
    "no-d": base(b"<< /OCGs [5 0 R 6 0 R] >>"),
    "no-ocgs": base(b"<< /D << /ON 5 >> >>"),
    "wrong-kinds": base(b"<< /OCGs [5 0 R 3 /X (s) null] /D << /BaseState 4 /ON 5 0 R "
                        b"/OFF [1 2] /Locked /A /Order << >> /AS [7] /Name 3 >> "
                        b"/Configs [1] >>",
                        member=b"<< /Type /OCMD /VE /And /OCGs 3 /P 4 >>"),
    "bad-usage": base(b"<< /OCGs [5 0 R 6 0 R] /D << /AS [<< /Event 1 /Category /Print "
                      b"/OCGs [5 0 R] >> << /Event /Print /Category [1] /OCGs 5 0 R >>] >> >>",
                      member=b"<< /Type /OCMD /OCGs 5 0 R /P /AllOff >>"),
}

write_seeds("OptionalContent", SEEDS)
