#!/usr/bin/env python3
"""Makes the editor's artwork images in Resources/Artwork, or with --check fails when a committed
image differs from what this makes (decoded pixels and size are compared, so that another zlib
writing other PNG bytes of the same picture does not fail the check).

Every image comes from one table, ARTWORK below: its name, its size and its recipe. A recipe is
an icon of Debian's breeze-icon-theme (KDE's Breeze, LGPL-3+, rendered by rsvg-convert of
librsvg2-bin), optionally with a small emblem of the same theme in a corner, or a picture drawn
here where no theme icon fits (the operand marks of the action list, the anchor grids, the
stroke samples, the breakpoint dots). The theme and the generator's packages are listed in
scripts/install-deps.

    scripts/gen/artwork.py            writes Resources/Artwork/*
    scripts/gen/artwork.py --check    compares, writes nothing
    scripts/gen/artwork.py --list     prints every name the table makes
"""
import io
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parent.parent.parent
TARGET = ROOT / "Resources" / "Artwork"
THEME = Path("/usr/share/icons/breeze")
CONTEXTS = ("actions", "status", "emblems", "places", "mimetypes", "apps", "preferences",
            "devices", "categories")
SCALE = 4  # drawn pictures are painted at 4x and reduced, for smooth edges

# Colours of the drawn pictures: Breeze's text grey, its highlight blue, and the two operand-mark
# colours of the action list (purple: the operands of the selected action, green: its results).
TEXT = (35, 38, 41, 255)
BLUE = (61, 174, 233, 255)
RED = (218, 68, 83, 255)
PURPLE = (142, 68, 173, 255)
GREEN = (39, 174, 96, 255)
PALE = (189, 195, 199, 255)


# --- theme icons -----------------------------------------------------------------------------

def theme_svg(icon, size):
    """The theme's SVG of the icon, from the folder of the nearest size not below the one asked
    for (Breeze draws each size on its own pixel grid)."""
    candidates = []
    for context in CONTEXTS:
        for folder in (THEME / context).iterdir() if (THEME / context).is_dir() else ():
            if not folder.name.isdigit():
                continue
            svg = folder / (icon + ".svg")
            if svg.exists():
                candidates.append((int(folder.name), svg))
    if not candidates:
        raise SystemExit("breeze-icon-theme has no icon %r" % icon)
    larger = sorted(c for c in candidates if c[0] >= size)
    return (larger[0] if larger else max(candidates))[1]


def render(icon, size):
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "icon.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out),
                        str(theme_svg(icon, size))], check=True)
        return Image.open(out).convert("RGBA")


def blank(width, height=None):
    return Image.new("RGBA", (width, height or width), (0, 0, 0, 0))


def canvas(width, height=None):
    picture = blank(width * SCALE, (height or width) * SCALE)
    return picture, ImageDraw.Draw(picture)


