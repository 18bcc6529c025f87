"""Prints, for each PDF named on the command line, the catalog properties as pikepdf (qpdf)
reads them: one tab-separated line per file that opens with an empty password.

Columns: path, page layout code, page mode code, full screen (0/1), six viewer flags (0/1),
open action ("none", "bad", or "<fit kind> <zoom percent>"), then one field per output intent
of the catalog: "null" for an element that is no dictionary, else
"<S name>|<OutputConditionIdentifier>|<OutputCondition>|<P when DestOutputProfile is there,
else ->" with "-" for a missing or wrongly typed value; then, for each of the first 50 pages
whose /OutputIntents is an array, "p<index>" followed by a field per intent in the same form.
"""
import sys

import pikepdf

LAYOUTS = ["SinglePage", "OneColumn", "TwoPageLeft", "TwoColumnLeft", "TwoPageRight",
           "TwoColumnRight"]
MODES = ["UseNone", "UseOutlines", "UseThumbs", "UseAttachments", "UseOC"]
FLAGS = ["HideToolbar", "HideMenubar", "HideWindowUI", "FitWindow", "CenterWindow",
         "DisplayDocTitle"]
FITS = ["XYZ", "XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"]


def name_of(value):
    return str(value)[1:] if isinstance(value, pikepdf.Name) else None


def code(value, names, first):
    name = name_of(value)
    return names.index(name) + first if name in names else 0


def plain(text):
    return "-" if any(ord(c) < 0x20 or c == "|" for c in text) else text


def text_of(value, names_too):
    if isinstance(value, pikepdf.String):
        return plain(str(value))
    if names_too and isinstance(value, pikepdf.Name):
        return plain(str(value)[1:])
    return "-"


def open_action(root):
    action = root.get("/OpenAction")
    if action is None:
        return "0 100"
    if not isinstance(action, pikepdf.Dictionary):
        return "bad"
    if name_of(action.get("/S")) != "GoTo":
        return "bad"
    if "/D" not in action:
        return "0 100"
    dest = action.get("/D")
    if not isinstance(dest, pikepdf.Array) or len(dest) == 0:
        return "bad"
    if not isinstance(dest[0], pikepdf.Dictionary):
        return "bad"
    fit = name_of(dest[1]) if len(dest) > 1 else None
    kind = FITS.index(fit) if fit in FITS[2:] else 0
    if fit == "XYZ" and len(dest) > 4 and isinstance(dest[4], (int, float, pikepdf.Object)):
        try:
            zoom = float(dest[4])
            return "1 %g" % (zoom * 100)
        except (TypeError, ValueError):
            pass
    return "%d 100" % kind


def intents(holder):
    value = holder.get("/OutputIntents")
    if not isinstance(value, pikepdf.Array):
        return []
    out = []
    for element in value:
        if not isinstance(element, pikepdf.Dictionary):
            out.append("null")
            continue
        subtype = name_of(element.get("/S")) or "-"
        out.append("%s|%s|%s|%s" % (plain(subtype),
                                    text_of(element.get("/OutputConditionIdentifier"), False),
                                    text_of(element.get("/OutputCondition"), True),
                                    "P" if "/DestOutputProfile" in element else "-"))
    return out


def main():
    for path in sys.argv[1:]:
        try:
            with pikepdf.open(path) as pdf:
                root = pdf.Root
                full = name_of(root.get("/PageMode")) == "FullScreen"
                prefs = root.get("/ViewerPreferences")
                prefs = prefs if isinstance(prefs, pikepdf.Dictionary) else None
                if full:
                    mode = code(prefs.get("/NonFullScreenPageMode"), MODES, 0) if prefs else 0
                else:
                    mode = code(root.get("/PageMode"), MODES, 0)
                flags = "".join(
                    "1" if prefs is not None and prefs.get("/" + f) is True else "0"
                    for f in FLAGS)
                fields = [path, str(code(root.get("/PageLayout"), LAYOUTS, 1)), str(mode),
                          "1" if full else "0", flags, open_action(root)] + intents(root)
                for index, page in enumerate(pdf.pages[:50]):
                    if isinstance(page.obj.get("/OutputIntents"), pikepdf.Array):
                        fields += ["p%d" % index] + intents(page.obj)
                print("\t".join(fields))
        except Exception:  # a file pikepdf cannot read is not compared
            continue


if __name__ == "__main__":
    main()
