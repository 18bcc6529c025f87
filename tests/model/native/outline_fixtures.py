"""Outline fixtures and checks with pikepdf.

Usage: outline_fixtures.py make FOLDER   writes FOLDER/outline.pdf: four pages and the outline
                                         Intro, Chapter (closed: Part A, Part B), End.
       outline_fixtures.py walk FILE     prints pikepdf's outline walk, one item per line as
                                         depth, "closed" or "open" and the title, then "root"
                                         and the root's /Count; a line starting with "error"
                                         names an item whose links or /Count break the PDF
                                         rules (Count: the number of visible descendants,
                                         negative for a closed item).
"""
import sys

import pikepdf


def make(folder):
    pdf = pikepdf.new()
    for _ in range(4):
        pdf.add_blank_page(page_size=(200, 200))
    with pdf.open_outline() as outline:
        chapter = pikepdf.OutlineItem("Chapter", 1)
        chapter.children.append(pikepdf.OutlineItem("Part A", 1))
        chapter.children.append(pikepdf.OutlineItem("Part B", 2))
        chapter.is_closed = True
        outline.root.extend([pikepdf.OutlineItem("Intro", 0), chapter,
                             pikepdf.OutlineItem("End", 3)])
    pdf.save(folder + "/outline.pdf")


def visible(item, errors, seen):
    """Checks the children of the dictionary and answers its number of visible descendants."""
    total = 0
    prev = None
    child = item.get("/First")
    while child is not None:
        if child.objgen in seen:
            errors.append("loop")
            return total
        seen.add(child.objgen)
        title = str(child.get("/Title", ""))
        if child.get("/Parent") is None or child.Parent.objgen != item.objgen:
            errors.append("Parent of " + title)
        if (child.get("/Prev").objgen if child.get("/Prev") is not None else None) != \
                (prev.objgen if prev is not None else None):
            errors.append("Prev of " + title)
        below = visible(child, errors, seen)
        count = int(child.get("/Count", 0))
        if below and abs(count) != below:
            errors.append("Count %d of %s for %d below" % (count, title, below))
        total += 1 + (count if count > 0 else 0)
        prev = child
        child = child.get("/Next")
    last = item.get("/Last")
    if (last.objgen if last is not None else None) != (prev.objgen if prev is not None else None):
        errors.append("Last of " + str(item.get("/Title", "root")))
    return total


def walk(path):
    with pikepdf.open(path) as pdf:
        with pdf.open_outline() as outline:
            def show(items, depth):
                for item in items:
                    print(depth, "closed" if item.is_closed else "open", item.title)
                    show(item.children, depth + 1)
            show(outline.root, 0)
        root = pdf.Root.Outlines
        errors = []
        total = visible(root, errors, set())
        if int(root.get("/Count", 0)) != total:
            errors.append("root Count %d for %d visible" % (int(root.get("/Count", 0)), total))
        print("root", int(root.get("/Count", 0)))
        for error in errors:
            print("error", error)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        walk(sys.argv[2])