def reduce(picture):
    return picture.resize((picture.width // SCALE, picture.height // SCALE), getattr(Image, "Resampling", Image).LANCZOS)


def placed(base, overlay, x, y):
    picture = base.copy()
    picture.alpha_composite(overlay, (x, y))
    return picture


# --- recipes: each returns a function of the size that gives the picture ----------------------

def icon(name):
    return lambda size: render(name, size[0]) if size[0] == size[1] else centred(name, size)


def centred(name, size):
    side = min(size)
    return placed(blank(*size), render(name, side), (size[0] - side) // 2, (size[1] - side) // 2)


def emblem(name, badge):
    """The icon with a small emblem in its lower right corner."""
    def make(size):
        side = size[0]
        small = max(8, side * 9 // 16)
        return placed(render(name, side), render(badge, small), side - small, side - small)
    return make


def dot(colour):
    """A round mark, as a breakpoint is shown."""
    def make(size):
        picture, draw = canvas(*size)
        w, h = picture.size
        r = min(w, h) * 5 // 16
        draw.ellipse((w // 2 - r, h // 2 - r, w // 2 + r, h // 2 + r), fill=colour)
        return reduce(picture)
    return make


def pointer(size):
    """The debugger's pointer: a right-pointing triangle."""
    picture, draw = canvas(*size)
    s = SCALE
    draw.polygon([(4 * s, 3 * s), (13 * s, 8 * s), (4 * s, 13 * s)], fill=BLUE)
    return reduce(picture)


# The operand marks: a bar at the right of the row in purple, green or both. "Round" is a dot
# (a single marked row), "Top" starts a run of marked rows, "Bottom" ends it, none of the two is
# a row inside the run; "AllPurple" / "PurpleAll" a full-height bar.
def bar(draw, colour, x, part):
    s = SCALE
    if part == "Round":
        draw.ellipse((x - 3 * s, 5 * s, x + 3 * s, 11 * s), fill=colour)
        return
    top, bottom = {"Top": (4, 16), "Bottom": (0, 12), "All": (0, 16), "": (0, 16)}[part]
    draw.rectangle((x - 2 * s, top * s, x + 2 * s, bottom * s - 1), fill=colour)


def operand_mark(*parts):
    def make(size):
        picture, draw = canvas(*size)
        for colour, part, x in parts:
            bar(draw, colour, x * SCALE, part)
        return reduce(picture)
    return make


def anchor(index, on):
    """A 3 x 3 grid of squares in reading order with one square marked."""
    def make(size):
        picture, draw = canvas(*size)
        s = SCALE
        for i in range(9):
            x, y = 2 + (i % 3) * 5, 2 + (i // 3) * 5
            box = (x * s, y * s, (x + 3) * s - 1, (y + 3) * s - 1)
            if i == index:
                draw.rectangle(box, fill=BLUE if on else TEXT)
            else:
                draw.rectangle(box, outline=PALE, width=s)
        return reduce(picture)
    return make


def stroke(dashes):
    def make(size):
        picture, draw = canvas(*size)
        s, w = SCALE, size[0]
        y = size[1] // 2 * s
        x = 1 * s
        while x < (w - 1) * s:
            length = (w - 2) * s if not dashes else 3 * s
            draw.rectangle((x, y - s, min(x + length, (w - 1) * s) - 1, y + s - 1), fill=TEXT)
            x += length + (2 * s if dashes else 0)
        return reduce(picture)
    return make


def overprint(on):
    """Two overlapping squares whose overlap is darker (ink printed over ink)."""
    def make(size):
        picture, draw = canvas(*size)
        s = SCALE
        cyan, magenta = (0, 160, 227, 255), (229, 0, 125, 255)
        draw.rectangle((2 * s, 2 * s, 10 * s - 1, 10 * s - 1), fill=cyan)
        draw.rectangle((6 * s, 6 * s, 14 * s - 1, 14 * s - 1), fill=magenta)
        draw.rectangle((6 * s, 6 * s, 10 * s - 1, 10 * s - 1), fill=(46, 49, 146, 255))
        if on:
            draw.rectangle((0, 0, 16 * s - 1, 16 * s - 1), outline=BLUE, width=s)
        return reduce(picture)
    return make


def manage(size):
    """The manage button: the theme's configure icon with a menu arrow beside it."""
    w, h = size
    picture = placed(blank(w, h), render("configure", h - 4), 1, 2)
    draw = ImageDraw.Draw(picture)
    draw.polygon([(w - 7, h // 2 - 1), (w - 2, h // 2 - 1), (w - 5, h // 2 + 2)], fill=TEXT)
    return picture


def cross(mask):
    """The cross cursor (1 bit per pixel): a thin cross with an open centre; its mask is the
    cross grown by one pixel."""
    def make(size):
        w, h = size
        picture = Image.new("1", (w, h), 0)
        draw = ImageDraw.Draw(picture)
        grow = 1 if mask else 0
        c = 8
        for a, b in ((0, c - 3), (c + 3, w - 1)):
            draw.rectangle((a, c - grow, b, c + grow), fill=1)
            draw.rectangle((c - grow, a, c + grow, b), fill=1)
        return picture
    return make


def application(size):
    return emblem("application-pdf", "emblem-checked")(size)


# --- the table --------------------------------------------------------------------------------

S16, S20, S22, S48, S64 = (16, 16), (20, 20), (22, 22), (48, 48), (64, 64)
MARK_X = 12  # the bar of a single colour sits at the right; two colours share the row

ARTWORK = [
    # main window: the manager switches and the manage button
    ("PrAl_profilecontrolpanel.png", S22, icon("preflight-verifier")),
    ("PrAl_actionlistcontrolpanel.png", S22, icon("format-list-ordered")),
    ("PrAl_varsetcontrolpanel.png", S22, icon("insert-math-expression")),
    ("PrAl_Manage.png", (28, 22), manage),
    ("App_Icon.png", S64, application),
    # file-manager trees: the kinds, their read-only forms, roots and links
    ("Root.png", S16, icon("computer")),
    ("BrokenRoot.png", S16, emblem("computer", "emblem-error")),
    ("Link.png", S16, icon("emblem-symbolic-link")),
    ("Broken.png", S16, emblem("emblem-symbolic-link", "emblem-error")),
    # general buttons
    ("General_AddItem.png", S16, icon("list-add")),
    ("General_RemoveItem.png", S16, icon("list-remove")),
    ("General_Up.png", S16, icon("go-up")),
    ("General_Down.png", S16, icon("go-down")),
    ("General_Duplicate.png", S16, icon("edit-duplicate")),
    ("General_Edit.png", S16, icon("document-edit")),
    ("General_Export.png", S16, icon("document-export")),
    ("General_Import.png", S16, icon("document-import")),
    ("General_Error.png", S16, icon("emblem-error")),
    ("LumUI_Add.png", S16, icon("list-add")),
    ("LumUI_Remove.png", S16, icon("list-remove")),
    ("LumUI_RemoveItem.png", S16, icon("edit-delete")),
    ("LumPdfUI_FontPicker.png", S16, icon("preferences-desktop-font")),
    ("Customise.png", S16, icon("configure")),
    ("Customise_On.png", S16, emblem("configure", "emblem-checked")),
    # profile editor
    ("ProfileEditor_Error.png", S16, icon("emblem-error")),
    ("ProfileEditor_Warning.png", S16, icon("emblem-warning")),
    ("ProfileEditor_SignOff.png", S16, icon("approved")),
    ("ProfileEditor_Fix.png", S16, icon("tools")),
    ("ProfileEditor_AddTab.png", S16, icon("tab-new")),
    ("Restrictions_AddItem.png", S16, icon("list-add")),
    ("Restrictions_Delete.png", S16, icon("edit-delete")),
    ("Restrictions_Edit.png", S16, icon("document-edit")),
    ("Restrictions_Export.png", S16, icon("document-export")),
    ("Restrictions_Import.png", S16, icon("document-import")),
    # action-list editor: status, lock, library
    ("AL_Locked.png", S16, icon("object-locked")),
    ("AL_Oke.png", S16, icon("emblem-checked")),
    ("AL_NotOke.png", S16, icon("emblem-error")),
    ("Add_Action.png", S16, icon("list-add")),
    ("Add_Actionlist.png", S16, icon("document-import")),
    ("ActionCategory_AddSmall.png", S16, icon("list-add")),
    ("ActionCategory_AllSmall.png", S16, icon("view-list-details")),
    ("ActionCategory_ColorSmall.png", S16, icon("color-management")),
    ("ActionCategory_DocumentSmall.png", S16, icon("x-office-document")),
    ("ActionCategory_FavoritesSmall.png", S16, icon("emblem-favorite")),
    ("ActionCategory_ImageSmall.png", S16, icon("image-x-generic")),
    ("ActionCategory_LayersSmall.png", S16, icon("layer-visible-on")),
    ("ActionCategory_LineArtSmall.png", S16, icon("draw-path")),
    ("ActionCategory_MetadataSmall.png", S16, icon("tag")),
    ("ActionCategory_NoneSmall.png", S16, icon("system-run")),
    ("ActionCategory_OperatorSmall.png", S16, icon("code-context")),
    ("ActionCategory_PDF20Small.png", S16, icon("application-pdf")),
    ("ActionCategory_PackagingSmall.png", S16, icon("package-x-generic")),
    ("ActionCategory_PageSmall.png", S16, icon("page-simple")),
    ("ActionCategory_PositionSmall.png", S16, icon("transform-move")),
    ("ActionCategory_PrepressSmall.png", S16, icon("preflight-verifier")),
    ("ActionCategory_RecentSmall.png", S16, icon("document-open-recent")),
    ("ActionCategory_RemoveSmall.png", S16, icon("list-remove")),
    ("ActionCategory_SpecialSmall.png", S16, icon("games-config-custom")),
    ("ActionCategory_TextSmall.png", S16, icon("draw-text")),
    ("Actions_AllSmall.png", S16, icon("view-list-details")),
    ("Actions_ChangesSmall.png", S16, icon("tools")),
    ("Actions_ChecksSmall.png", S16, icon("checkmark")),
    ("Actions_InformsSmall.png", S16, icon("dialog-information")),
    ("Actions_SelectsSmall.png", S16, icon("edit-select")),
    ("Actions_SettingsSmall.png", S16, icon("configure")),
    # action-list tree and debugger
    ("Actions_Blank.png", S16, lambda size: blank(*size)),
    ("Actions_Debug_Header.png", S16, dot(RED)),
    ("Actions_DebugBreakpoint.png", S16, dot(RED)),
    ("Actions_DebugPointer.png", S16, pointer),
    ("Actions_DebugAllPages.png", S16, icon("view-pages-overview")),
    ("Actions_DebugCurrentPage.png", S16, icon("view-pages-single")),
    ("Actions_DebugPauze.png", S16, icon("media-playback-pause")),
    ("Actions_DebugReset.png", S16, icon("view-refresh")),
    ("Actions_DebugRun.png", S16, icon("media-playback-start")),
    ("Actions_DebugSpeed.png", S16, icon("media-seek-forward")),
    ("Actions_DebugStart.png", S16, icon("debug-run")),
    ("Actions_DebugStep.png", S16, icon("debug-step-over")),
    ("Actions_DebugStop.png", S16, icon("media-playback-stop")),
    ("Actions_StartRecord.png", S16, icon("media-record")),
    ("Actions_StopRecord.png", S16, icon("media-playback-stop")),
    ("Actions_PurpleRound.png", S16, operand_mark((PURPLE, "Round", MARK_X))),
    ("Actions_PurpleTop.png", S16, operand_mark((PURPLE, "Top", MARK_X))),
    ("Actions_Purple.png", S16, operand_mark((PURPLE, "", MARK_X))),
    ("Actions_PurpleBottom.png", S16, operand_mark((PURPLE, "Bottom", MARK_X))),
    ("Actions_GreenRound.png", S16, operand_mark((GREEN, "Round", MARK_X))),
    ("Actions_GreenTop.png", S16, operand_mark((GREEN, "Top", MARK_X))),
    ("Actions_Green.png", S16, operand_mark((GREEN, "", MARK_X))),
    ("Actions_GreenBottom.png", S16, operand_mark((GREEN, "Bottom", MARK_X))),
    ("Actions_GreenAllPurpleTop.png", S16,
     operand_mark((GREEN, "All", 7), (PURPLE, "Top", MARK_X))),
    ("Actions_GreenBottomPurpleAll.png", S16,
     operand_mark((GREEN, "Bottom", 7), (PURPLE, "All", MARK_X))),
    ("Actions_GreenBottomPurpleTop.png", S16,
     operand_mark((GREEN, "Bottom", 7), (PURPLE, "Top", MARK_X))),
    ("Actions_GreenTopPurpleBottom.png", S16,
     operand_mark((GREEN, "Top", 7), (PURPLE, "Bottom", MARK_X))),
    # variables
    ("SetVariableButton.png", S16, icon("code-variable")),
    ("Variable_Add.png", S16, icon("list-add")),
    ("Variable_Copy.png", S16, icon("edit-copy")),
    ("Variable_Debug.png", S16, icon("debug-run")),
    ("Variable_Error.png", S16, icon("emblem-error")),
    ("Variable_Locked.png", S16, icon("object-locked")),
    ("Variable_Remove.png", S16, icon("list-remove")),
    ("Variable_RestoreDefault.png", S16, icon("edit-undo")),
    ("Variables_LogoLeft.png", S48, emblem("application-json", "insert-math-expression")),
    # colour pickers and the cross cursor
    ("Action_ColorPicker.png", S16, icon("color-picker")),
    ("Action_Grab.png", S16, icon("crosshairs")),
    ("Action_Grab_NoMenu.png", S16, icon("crosshairs")),
    ("CrossCursor.bmp", S16, cross(False)),
    ("CrossCursorMask.bmp", S16, cross(True)),
    # page-box and position panes
    ("Gau_Lock20x20.png", S20, icon("object-locked")),
    ("Gau_Unlock20x20.png", S20, icon("object-unlocked")),
    ("Gau_Left.png", S16, icon("arrow-left")),
    ("Gau_Right.png", S16, icon("arrow-right")),
    ("Gau_Up.png", S16, icon("arrow-up")),
    ("Gau_down.png", S16, icon("arrow-down")),
    ("Gau_Swap.png", S16, icon("document-swap")),
    ("Gau_first.png", S16, icon("go-first")),
    ("Gau_prev.png", S16, icon("go-previous")),
    ("Gau_next.png", S16, icon("go-next")),
    ("Gau_last.png", S16, icon("go-last")),
]

# The file-manager trees of the three kinds: the views compose the names from a kind's file and
# category names (a database root is its category name + "Root", a broken one + "BrokenRoot"; a
# link is the file name + "Link", a link whose target is gone + "Broken").
for _file, _category, _icon in (
        ("LumPdfUI_Profile", "LumPdfUI_ProfileCategory", "preflight-verifier"),
        ("LumPdfUI_ReadOnlyProfile", "LumPdfUI_ReadOnlyProfileCategory", None),
        ("LumPdfUI_ActionList", "LumPdfUI_ActionListCategory", "format-list-ordered"),
        ("LumPdfUI_ReadOnlyActionList", "LumPdfUI_ReadOnlyActionListCategory", None),
        ("VarSet_File", "VarSet_Category", "insert-math-expression"),
        ("VarSet_ReadOnlyFile", "VarSet_ReadOnlyCategory", None)):
    if _icon:
        _editable = _icon
        ARTWORK += [
            (_file + ".png", S16, icon(_icon)),
            (_file + "Link.png", S16, emblem(_icon, "emblem-symbolic-link")),
            (_file + "Broken.png", S16, emblem(_icon, "emblem-error")),
            (_category + ".png", S16, icon("folder")),
            (_category + "Root.png", S16, icon("computer")),
            (_category + "BrokenRoot.png", S16, emblem("computer", "emblem-error")),
        ]
    else:
        ARTWORK += [
            (_file + ".png", S16, emblem(_editable, "emblem-locked")),
            (_category + ".png", S16, emblem("folder", "emblem-locked")),
            (_category + "Root.png", S16, emblem("computer", "emblem-locked")),
            (_category + "BrokenRoot.png", S16, emblem("computer", "emblem-error")),
        ]

# The nine anchors in reading order, plain and chosen.
for _i, _where in enumerate(("TopLef", "Top", "TopRig", "Lef", "Cen", "Rig", "BotLef", "Bot",
                             "BotRig")):
    ARTWORK.append(("LumEditUI_Anc%s.png" % _where, S16, anchor(_i, False)))
    ARTWORK.append(("LumEditUI_Anc%s_On.png" % _where, S16, anchor(_i, True)))

# Line-art panes: alignment, distribution, path operations, corners, caps and strokes.
for _name, _icon in (
        ("align_left", "align-horizontal-left"), ("align_hcentre", "align-horizontal-center"),
        ("align_right", "align-horizontal-right"), ("align_top", "align-vertical-top"),
        ("align_vcentre", "align-vertical-center"), ("align_bottom", "align-vertical-bottom"),
        ("dist_left", "distribute-horizontal-left"),
        ("dist_hcentre", "distribute-horizontal-center"),
        ("dist_right", "distribute-horizontal-right"), ("dist_top", "distribute-vertical-top"),
        ("dist_vcentre", "distribute-vertical-center"),
        ("dist_bottom", "distribute-vertical-bottom"),
        ("dist_hspace", "distribute-horizontal-equal"),
        ("dist_vspace", "distribute-vertical-equal")):
    ARTWORK.append(("GMOv_%s_Small.png" % _name, S16, icon(_icon)))
for _name, _recipe in (
        ("unite", icon("path-union")), ("intersect", icon("path-intersection")),
        ("exclude", icon("path-exclusion")), ("divide", icon("path-division")),
        ("minusfront", icon("path-difference")), ("minusback", icon("path-cut")),
        ("rectangle", icon("draw-rectangle")), ("round", icon("draw-rectangle-rounded")),
        ("inverted", icon("draw-square-inverted-corners")), ("chamfered", icon("draw-polygon")),
        ("boldedcorner", icon("stroke-join-bevel")),
        ("semi-boldedcorner", icon("stroke-join-round")),
        ("non-boldedcorner", icon("stroke-join-miter")),
        ("squarelinecaps", icon("stroke-cap-butt")),
        ("roundedlinecaps", icon("stroke-cap-round")),
        ("extendedsquarecaps", icon("stroke-cap-square")),
        ("continuousstroke", stroke(False)), ("dashedstroke", stroke(True)),
        ("overprint", overprint(False)), ("overprint_On", overprint(True))):
    ARTWORK.append(("GMOv_%s.png" % _name, S16, _recipe))


def make(name, size, recipe):
    picture = recipe(size)
    if picture.size != size:
        raise SystemExit("%s: made at %s, wanted %s" % (name, picture.size, size))
    data = io.BytesIO()
    picture.save(data, format="BMP" if name.endswith(".bmp") else "PNG")
    return data.getvalue()


def same_picture(path, data):
    try:
        with Image.open(path) as committed, Image.open(io.BytesIO(data)) as made:
            return (committed.size == made.size and committed.mode == made.mode
                    and committed.tobytes() == made.tobytes())
    except OSError:
        return False


def main():
    names = [entry[0] for entry in ARTWORK]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise SystemExit("named twice: %s" % ", ".join(duplicates))
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "--list":
        print("\n".join(sorted(names)))
        return 0
    made = {name: make(name, size, recipe) for name, size, recipe in ARTWORK}
    if mode == "--check":
        stale = [n for n in sorted(made) if not same_picture(TARGET / n, made[n])]
        extra = sorted(p.name for p in TARGET.iterdir()
                       if p.suffix in (".png", ".bmp") and p.name not in made) \
            if TARGET.is_dir() else []
        for name in stale:
            print("Resources/Artwork/%s is not what scripts/gen/artwork.py makes" % name,
                  file=sys.stderr)
        for name in extra:
            print("Resources/Artwork/%s is not made by scripts/gen/artwork.py" % name,
                  file=sys.stderr)
        return 1 if stale or extra else 0
    TARGET.mkdir(parents=True, exist_ok=True)
    for name, data in made.items():
        (TARGET / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
