#!/usr/bin/env python3
"""Writes the seed corpus of the VisitorHeader fuzz target into fuzz/corpus/VisitorHeader/.

Each seed is one PDF dictionary: a visitor record with its header tags and the test visitor's
own settings (tags 1 to 5), with sound and broken variable bindings (tag 100008) and custom
report messages (tag 100009).
"""
import os

SETTINGS = b"/1 4 /2 1.5 /3 (Label) /4 (1-3,5) /5 true"
BINDINGS = b"<< /Type /VariableData /Version /1 /Attributes << /Scale << /VariableName (Width) >> >> >>"
MESSAGE = (b"<< /Type /CustomRDBMessages /Version /1 /ContextString 5201004 "
           b"/CustomMessage << /enUS (Custom text) >> >>")

SEEDS = {
    "full-header": b"<< /100000 17 /100001 2 /100003 true /100004 3 /100005 [1] /100006 2 "
                   b"/100007 true " + SETTINGS + b" >>",
    "no-reporting-tags": b"<< /100000 5 " + SETTINGS + b" >>",
    "reporting-only": b"<< /100003 true " + SETTINGS + b" >>",
    "version-list": b"<< /100005 [1 3 5] " + SETTINGS + b" >>",
    "single-version": b"<< /100005 2 " + SETTINGS + b" >>",
    "bindings": b"<< /100000 9 /100008 " + BINDINGS + b" " + SETTINGS + b" >>",
    "bindings-version-2": b"<< /100008 " + BINDINGS.replace(b"/Version /1", b"/Version /2") + b" >>",
    "bindings-no-attributes": b"<< /100008 << /Type /VariableData /Version /1 >> >>",
    "bindings-name-number": b"<< /100008 " + BINDINGS.replace(b"(Width)", b"12") + b" >>",
    "bindings-not-a-dict": b"<< /100008 [1 2] >>",
    "custom-messages": b"<< /100009 [" + MESSAGE + b"] " + SETTINGS + b" >>",
    "custom-messages-version-2": b"<< /100009 [" + MESSAGE.replace(b"/Version /1", b"/Version /2")
                                 + b"] >>",
    "custom-messages-not-array": b"<< /100009 (x) >>",
    "text-values": b"<< /100000 (17) /100004 (3) /1 (4) /2 (0.123457) /5 (1) >>",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "VisitorHeader")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
