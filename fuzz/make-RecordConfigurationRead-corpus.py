#!/usr/bin/env python3
"""Writes the seed corpus of the RecordConfigurationRead fuzz target into
fuzz/corpus/RecordConfigurationRead/: small PDF files whose catalog lists stored record
configurations under /ReportConfigurations.
"""
import os

from pdfseed import classic

CONTEXT = b"<< /Type /Context /StringID 5209952 /enUS (bad font) /Context (In %Context%) >>"
CONSTANTS = (b"<< /Limit 12 /Category /Fonts /ActionID << /Type /StringID /StringID 5201014 >> "
             b"/Values << /Type /Table /Values [1 (a) /b] >> >>")


def configuration(config_id, extra=b"", context=CONTEXT, constants=CONSTANTS):
    return (b"<< /Type /Configuration /Context " + context + b" /Constants " + constants +
            b" /WarningLevel /Enforce /ConfigID %d /AllowSignOff true " % config_id + extra +
            b">>")


def catalog(refs):
    return b"<< /Type /Catalog /Pages 2 0 R /ReportConfigurations [" + refs + b"] >>"


PAGES = b"<< /Type /Pages /Kids [] /Count 0 >>"

SEEDS = {
    "two-sharing-an-update.pdf": [
        catalog(b"3 0 R 4 0 R 5 0 R"), PAGES,
        configuration(1),
        configuration(2, b"/UpdateConfig 3 0 R"),
        configuration(3, b"/UpdateConfig 3 0 R /WarningLevel /Default"),
    ],
    "update-loop.pdf": [
        catalog(b"3 0 R"), PAGES,
        configuration(1, b"/UpdateConfig 4 0 R"),
        configuration(2, b"/UpdateConfig 3 0 R"),
    ],
    "wrong-kinds.pdf": [
        catalog(b"3 0 R 4 0 R 5 0 R /Caution true 6 0 R"), PAGES,
        configuration(1, context=b"/NoContext"),
        configuration(2, constants=b"[1 2 3]"),
        b"<< /Type /Configuration /Context << >> /Constants << >> /ConfigID (x) >>",
        b"<< /Context << /StringID 5 >> /Constants << >> /ConfigID 9 /WarningLevel /enforce "
        b"/AllowSignOff 1 >>",
    ],
    "shared-table.pdf": [
        catalog(b"3 0 R 3 0 R"), PAGES,
        configuration(1, constants=b"<< /A 4 0 R /B 4 0 R /C 4 0 R >>"),
        b"<< /Type /Table /Values [5 0 R 5 0 R 5 0 R 5 0 R] >>",
        b"<< /Type /Table /Values [1 2 3 4 5 6 7 8] >>",
    ],
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus",
                      "RecordConfigurationRead")
os.makedirs(folder, exist_ok=True)
for name, objects in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(classic(objects))
