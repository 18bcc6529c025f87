#!/usr/bin/env python3
"""Every picture the editor's sources ask for is in Resources/Artwork, loads as an image, and has
the size the artwork generator's table gives it.

The names are gathered from the sources of ui/ and app/:
- every string literal that names a .png or .bmp file (tables of buttons, menus and marks);
- every literal passed straight to an artwork helper (a name without a suffix means its .png);
- the icon names of the file-manager clients, with the suffixes the tree views add to them
  (categories: "Root", "BrokenRoot"; files: "Link", "Broken").
The operand marks of the action list are composed at run time ("Actions_" + mark + ".png"); their
names stand as literals in the tree view's table and are found with the others.
"""
import importlib.util
import re
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent.parent
ARTWORK = ROOT / "Resources" / "Artwork"
SOURCES = ("ui", "app")
# Found among the resource folders, not the artwork folder (its own generator makes it).
NOT_ARTWORK = {"SplashScreen.png"}

LITERAL = re.compile(r'"([A-Za-z][A-Za-z0-9_-]*\.(?:png|bmp))"')
HELPER = re.compile(r'\b(?:CreateIconToolButton|GetArtworkIcon|SetButtonArtworkIcon|'
                    r'SetLabelArtworkPixmap|ResolveArtworkPath)\(\s*(?:QStringLiteral\()?'
                    r'"([^"]+)"')
ICON_NAME = re.compile(r'\b(readOnlyCategory|readOnlyFile|category|file)\s*=\s*'
                       r'QStringLiteral\("([A-Za-z][A-Za-z0-9_]*)"\)')
SUFFIXES = {"readOnlyCategory": ("", "Root", "BrokenRoot"), "category": ("", "Root", "BrokenRoot"),
            "readOnlyFile": ("",), "file": ("", "Link", "Broken")}


def with_suffix(name):
    return name if Path(name).suffix else name + ".png"


def wanted_names():
    names = {}
    for folder in SOURCES:
        for source in sorted((ROOT / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h"):
                continue
            text = source.read_text(encoding="utf-8")
            where = str(source.relative_to(ROOT))
            for match in LITERAL.finditer(text):
                names.setdefault(match.group(1), where)
            for match in HELPER.finditer(text):
                names.setdefault(with_suffix(match.group(1)), where)
            for match in ICON_NAME.finditer(text):
                for suffix in SUFFIXES[match.group(1)]:
                    names.setdefault(match.group(2) + suffix + ".png", where)
    for name in NOT_ARTWORK:
        names.pop(name, None)
    return names


def generator_sizes():
    spec = importlib.util.spec_from_file_location("artwork", ROOT / "scripts" / "gen" /
                                                  "artwork.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return {name: size for name, size, _ in module.ARTWORK}


def main():
    names = wanted_names()
    sizes = generator_sizes()
    failures = []
    if len(names) < 100:
        failures.append("only %d artwork names found in the sources: the scan is broken"
                        % len(names))
    for name, where in sorted(names.items()):
        path = ARTWORK / name
        if not path.is_file():
            failures.append("%s (asked for in %s) is not in Resources/Artwork" % (name, where))
            continue
        try:
            with Image.open(path) as image:
                image.load()
                size = image.size
        except OSError as error:
            failures.append("%s does not load as an image: %s" % (name, error))
            continue
        if name not in sizes:
            failures.append("%s is not made by scripts/gen/artwork.py" % name)
        elif size != sizes[name]:
            failures.append("%s is %dx%d, the generator's table says %dx%d"
                            % ((name,) + size + sizes[name]))
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d artwork names checked" % len(names))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
